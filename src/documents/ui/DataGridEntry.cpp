/*
 * Runs the line editing of a document window whose grid shows the owner's work rows. Enter drives
 * a line from code lookup through the double test and the checks of the columns to its finish,
 * where the work rows are recalculated, the grid is bound again and the totals are refreshed.
 * Whatever changes rows behind the grid has to be followed by a rebind, because the grid is filled
 * by a query. LinesEditable shuts entry after a save until the lines are cleared, and
 * keepCrashCopy_ holds the timed copy back while unsaved lines of an earlier run can still be
 * restored.
 */
#include "documents/ui/DataGridEntry.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/KeyFilters.h"
#include "core/TextValues.h"
#include "core/Options.h"
#include "core/StockProcs.h"
#include "documents/ItemLookup.h"
#include "documents/Money.h"
#include "platform/db/database.h"
#include "shell/TitleBand.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "platform/numbers.h"

using namespace gridwork;

namespace {

using named::label;

// Both arrays are indexed by gridwork::Col. The static_assert catches a column added without its
// heading or width, but not a changed order, which has to be kept by hand.
const char* const kHeadings[] = {"S.No", "Code", "Name",   "Batch", "STP", "Qty", "Bon",  "Stax",
                                 "Disc", "Net",  "Cost",   "Profit", "TP",  "Crd", "PQty", "PCost"};
const int kWidths[] = {600, 1000, 3000, 1200, 900, 800, 800, 800, 700, 1100, 900, 900, 900, 700, 800, 900};
static_assert(std::size(kHeadings) == gridwork::ColCount && std::size(kWidths) == gridwork::ColCount);

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

// The base class is initialized before the member, so it reads cfg while it is still whole; the
// move comes after.
DataGridEntry::DataGridEntry(DataGridConfig cfg, QWidget* parent)
    : DocumentWindow(cfg, parent), cfg_(std::move(cfg)) {}

void DataGridEntry::setUp() {
  DocumentWindow::setUp();
  // the profit warning blinks while the document makes a loss
  if (cfg_.itemPanels) connect(band_->timer(), &QTimer::timeout, this, [this] {
    // Label7 is built for priced kinds with item panels, so a kind without prices has none to
    // colour.
    if (!Label7) return;
    // During a loss the flag flips on each tick; once ProfitTotal is 0 or more, the next tick
    // turns it off and it stays off.
    warnOn_ = !warnOn_ && ProfitTotal < 0;
    Label7->setStyleSheet(warnOn_ ? "background: #ff0000" : "background: #bdd9e6");
  });
  if (!cfg_.kind.autoSaveTable.isEmpty()) {
    autoSaveTimer_ = new QTimer(this);
    autoSaveTimer_->setObjectName("AutoSaveTimer");
    autoSaveTimer_->setInterval(15000);
    connect(autoSaveTimer_, &QTimer::timeout, this, &DataGridEntry::AutoSaveTimer);
    autoSaveTimer_->start();
  }
  // A copy found at set-up comes from an earlier run. Without this flag the first tick, 15 seconds
  // on, would replace it with the lines of the new document before the user could restore it.
  keepCrashCopy_ = HasAutoSave(cfg_.kind, owner());
}

QStringList DataGridEntry::keyHints() const { return DocumentWindow::keyHints() << "Delete Row = F9"; }

void DataGridEntry::buildLines(QVBoxLayout* v) {
  QWidget* panel = v->parentWidget();
  DG1 = new DataGrid(panel);
  DG1->setObjectName("DG1");
  v->addWidget(DG1, 1);
  DG1->keyHook = [this](QKeyEvent* e) { return gridKey(e); };
  // A null QChar is the refusal, here and in filterKey; after a save it is the answer to any
  // character.
  DG1->charFilter = [this](int col, QChar ch) { return LinesEditable ? filterKey(col, ch) : QChar(); };
  for (int c : cfg_.twoDecimals) DG1->setColumnDecimals(c, 2);
  // The panels follow the cursor only when it lands on the Code column, so moving along a line
  // leaves them as they are.
  connect(DG1, &DataGrid::currentCellChanged, this, [this](int r, int c, int pr, int pc) {
    if (c == Code && (r != pr || c != pc)) ShowItemPanels(r);
  });

  // Item search.
  Frame4 = new QFrame(panel);
  Frame4->setObjectName("Frame4");
  Frame4->setFrameShape(QFrame::StyledPanel);
  auto* fl = new QVBoxLayout(Frame4);
  auto* top = new QHBoxLayout;
  top->addWidget(label(Frame4, "Label8", "Search", 0));
  top->addWidget(new QLabel("Name:", Frame4));
  Text6 = named::lineEdit(Frame4, "Text6");
  top->addWidget(Text6, 1);
  fl->addLayout(top);
  DGp2 = new DataGrid(Frame4);
  DGp2->setObjectName("DGp2");
  fl->addWidget(DGp2);
  Frame4->hide();
  v->addWidget(Frame4);
  // Setting Text6 from code runs the search too; CloseItemSearch blocks the signal for that
  // reason.
  connect(Text6, &QLineEdit::textChanged, this, &DataGridEntry::runSearch);
  Text6->installEventFilter(this);
  DGp2->keyHook = [this](QKeyEvent* e) { return searchKey(DGp2, e); };

  // Totals and panels of the priced kinds.
  if (cfg_.kind.priced) {
    auto* totals = new QHBoxLayout;
    if (cfg_.itemPanels) {
      SB1 = new QStatusBar(panel);
      SB1->setObjectName("SB1");
      SB1->setSizeGripEnabled(false);
      // setPanel addresses these by position: 0 cost, 1 profit, 2 quantity, 3 discount, 4 retail,
      // 5 company, 6 track, and 7, where refreshTotals writes the total profit. A changed order
      // here must be followed in those calls.
      for (const char* caption : {"Cst:", "Prof:", "Qty:", "Disc:", "Retail:", "Comp :", "Track:",
                                  "Prvious Sale Details of this item to this customer."})
      {
        panels_ << new QLabel(caption, SB1);
        SB1->addWidget(panels_.back(), 1);
      }
      Label7 = label(panel, "Label7", "  ");
      Label7->setFixedWidth(16);
      totals->addWidget(SB1, 1);
      totals->addWidget(Label7);
    } else {
      totals->addStretch(1);
    }
    Label2 = label(panel, "Label2", cfg_.totalCaption, 12, true);
    Label3 = label(panel, "Label3", "0", 12, true);
    totals->addWidget(Label2);
    totals->addWidget(Label3);
    v->addLayout(totals);
  }
}

void DataGridEntry::addButtons(QHBoxLayout* buttons) {
  if (cfg_.kind.autoSaveTable.isEmpty()) return;
  RestoreButton = named::button(this, cfg_.restoreButton, "&Restore Unsaved");
  buttons->addWidget(RestoreButton);
  connect(RestoreButton, &QPushButton::clicked, this, &DataGridEntry::RestoreUnsaved);
}


// ---- state --------------------------------------------------------------

void DataGridEntry::rebindGrid() {
  // RID is bound as the key and hidden; DeleteCurrentLine reads it back through key() to know
  // which row to delete.
  DG1->bind(cfg_.kind.workTable, "RID", db::Query::trusted(SelectSql(cfg_.kind), {owner().uid, owner().compN}));
  DG1->setKeyHidden(true);
  QStringList headings;
  for (const char* h : kHeadings) headings << h;
  for (int c = 0; c < ColCount && c < DG1->cols(); ++c) {
    DG1->setHeading(c, headings[c]);
    // A column the kind does not list gets width 0 rather than being left out, so the Col indexes
    // stay valid for cell() in every kind.
    DG1->setColWidth(c, cfg_.columns.contains(c) ? kWidths[c] : 0);
  }
  // The kind's columns shown in its order; Enter and Tab follow it.
  QHeaderView* h = DG1->horizontalHeader();
  // Places the columns from left to right. With columns {Code, Name, Qty}, Code goes to position
  // 0, Name to 1 and Qty to 2; a move to position i shifts just the sections from i on, so those
  // already placed stay put. Only the visual order changes, the logical indexes remain those of
  // Col.
  for (int i = 0; i < cfg_.columns.size(); ++i)
    if (const int c = cfg_.columns[i]; c < DG1->cols() && h->visualIndex(c) != i) h->moveSection(h->visualIndex(c), i);
  QList<int> editable;
  for (int c : cfg_.columns)
    if (!cfg_.lockedColumns.contains(c) && Keeps(cfg_.kind, c)) editable << c;
  DG1->setEditableColumns(editable);
}

void DataGridEntry::clearLines(bool byUser) {
  Text6->clear();
  ResetRows(cfg_.kind, owner());
  // GridRowCount runs one behind the rows: 101 blank rows give 100.
  GridRowCount = kClearedRows - 1;
  rebindGrid();
  DG1->setCell(0, Code);
  NetTotal = ProfitTotal = 0;
  if (Label3) Label3->setText("0");
  if (Label2) Label2->setText(cfg_.totalCaption);
  LinesEditable = true;
  // A clear the user asked for gives up the earlier copy, and the next tick may replace it. Other
  // clears leave the flag alone, so the copy can still be restored.
  if (byUser) keepCrashCopy_ = false;
}

void DataGridEntry::focusLines() { moveToColumn(std::max(DG1->row(), 0), Code); }

bool DataGridEntry::BD(const QString& code, qint64 serial) const { return gridwork::BD(cfg_.kind, owner(), code, serial); }

void DataGridEntry::ReArrangeSerial() {
  GridRowCount = gridwork::ReArrangeSerial(cfg_.kind, owner());
  // The row is read before the rebind and then clamped to the new row count, as the renumbered
  // grid may hold fewer rows or none may have been current (-1).
  const int r = DG1->row();
  rebindGrid();
  DG1->setCell(std::min(std::max(r, 0), DG1->rows() - 1), Code);
  refreshTotals(SumLines(cfg_.kind, owner()));
}

void DataGridEntry::refreshTotals(const Totals& t) {
  NetTotal = t.net;
  ProfitTotal = t.profit;
  if (Label3) Label3->setText(FixedFigure(t.net, 2));
  setPanel(7, FixedFigure(t.profit, 2));
}

// ---- cells --------------------------------------------------------------

QString DataGridEntry::cell(int row, int col) const { return DG1->text(row, col); }
void DataGridEntry::setCellText(int row, int col, const QString& text) { DG1->setText(row, col, text); }

void DataGridEntry::moveToColumn(int row, int col) {
  DG1->setCell(row, col);
  DG1->setFocus();
}

void DataGridEntry::nextColumn() {
  // a search left open keeps the typist's place: Enter goes back to it
  if (cfg_.enterBackToSearch && Frame4 && Frame4->isVisible() && Text6) {
    Text6->setFocus();
    return;
  }
  DG1->moveNext();
}

QChar DataGridEntry::filterKey(int col, QChar typed) const {
  const int code = typed.unicode();
  // STP and Disc go by DecimalKey, Qty and Bon by DigitKey, and Bon takes nothing when the option
  // stops bonus sales. S.No, Name, Stax, Net, Crd, PQty and PCost fall to the default and take no
  // typing.
  switch (col) {
    case Code: return ValidKey(code) == "0" ? QChar() : typed;
    case Batch: case Cost: case Profit: case TP: return typed;
    case STP: case Disc: return DecimalKey(code) ? typed : QChar();
    case Qty: return DigitKey(code) ? typed : QChar();
    case Bon: return Opt().StopBonusSale() ? QChar() : DigitKey(code) ? typed : QChar();
    default: return QChar();
  }
}

// ---- Enter --------------------------------------------------------------

void DataGridEntry::EnterInGrid() {
  // c stays the column Enter was pressed in, while the double test below asks the grid again,
  // since a found code moves the cursor there first.
  const int r = DG1->row(), c = DG1->col();
  if (r < 0 || !LinesEditable) return;
  if (c == Code) {
    const QString typed = cell(r, Code).trimmed();
    if (typed.isEmpty()) return;
    const QStringList found =
        items::FindCodes(typed, searchAnywhere(false) ? items::Match::Anywhere : items::Match::Beginning);
    // No match leaves the line as typed, several open the search with the typed text, and exactly
    // one is taken into the row.
    if (found.isEmpty()) {
      if (cfg_.unknownCodeMovesOn) nextColumn();
      return;
    }
    if (found.size() > 1) {
      ShowItemSearch(typed);
      return;
    }
    takeItem(r, found.first(), false);
    if (cfg_.kind.priced && cfg_.itemPanels) {
      setPanel(2, "Qty : " + QString::number(UpdateStockQty(found.first())));
      ShowItemTrack(found.first());
    }
    DG1->setCell(r, cfg_.doubleTestColumn);
    // the same Enter goes on with the double test
  }
  if (DG1->col() == cfg_.doubleTestColumn) {
    if (cfg_.doubleTest && BD(cell(r, Code), cell(r, SNO).toLongLong())) {
      // The item's cells are emptied before the message and the code after it, so the refused item
      // leaves its shown, kept cells blank and the cursor returns to Code.
      for (int col = Name; col < ColCount; ++col)
        if (cfg_.columns.contains(col) && Keeps(cfg_.kind, col)) setCellText(r, col, QString());
      ui::MsgBox("This Item is already entered.", ui::OkOnly | ui::Critical, "Double");
      setCellText(r, Code, QString());
      moveToColumn(r, Code);
      return;
    }
    nextColumn();
    return;
  }
  // a number beyond what an entry window takes stays in its cell
  if (c == STP || c == Disc || c == Qty || c == Bon || c == TP || c == Stax)
    if (const QString refused = EntryNumberRefusal(Val(cell(r, c)), c == Qty || c == Bon); !refused.isEmpty()) {
      ui::MsgBox(refused, ui::OkOnly | ui::Critical, kEntryNumberTitle);
      return;
    }
  switch (enterOnColumn(r, c)) {
    case EnterResult::Stay: return;
    case EnterResult::Next: nextColumn(); return;
    case EnterResult::Finish: finishLine(r); return;
  }
}

DataGridEntry::EnterResult DataGridEntry::enterOnColumn(int row, int col) {
  // The priced kinds' checks; the last column finishes the line.
  if (col == STP && cell(row, STP).toDouble() < 0) {
    ui::MsgBox("Enter Sale Price please", ui::OkOnly | ui::Critical, "STP");
    return EnterResult::Stay;
  }
  if (col == Qty && cell(row, Qty).toDouble() == 0) {
    ui::MsgBox("Enter Quantity please", ui::OkOnly | ui::Critical, "Qty");
    return EnterResult::Stay;
  }
  if (col == Disc) {
    const double disc = cell(row, Disc).toDouble();
    if (disc >= 100) {
      ui::MsgBox("Extra Large Discount. Can not proceed.", ui::OkOnly | ui::Critical, "Large Discount");
      return EnterResult::Stay;
    }
    // The profit is worked out from the cells because the row's own Profit is not written until
    // FinishLines. A profit of exactly 0 also raises the question, and No keeps the cursor on
    // Disc.
    const double profit = money::LineProfit(cell(row, STP).toDouble(), disc, cell(row, Qty).toDouble(),
                                            cell(row, Bon).toDouble(), cell(row, Cost).toDouble());
    if (profit <= 0 && ui::MsgBox("The Item has loss. Do you want to continue?",
                                  ui::YesNo | ui::DefaultButton2, "Loss") == ui::No)
      return EnterResult::Stay;
    return EnterResult::Finish;
  }
  return EnterResult::Next;
}

void DataGridEntry::finishLine(int row) {
  const int rows = DG1->rows();
  // A line finished in the last row gets a blank row below it.
  if (row >= rows - 1 && !blank(cell(row, Name))) {
    // Must come before the rebind, which brings the new row into the grid. With 101 rows,
    // finishing index 100 (serial 101) adds serial 102 and GridRowCount goes from 100 to 101.
    AppendRow(cfg_.kind, owner(), cell(row, SNO).toLongLong() + 1);
    ++GridRowCount;
  }
  // Recalculates from the first row down, not just this line, and stops at the first row without a
  // name; the totals therefore cover the rows walked.
  const Totals t = FinishLines(cfg_.kind, owner());
  rebindGrid();
  refreshTotals(t);
  // A copy left by an earlier run is kept only while nothing new is typed:
  // from the first finished line on, the timer copies these lines.
  keepCrashCopy_ = false;
  IsSaved = false;
  setMark(false);
  // The row count is asked again after the rebind, so a row just appended can take the cursor.
  moveToColumn(std::min(row + 1, DG1->rows() - 1), Code);
}

// ---- item panels --------------------------------------------------------

void DataGridEntry::setPanel(int i, const QString& text) {
  // Without item panels the list is empty and the call does nothing, so callers need not test for
  // it.
  if (i < panels_.size()) panels_[i]->setText(text);
}

void DataGridEntry::ShowItemPanels(int row) {
  if (panels_.isEmpty() || row < 0) return;
  setPanel(0, "Cst : " + cell(row, Cost));
  setPanel(1, "Pr : " + cell(row, Profit));
  // Panels 2 to 6 go back to bare captions first, so a row without a code does not go on showing
  // the figures of the row before it.
  int i = 2;
  for (const char* caption : {"Qty : ", "Disc : ", "Retail : ", "Comp : ", "S.Track : "}) setPanel(i++, caption);
  if (!blank(cell(row, Code))) ShowItemTrack(cell(row, Code).trimmed());
}

void DataGridEntry::ShowItemTrack(const QString& code) {
  // The last sale is looked up per customer, so with no party code in Text1 nothing is fetched.
  if (panels_.isEmpty() || blank(Text1->text())) return;
  const ItemTrackTexts t = ItemTrack(code, partyId());
  if (!t.track.isEmpty()) setPanel(6, "S.Track : " + t.track);
  setPanel(2, "Qty : " + t.qty);
  setPanel(3, "Disc : " + t.disc);
  setPanel(4, "Retail : " + t.retail);
  setPanel(5, "Comp : " + t.comp);
}

void DataGridEntry::takeItem(int row, const QString& code, bool fromSearch) {
  QSqlQuery r = db::exec(db::Query("SELECT Code, Name, STP, Stax, TP, Cost FROM Stock WHERE Code = ?", {code}));
  // A code not in Stock leaves the row untouched.
  if (!r.next()) return;
  const auto money = [&](int i) { return FixedFigure(r.value(i).toDouble(), 2); };
  db::Transaction tx;
  setCellText(row, Code, r.value(0).toString());
  setCellText(row, Name, r.value(1).toString());
  if (fromSearch) {
    // a picked item brings its prices as "0.00" and not its trade price
    setCellText(row, STP, money(2));
    setCellText(row, Stax, money(3));
    setCellText(row, Cost, money(5));
  } else {
    setCellText(row, STP, r.value(2).toString());
    setCellText(row, Stax, r.value(3).toString());
    setCellText(row, TP, r.value(4).toString());
    setCellText(row, Cost, r.value(5).toString());
  }
  setCellText(row, Profit, "0");
  // A quantity or bonus already typed survives a change of item on the same line; just the blank
  // ones become 0.
  for (int c : {Qty, Bon})
    if (blank(cell(row, c))) setCellText(row, c, "0");
  tx.commit();
}

// ---- keys ---------------------------------------------------------------

bool DataGridEntry::gridKey(QKeyEvent* e) {
  const int r = DG1->row(), c = DG1->col();
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EnterInGrid();
      return true;
    case Qt::Key_F9:
      DeleteCurrentLine();
      return true;
    case Qt::Key_F1:
      // Off the Code column, or after a save, F1 is swallowed without opening anything.
      if (c == Code && LinesEditable) ShowItemSearch(cell(r, Code));
      return true;
    case Qt::Key_Down:
      // From Code the cursor moves down only past a row that has a name. This helps keep the lines
      // free of gaps, and a gap would end the walk of FinishLines early.
      return !(c == Code && r >= 0 && !blank(cell(r, Name)));
    case Qt::Key_Up:
      // Up from the first line leaves the grid for the party code box.
      if (c == Code && r >= 0 && cell(r, SNO) == "1") {
        Text1->setFocus();
        return true;
      }
      return false;
    case Qt::Key_Escape:
      // With the search open, Escape in the grid goes back to its text box; a further Escape there
      // closes it.
      if (Frame4->isVisible()) {
        Text6->setFocus();
        return true;
      }
      return false;
    default:
      return documentKey(e);
  }
}

