#pragma once
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "documents/ui/EntryLook.h"
#include "documents/ui/LineStripEntry.h"

class DataGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPoint;
class QPushButton;
class QRadioButton;
class QTimer;

// A column of the entry frame's line grid MSF.
struct FrameColumn {
  const char* caption;
  const char* work;        // its work-table column; "" for none
  int widthOn, widthOff;   // twips with BatchMode on and off; 0 hides it
  // Amount: DecFmt; Cents: "0.00"; Month: a stored date as "MMM-yyyy"
  enum Shown { Plain, Number, Amount, Cents, Month } shown = Plain;
  bool typed = false;      // a finished line shows the box's text as typed
};

// What a window of the entry frame declares beyond its strip.
struct EntryFrameConfig : LineStripConfig {
  // MSF's columns; column 0 is the S.No. A strip box fills the column whose
  // caption is its heading, and stands over it.
  std::vector<FrameColumn> columns;
  // Enter moves through these boxes in this order; Enter in the last one
  // finishes the line. Left arrow goes back one.
  std::vector<const char*> chain;
  // Boxes (by column) that become "0" when a line is finished empty.
  std::vector<const char*> zeroWhenEmpty;
  // After a line is loaded for change, the focus goes to the quantity box
  // with FocusQty, else to this box.
  const char* editFocus = "txtRetail";
  Right editRight{0};
  bool upLoadsNext = true;   // Up in Text4 loads the next document, Down the previous
  bool f4SavesOnly = true;   // F4 saves without printing
  // The keys that open a line for change and delete one, in the code box
  // and in the item list.
  QKeyCombination editLineKey{Qt::Key_F3}, deleteLineKey{Qt::Key_F9};
  const char* deleteByCode = "";
  const char* deleteInGrid = "";
  const char* deleteInList = "";
  const char* restoreQuestion = "";
  const char* restoreTitle = "Not Saved";
  // The theme loader of the window (its colours and fonts for the user).
  const char* themeLoader = "";
  // The background picture is painted at the clock's first tick.
  bool tiled = true;
};


// The entry frame of purchases and returns: header on top, a strip of line
// boxes, the line grid MSF with the newest line on top, totals and advance
// tax below it, the buttons with their key hints. Every finished line is
// written at once as the window's work row under the grid's S.No (the two
// never disagree), so an interrupted document comes back with "Restore
// Unsaved". The window kinds are descriptors plus the hooks where they
// differ.
class EntryFrame : public LineStripEntry {
  Q_OBJECT
 public:
  // ---- state of the open document ----
  qint64 NextLineNo = 1;
  int LineCount = 0;
  bool LineEditMode = false;
  int LineEditRow = 0;
  bool& EditMode = IsEditing;
  bool& SavedState = IsSaved;
  qint64& HighestDocNo = LastDocNo;
  double PrevStockQty = 0, PrevStockCost = 0;
  QString Rndt;

  const EntryFrameConfig& frameConfig() const { return fcfg_; }
  QLineEdit* box(const char* name) const;
  // The grid column of a caption, -1 for none.
  int gridColumn(const QString& caption) const;
  QString cell(int row, const QString& caption) const;
  void setCell(int row, const QString& caption, const QString& text);

  // Amounts as the entry windows show them: in DecFmt, and to the cent.
  static QString Amount(double v);
  static QString Cents(double v);

  void SetGrid();
  void InsertRow(int row);
  void ReNumberGrid();
  bool ItemInGrid(const QString& code) const;
  virtual void CalcTotals();
  void CalcAdvTax();
  // The line in the boxes written as work row `sno` (new or changed); the
  // error is shown and false returned when the write fails.
  bool SaveRowTemp(qint64 sno, bool lineEdit);
  void RestoreUnsaved();
  // Enter in the code box: the item lookup.
  void LookUpItem();
  // Quantity plus bonus above 0; else "Enter Quantity Please" and the
  // focus to the quantity.
  virtual bool QuantityGiven();
  // Enter in the last box.
  void FinishFrameLine();
  // A number in txtSno as Enter there: that line into the boxes.
  void EditLineNo(const QString& number);
  // The first row (from 1) whose Code cell is exactly `code`, 0 for none.
  int RowOfCode(const QString& code) const;
  // The three deletions: by the code box, in the grid, in the item list.
  void DeleteByCode(const QString& code, const char* question);
  void DeleteGridRow(int row);
  // The work table as the frame writes it.
  linework::Table frameTable() const;
  // The work rows into an empty grid, newest on top.
  void PlaceRows(const std::vector<linework::Row>& rows, const linework::Table& t);

  DataGrid* itemList() const { return DGp2; }
  // A number of row `row` of the item list, `stored` when the list shown
  // has no such column (the generic-name list lacks some).
  double listedNumber(int row, const char* column, double stored) const;
  QWidget* itemPanel() const { return Frame4; }
  QFrame* importPanel() const { return Frame8; }

