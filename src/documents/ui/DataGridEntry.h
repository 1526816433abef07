#pragma once
#include <QDate>
#include <QWidget>
#include <optional>

#include "core/Rights.h"
#include "documents/WorkRows.h"

class DataGrid;
class QFrame;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class QVBoxLayout;

// The data-grid document windows (customer orders, dummy invoices, stock
// transfers): lines typed cell by cell into DG1, a grid bound to the user's
// rows of a work table, with the family's keys, item search, line deletion,
// opening of a stored document by number and, where the kind keeps a timed
// copy, the 15-second autosave and Restore Unsaved. A member declares its
// tables, rights and texts in a DataGridConfig and fills in the hooks where
// it truly differs (header boxes, the extra checks of its columns, save,
// print, opening).
struct DataGridConfig {
  gridwork::Kind kind;
  const char* objectName = "";
  const char* caption = "";           // window title
  const char* section = "";           // title band section
  // Grid columns (gridwork::Col) the kind uses; the others are hidden and
  // Enter passes over them.
  QList<int> columns;
  Right saveRight{0}, reportRight{0};
  const char* alreadySaved = "Invoice is already saved.";
  bool doubleTest = true;             // Enter on Name refuses an item already entered
  const char* restoreButton = "Command11";
};

class DataGridEntry : public QWidget {
  Q_OBJECT
 public:
  // The window state the members share.
  bool IsSaved = true;
  bool IsEditing = false;
  bool LinesEditable = true;
  qint64 LastDocNo = 0;
  qint64 DocNo = 0;  // the number of the document on screen
  QDate DocDate;
  int GridRowCount = 100;
  double NetTotal = 0;
  double ProfitTotal = 0;

  const DataGridConfig& config() const { return cfg_; }
  DataGrid* grid() const { return DG1; }

  // A new, empty document. byUser: the Clear or Edit of the user (which
  // also lets the timed copy replace a crash copy of an earlier run).
  void ClearAll(bool byUser = false);
  void ReArrangeSerial();
  bool BD(const QString& code, qint64 serial) const;
  // Opens the stored document whose number is in Text4.
  void OpenNumber();
  void Save();
  void SaveAndPrint();
  void RestoreUnsaved();
  // The item search on the current row, with a first text.
  void ShowItemSearch(const QString& text);
  void CloseItemSearch();
  // Enter in the grid, on the current cell.
  void EnterInGrid();
  // F9 in the grid.
  void DeleteCurrentLine();
  // The item panels of the priced kinds: the row's cost and profit, then
  // what ShowItemTrack finds for its code.
  void ShowItemPanels(int row);
  // The item's stock figures and company, and its last sale to the party of
  // the code box; nothing while that box is blank.
  void ShowItemTrack(const QString& code);

 public slots:
  // Every 15 s on the kinds with a timed copy: the user's lines replace his
  // copy. A copy left by an earlier run that ended without a save is kept
  // until the user restores it or clears the window.
  void AutoSaveTimer();

 protected:
  explicit DataGridEntry(DataGridConfig cfg, QWidget* parent = nullptr);
  // Builds the window (members call it at the end of their constructor):
  // title band, the member's body around the entry panel, buttons, timers,
  // then ClearAll.
  void setUp();

  // ---- hooks ----
  // The member's boxes into the header of the entry panel (Text1, Text4,
  // Text5, Label6 are made by the base; place them).
  virtual void buildHeader(QGridLayout* header) = 0;
  // The whole window body, given the entry panel (default: just the panel).
  virtual QWidget* buildBody(QWidget* entryPanel) { return entryPanel; }
  // ClearAll's part for the member's own boxes and state.
  virtual void clearHeader() {}
  // Next number of the document series.
  virtual qint64 nextDocNo() = 0;
  // Loads the stored document `no` into the header and the work rows; the
  // number of lines, or none when there is no such document.
  virtual std::optional<int> loadDocument(qint64 no) = 0;
  // The member's save after the saved test: checks, question, write. True
  // when it saved.
  virtual bool saveDocument() = 0;
  virtual void Print() = 0;
  // Writes a found item into the row (lookup by Enter on Code, or picked in
  // the search with fromSearch). The priced kinds' form by default.
  virtual void takeItem(int row, const QString& code, bool fromSearch);
  // Whether the item lookup of Enter on Code (popup false) or the search
  // pop-up (true) finds a name containing the text anywhere; otherwise the
  // name begins with it (or the code equals it).
  virtual bool searchAnywhere(bool /*popup*/) const { return false; }
  // Kept character typed into a column, QChar() to drop it.
  virtual QChar filterKey(int col, QChar typed) const;
  // Enter on a column the base does not handle: Stay, Next or Finish.
  enum class EnterResult { Stay, Next, Finish };
  virtual EnterResult enterOnColumn(int row, int col);
  // The party id the timed copy stores (CID), 0 when none.
  virtual qint64 partyId() const { return 0; }
  // After Restore Unsaved set Text1: the party lookup.
  virtual void partyLookup() {}

  // ---- for members ----
  void setMark(bool saved);
  void rebindGrid();
  // Lines of the work rows after a finish: totals and labels.
  void refreshTotals(const gridwork::Totals& t);
  QString cell(int row, int col) const;
  void setCellText(int row, int col, const QString& text);
  void moveToColumn(int row, int col);
  void nextColumn();
  // Text4 locked / unlocked (End, Edit).
  void unlockNumber();
  gridwork::Owner owner() const { return gridwork::CurrentOwner(); }
  void finishLine(int row);

  DataGridConfig cfg_;
  QLineEdit *Text1 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
  QLabel *Label6 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr;
  QLabel *LbTitle = nullptr, *LbSec = nullptr, *LbDate = nullptr, *LbTime = nullptr;
  DataGrid *DG1 = nullptr, *DGp2 = nullptr;
  QFrame* Frame4 = nullptr;
  QStatusBar *SB1 = nullptr, *StatusBar1 = nullptr;
  QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
              *Command1 = nullptr, *RestoreButton = nullptr;
  QTimer *clockTimer_ = nullptr, *autoSaveTimer_ = nullptr;

 private:
  bool gridKey(QKeyEvent* e);
  bool numberKey(QKeyEvent* e);
  bool codeBoxKey(QKeyEvent* e);
  bool searchKey(QWidget* from, QKeyEvent* e);
  bool eventFilter(QObject* watched, QEvent* event) override;
  QWidget* buildEntryPanel();
  void runSearch(const QString& text);

  void setPanel(int i, const QString& text);

  bool keepCrashCopy_ = false;
  QList<QLabel*> panels_;  // SB1's eight panels
  bool warnOn_ = false;
};
