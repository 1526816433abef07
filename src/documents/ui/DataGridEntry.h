#pragma once
#include <QDate>
#include <QList>
#include <optional>

#include "documents/WorkRows.h"
#include "documents/ui/DocumentWindow.h"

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
// rows of a work table, with the family's keys, item search, line deletion
// and, where the kind keeps a timed copy, the 15-second autosave and Restore
// Unsaved. A member declares its tables, rights and texts in a
// DataGridConfig and fills in the hooks where it truly differs (header
// boxes, the extra checks of its columns, save, print, opening).
struct DataGridConfig : DocumentConfig {
  gridwork::Kind kind;
  // Grid columns (gridwork::Col) the kind uses, in the order shown; the
  // others are hidden and Enter passes over them.
  QList<int> columns;
  // Columns nobody types into (the others the kind keeps take typing).
  QList<int> lockedColumns = {gridwork::SNO, gridwork::Name};
  // Columns shown with two decimals ("0.00").
  QList<int> twoDecimals;
  bool doubleTest = true;             // Enter on doubleTestColumn refuses an item already entered
  int doubleTestColumn = gridwork::Name;  // where the lookup's Enter goes on to
  int afterPickColumn = gridwork::Batch;  // where an item picked in the search lands
  bool unknownCodeMovesOn = false;    // Enter on a code no item has: on to the next cell (else stay)
  bool itemPanels = true;             // the priced kinds' item panels and profit warning
  bool searchQtyWithBonus = false;    // the search list's Qty holds the bonus too
  bool searchWithBatch = false;       // the search list has the item's Batch as an eighth column
  bool enterBackToSearch = false;     // Enter moving on returns to the item search while it is open
  const char* restoreButton = "Command11";
  const char* totalCaption = "Total : (Rs)";
  const char* deleteQuestion = "Are you sure to delete this item from Invoice?";
  const char* restoreQuestion = "The current Invoice is not saved. Do you want to load unsaved invoice?";
};

class DataGridEntry : public DocumentWindow {
  Q_OBJECT
 public:
  bool LinesEditable = true;
  int GridRowCount = 100;
  double NetTotal = 0;
  double ProfitTotal = 0;

  const DataGridConfig& config() const { return cfg_; }
  DataGrid* grid() const { return DG1; }

  void ReArrangeSerial();
  bool BD(const QString& code, qint64 serial) const;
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
  // until the user restores it, clears the window or finishes a line of his
  // own (the lines typed since are then copied).
  void AutoSaveTimer();

 protected:
  explicit DataGridEntry(DataGridConfig cfg, QWidget* parent = nullptr);
  // Builds the window (members call it at the end of their constructor):
  // the document window, then the family's timers.
  void setUp();

  // ---- hooks ----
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
  void rebindGrid();
  // Lines of the work rows after a finish: totals and labels.
  void refreshTotals(const gridwork::Totals& t);
  QString cell(int row, int col) const;
  void setCellText(int row, int col, const QString& text);
  void moveToColumn(int row, int col);
  void nextColumn();
  gridwork::Owner owner() const { return gridwork::CurrentOwner(); }
  void finishLine(int row);
  // Panel i (0..7) of SB1.
  void setPanel(int i, const QString& text);

  DataGridConfig cfg_;
  QLineEdit* Text6 = nullptr;
  QLabel *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr;
  DataGrid *DG1 = nullptr, *DGp2 = nullptr;
  QFrame* Frame4 = nullptr;
  QStatusBar* SB1 = nullptr;
  QPushButton* RestoreButton = nullptr;
  QTimer* autoSaveTimer_ = nullptr;

  // ---- the family's part of the document window ----
  void buildLines(QVBoxLayout* panel) override;
  void addButtons(QHBoxLayout* buttons) override;
  QStringList keyHints() const override;
  void clearLines(bool byUser) override;
  void afterOpen(int lines) override;
  void afterSave() override;
  void focusLines() override;
  bool hasTypedLines() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool gridKey(QKeyEvent* e);
  bool searchKey(QWidget* from, QKeyEvent* e);
  void runSearch(const QString& text);

  bool keepCrashCopy_ = false;
  QList<QLabel*> panels_;  // SB1's eight panels
  bool warnOn_ = false;
};