// Serves both the search text, through eventFilter, and the result grid, through its keyHook; from
// tells them apart.
bool DataGridEntry::searchKey(QWidget* from, QKeyEvent* e) {
  const int k = e->key();
  if (k == Qt::Key_Escape) {
    CloseItemSearch();
    moveToColumn(std::max(DG1->row(), 0), Code);
    return true;
  }
  if (from == Text6 && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down)) {
    DGp2->setFocus();
    if (DGp2->rows() > 0 && DGp2->row() < 0) DGp2->setCell(0, 0);
    return true;
  }
  if (from == DGp2 && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
    const int pick = DGp2->row();
    if (pick < 0 || pick >= DGp2->rows()) return true;
    // The code is read before CloseItemSearch, which unbinds the result grid.
    const QString code = DGp2->text(pick, 0);
    const int r = std::max(DG1->row(), 0);
    CloseItemSearch();
    takeItem(r, code, true);
    moveToColumn(r, cfg_.afterPickColumn);
    return true;
  }
  return false;
}

bool DataGridEntry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (watched == Text6) return searchKey(Text6, e);
  }
  return DocumentWindow::eventFilter(watched, event);
}

// ---- search -------------------------------------------------------------

void DataGridEntry::ShowItemSearch(const QString& text) {
  // The frame has to be shown first, because runSearch returns at once while it is hidden.
  Frame4->show();
  Text6->setText(text);
  Text6->setFocus();
  Text6->end(false);
  // setText signals only a changed text. F1 on an empty Code cell sets an empty box to empty
  // again, so the search is run here explicitly.
  runSearch(text);
}

