#pragma once
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <vector>

class QMdiArea;
class QMenu;
class QToolBar;
class QProgressBar;
class QAction;
struct Command;

// The one multiple-document main window. It is loaded first at start-up,
// with its menus and toolbar disabled until a user has logged in. Its menus
// and toolbar are built from the command table (core/Commands.h).
class frmMD : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMD(QWidget* parent = nullptr);
  ~frmMD() override;

  // Runs the start-up steps of the window's load. False when the program
  // must end (no writable settings folder).
  bool Load();

  static frmMD* instance();
  QMdiArea* mdi() const { return mdi_; }
  QToolBar* TbMain() const { return tbMain_; }
  QWidget* PGPic() const { return pgPic_; }
  QProgressBar* PGS() const { return pgs_; }
  // The hidden Settings menu the entry windows pop up.
  QMenu* mnuSet() const { return topMenu("mnuSet"); }
  // The item or toolbar key built for a command of the table.
  QAction* commandAction(const QString& name) const;
  // The keys of the command table's items.
  QList<QKeySequence> CommandKeys() const;
  // Whether an item that can run now answers the key.
  bool RunsOnKey(const QKeySequence& key) const;

  // Enables or disables every top menu and the toolbar.
  void SetCommandsEnabled(bool on);
  // Before login: toolbar and the top menus disabled.
  void Disb();
  // After login: the top menus enabled, Data only with its right.
  void ActMenu();
  // The Data menu is only on the Server station.
  void ShowDataMenuForStation();
  // Month Wise Report: set by the board's load from the profit right.
  void SetMonthWiseAllowed(bool on);
  // Enables each item whose window or procedure is registered.
  void RefreshCommands();
  // Adds a window as a child of the main window and shows it.
  void ShowChild(QWidget* w);
  QMenu* topMenu(const QString& objectName) const;
  // Unloads every loaded window except the main window and the board.
  void CloseAllForms();

  // The caption the program gives the main window (its version, the
  // printer, the progress of a run). The window shows it followed by
  // " - [" + the title of the child window in front + "]", or alone when
  // none is in front.
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  // The caption as it stands for the window now in front.
  void ShowCaption();

  // Ends the program at once: no question, no clean-up.
  static void EndProgram();
  // The maker's web address of the Tavin menu (a station setting).
  static QString WebAddress();

 signals:
  void programEnding();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void BuildMenus();
  QString caption_;
  QMdiArea* mdi_ = nullptr;
  QToolBar* tbMain_ = nullptr;
  QWidget* pgPic_ = nullptr;
  QProgressBar* pgs_ = nullptr;
  bool monthWiseAllowed_ = false;
  std::vector<std::pair<QAction*, const Command*>> commandActions_;
};
