#pragma once
#include <QMainWindow>

class QMdiArea;
class QMenu;
class QToolBar;
class QProgressBar;

// The one multiple-document main window. It is loaded first at start-up,
// with its menus and toolbar disabled until a user has logged in.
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

  // Enables or disables every top menu and the toolbar.
  void SetCommandsEnabled(bool on);
  // Before login: toolbar and the top menus disabled.
  void Disb();
  // After login: the top menus enabled, Data only with its right.
  void ActMenu();
  // Adds a window as a child of the main window and shows it.
  void ShowChild(QWidget* w);
  QMenu* topMenu(const QString& objectName) const;

 private:
  void BuildMenus();
  QMdiArea* mdi_ = nullptr;
  QToolBar* tbMain_ = nullptr;
  QWidget* pgPic_ = nullptr;
  QProgressBar* pgs_ = nullptr;
};