void DataGridEntry::runSearch(const QString& text) {
  if (!Frame4->isVisible()) return;
  DGp2->bind(QString(), QString(),
             items::SearchQuery(text, searchAnywhere(true) ? items::Match::Anywhere : items::Match::Beginning,
                                cfg_.searchQtyWithBonus, cfg_.searchWithBatch));
  if (DGp2->rows() > 0) DGp2->setCell(0, 0);
}

void DataGridEntry::CloseItemSearch() {
  // The frame is still visible at this point, so an unblocked clear would run one more search, for
  // an empty text.
  Text6->blockSignals(true);
  Text6->clear();
  Text6->blockSignals(false);
  Frame4->hide();
  DGp2->unbind();
}

// ---- delete, open, save, restore ----------------------------------------

void DataGridEntry::DeleteCurrentLine() {
  const int r = DG1->row();
  // After a save the rows behind the grid are gone: nothing to delete.
  if (r < 0 || !LinesEditable) return;
  if (ui::MsgBox(cfg_.deleteQuestion, ui::YesNo | ui::Question | ui::DefaultButton2, "Delete?") != ui::Yes)
    return;
  DeleteRow(cfg_.kind, DG1->key(r).toLongLong());
  // Closes the gap in the serials, tops up the blank rows, binds the grid again and refreshes the
  // totals.
  ReArrangeSerial();
}