 protected:
  explicit EntryFrame(EntryFrameConfig cfg, QWidget* parent = nullptr);

  // ---- hooks of the window ----
  // The item the lookup found (one row) into the boxes, focus moved on.
  virtual void takeFound(const items::Item& item);
  // The item chosen in the list (row r of DGp2); false keeps the list open.
  virtual bool takeListed(int row);
  // The window's checks and values of a finished line (unit cost, net...);
  // false stops with the focus where the refusal put it.
  virtual bool lineChecks() { return true; }
  // Cells beyond the boxes' own of a placed line.
  virtual void extraCells(int /*row*/, bool /*newLine*/) {}
  // Work-row columns beyond the boxes', and their values.
  virtual void extraWork(QStringList& /*columns*/, QVariantList& /*values*/, bool /*lineEdit*/) {}
  // The header stamped on the owner's work rows after a write.
  virtual void stampWork() {}
  // The work-row value of a strip box (by default its number or text).
  virtual QVariant workValue(int field) const;
  // After SetGrid has set the columns' widths: a window widens a column
  // that its texts need wider in the present fonts.
  virtual void fitColumns() {}
  // A line loaded for change: its state (previous stock) from the row.
  virtual void takeLineState(int /*row*/) {}
  // A box's own Enter or Left arrow; true when handled.
  virtual bool enterBox(QLineEdit* /*box*/) { return false; }
  virtual bool leftBox(QLineEdit* /*box*/) { return false; }
  // Restore Unsaved: the header from the work rows, and cells of a
  // restored line beyond its work columns.
  virtual void restoreHeader() {}
  virtual void restoredCells(int /*row*/) {}
  // The ImportLinesPanel: its list filled, and OK with the ticked items.
  virtual void fillImportList(QListWidget* /*list*/) {}
  virtual void importChosen(const QStringList& /*items*/) {}
  // Save and load of the window's kind; the buttons and keys call them.
  virtual bool saveCard() { return false; }
  virtual std::optional<int> loadCard(qint64 /*no*/) { return std::nullopt; }

  // ---- the family's part ----
  void buildLines(QVBoxLayout* panel) override;
  void addButtons(QHBoxLayout* buttons) override;
  QStringList keyHints() const override;
  void clearLines(bool byUser) override;
  void afterSave() override {}
  void focusLines() override;
  bool saveDocument() override { return saveCard(); }
  std::optional<int> loadDocument(qint64 no) override { return loadCard(no); }
  bool hasTypedLines() const override { return LineCount > 0; }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void fillDocument(documents::Document&) override {}
  int stripColumn(int field) const override { return gridColumn(cfg_.fields[size_t(field)].heading); }

  // The frame "Advance Tax" (Check3, Option3 filer, Option4 non-filer),
  // made on the first call; a header that places it calls this.
  QWidget* advanceTaxFrame(QWidget* parent);
  // The top frame Frame1 placed in the header grid: its own grid, which the
  // header's boxes and captions go into.
  QGridLayout* headerFrame(QGridLayout* header);
  // The lower frame Frame3 under the header, holding the strip, the grid
  // and the totals.
  QFrame* framedLines(QVBoxLayout* v);
  void showItemPanel(const QString& text);
  void hideItemPanel();
  virtual void refreshItemList();
  void focusBox(const char* name);
  // The opening every member shares once it is set up: the key-hint bar
  // named SB1, the theme loaded,
  // the entry panel centred in the window, the clock Timer1 started (each
  // second it lets the grids be left upwards again, and its first tick has
  // the background tiled), and the right mouse button on the background
  // and the grid bound to the Settings menu.
  void openFrame();

  EntryFrameConfig fcfg_;
  FlexGrid* MSEdt = nullptr;
  QLabel *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr, *Label15 = nullptr, *Label8 = nullptr,
         *Label11 = nullptr, *Label9 = nullptr;
  QLineEdit *Text18 = nullptr, *Text19 = nullptr, *Text6 = nullptr;
  QWidget *Frame4 = nullptr, *Frame6 = nullptr;
  QFrame* Frame8 = nullptr;
  DataGrid* DGp2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QRadioButton *Option3 = nullptr, *Option4 = nullptr;
  QListWidget* List2 = nullptr;
  QPushButton *Command8 = nullptr, *Command9 = nullptr, *Command10 = nullptr, *Command11 = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* Timer1 = nullptr;

 private:
  bool frameBoxKey(QLineEdit* box, QKeyEvent* e);
  bool codeKey(QKeyEvent* e);
  bool gridKey(QKeyEvent* e);
  bool listKey(QKeyEvent* e);
  bool searchKey(QKeyEvent* e);
  bool commandKey(QKeyEvent* e);
  int chainIndex(QLineEdit* box) const;
  void clearStripBoxes();
  void newRndt();
  bool tiled_ = false;
};