void DataGridEntry::afterOpen(int lines) {
  // The same rule as LoadLines: 99 lines give 100, 100 lines give 101.
  GridRowCount = lines >= 100 ? lines + 1 : 100;
  rebindGrid();
  refreshTotals(SumLines(cfg_.kind, owner()));
}

void DataGridEntry::afterSave() {
  // From here Enter, F9 and typing in the lines do nothing until clearLines sets the flag again.
  LinesEditable = false;
  DeleteAutoSave(cfg_.kind, owner());
  DG1->setFocus();
}

void DataGridEntry::AutoSaveTimer() {
  if (cfg_.kind.autoSaveTable.isEmpty() || keepCrashCopy_) return;
  try {
    // The copy is replaced in one transaction, so a failed tick leaves the previous copy as it
    // was.
    AutoSaveCopy(cfg_.kind, owner(), partyId());
  } catch (const db::Error&) {
    // the next tick tries again
  }
}

void DataGridEntry::RestoreUnsaved() {
  if (!IsSaved && ui::MsgBox(cfg_.restoreQuestion, ui::YesNo | ui::Question | ui::DefaultButton2, "Not Saved") ==
                      ui::No)
    return;
  // The document number is carried over the clearing, so the restored lines go on under the number
  // the window showed.
  const QString number = Text4->text();
  // Cleared before the copy is loaded, since LoadLines expects freshly reset rows. When no copy is
  // found the window therefore stays cleared, with its number put back.
  ClearAll();
  Text4->setText(number);
  qint64 cid = 0;
  const std::vector<Line> lines = ReadAutoSave(cfg_.kind, owner(), &cid);
  if (lines.empty()) {
    ui::MsgBox("Record does not exist", ui::OkOnly | ui::Critical, "Record?");
    return;
  }
  Text1->setText(QString::number(cid));
  partyLookup();
  IsEditing = false;
  // A number that cannot be read as a code becomes 0.
  DocNo = BoxCode(number, CodeColumn::Number).value_or(0);
  IsSaved = false;
  setMark(false);
  DocDate = Clock::today();
  Text5->setText(QLocale::c().toString(DocDate, QStringLiteral("dd-MMM-yyyy")));
  // The lines keep the serials they had in the copy instead of being numbered 1 to n.
  GridRowCount = LoadLines(cfg_.kind, owner(), lines, true);
  rebindGrid();
  refreshTotals(SumLines(cfg_.kind, owner()));
  if (Label2) Label2->setText("Total : (Rs)");
  // The copy's lines are now in the work rows, so the timer may replace it without losing them.
  keepCrashCopy_ = false;
  DG1->setFocus();
}

bool DataGridEntry::hasTypedLines() const {
  // The name decides, as it does in FinishLines: a code typed but not found has no name and does
  // not count.
  for (int r = 0; r < DG1->rows(); ++r)
    if (!cell(r, Name).isEmpty()) return true;
  return false;
}
