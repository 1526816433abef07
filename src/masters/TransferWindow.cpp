/*
 * Runs the stock transfer window for both directions: one tab edits a transfer in a grid, the
 * other shows and prints a stored one. Opening a transfer copies its lines into the owner's work
 * rows and keeps them in OldLines, so the stock checks can add back what they took. Saving turns
 * the grid into lines for SaveTransfer, where LoadedRefNo decides between replacing and adding and
 * Key marks a new transfer. Clearing the header resets these three, so it has to come before a new
 * entry. Both tabs print by number through PrintTransfer.
 */
#include "masters/TransferWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ActsInDoubt.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/TextValues.h"
#include "core/Options.h"
#include "masters/TransferReports.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

using namespace transfers;
using gridwork::Col;

namespace {

// Picks whatever differs between the two directions for the shared grid window. The rights come
// from the document catalogue entry of the same kind that SaveTransfer posts under.
DataGridConfig configFor(Direction d) {
  const bool out = d == Direction::Out;
  DataGridConfig c;
  c.kind = WorkKind(d);
  c.objectName = out ? "frmTransOut" : "frmTransIn";
  c.caption = out ? "Transfer Out Section" : "Transfer in Section";
  c.section = out ? "Transfer Out" : "Transfer In";
  c.columns = {gridwork::SNO, gridwork::Code, gridwork::Name, gridwork::Batch, gridwork::Qty, gridwork::Bon};
  const FullSection rights = documents::Describe(DocKind(d)).section;
  c.saveRight = rights.SV;
  c.reportRight = rights.Rpt;
  c.alreadySaved = "Record is already saved.";
  // a transfer may hold one item and batch more than once
  c.doubleTest = false;
  return c;
}

// The C locale keeps the month name English on any system, so 5 March 2024 reads "05-Mar-2024".
QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

// Keys of the View tab's number box.
class ViewKeys : public QObject {
 public:
  // The box is the parent, so the filter is deleted together with the box it points to.
  ViewKeys(TransferWindow* w, QLineEdit* box) : QObject(box), w_(w), box_(box) {}
  bool eventFilter(QObject*, QEvent* ev) override {
    // Selecting waits for the event loop, because a mouse click that brings the focus would
    // otherwise place the cursor afterwards and drop the selection.
    if (ev->type() == QEvent::FocusIn) QTimer::singleShot(0, box_, &QLineEdit::selectAll);
    if (ev->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(ev)->key();
    // A blank or unreadable number counts as 0, so Enter then shows transfer 0 and Up does
    // nothing.
    const qint64 n = BoxCode(box_->text(), CodeColumn::Number).value_or(0);
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      w_->ShowView(n);
      return true;
    }
    if (k == Qt::Key_Up && n > 0) {
      w_->ShowView(n - 1);
      return true;
    }
    // Down stops at LastDocNo: with 12 as the last number, 11 moves on to 12, and at 12 the key
    // goes through to the box.
    if (k == Qt::Key_Down && n < w_->LastDocNo) {
      w_->ShowView(n + 1);
      return true;
    }
    return false;
  }

 private:
  TransferWindow* w_;
  QLineEdit* box_;
};

}  // namespace

TransferWindow::TransferWindow(Direction d, QWidget* parent) : DataGridEntry(configFor(d), parent), dir_(d) {
  // Called here and not left to the base constructor: by now dir_ is set and virtual calls reach
  // this class's overrides. The font loops below need the widgets it creates.
  setUp();
  QFont f("Arial");
  f.setBold(true);
  for (QWidget* box : findChildren<QLineEdit*>()) box->setFont(f);
  for (QWidget* grid : findChildren<QTableView*>()) grid->setFont(f);
}

void TransferWindow::buildHeader(QGridLayout* h) {
  QWidget* panel = Text1->parentWidget();
  Text1->setMaxLength(200);
  h->addWidget(new QLabel("Details :", panel), 0, 0);
  h->addWidget(Text1, 0, 1, 1, 3);
  h->addWidget(new QLabel("Date:", panel), 0, 4);
  h->addWidget(Text5, 0, 5);
  h->addWidget(new QLabel("Ref. No", panel), 1, 4);
  h->addWidget(Text4, 1, 5);
  h->addWidget(Label6, 0, 6, 2, 1);
  h->setColumnStretch(1, 1);
  // Enter in the details box: "General" when blank, then the grid.
  connect(Text1, &QLineEdit::returnPressed, this, [this] {
    if (Text1->text().trimmed().isEmpty()) Text1->setText("General");
    // With no current row the grid reports a negative one, which is raised to the first row.
    moveToColumn(std::max(DG1->row(), 0), gridwork::Code);
  });
  // An incoming transfer has no type, so types_ stays empty; clearHeader, loadDocument and
  // chosenType all allow for that.
  if (dir_ != Direction::Out) return;
  auto* row = new QHBoxLayout;
  for (const TransferType& t : OutTypes()) {
    auto* b = new QRadioButton(t.caption, panel);
    b->setObjectName(t.control);
    // The buttons are kept in the order of OutTypes(), since chosenType and loadDocument use one
    // index for both lists. Their common parent makes them exclusive, so checking one unchecks the
    // others.
    types_.push_back(b);
    row->addWidget(b);
    connect(b, &QRadioButton::clicked, this, [this] { Text1->setFocus(); });
  }
  row->addStretch(1);
  h->addLayout(row, 1, 0, 1, 4);
}

// Wraps the entry panel in the first tab and builds the View tab beside it. The tab widget is
// returned as the window's body.
QWidget* TransferWindow::buildBody(QWidget* entryPanel) {
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->addTab(entryPanel, "Edit Section");
  auto* view = new QWidget(SSTab1);
  SSTab1->addTab(view, "View");
  auto* v = new QVBoxLayout(view);
  auto* g = new QGridLayout;
  Text3 = named::lineEdit(view, "Text3");
  AttachKeyFilter(Text3, KeyFilterKind::Digit);
  Text3->installEventFilter(new ViewKeys(this, Text3));
  Text2 = named::lineEdit(view, "Text2");
  Text2->setReadOnly(true);
  Label12 = new QLabel(view);
  Label12->setObjectName("Label12");
  g->addWidget(new QLabel("Ref. No", view), 0, 0);
  g->addWidget(Text3, 0, 1);
  g->addWidget(new QLabel("Date:", view), 0, 2);
  g->addWidget(Text2, 0, 3);
  g->addWidget(new QLabel("Details :", view), 1, 0);
  g->addWidget(Label12, 1, 1, 1, 3);
  // Label11 exists only for transfers out. ShowView and PrintView test the pointer before they use
  // it.
  if (dir_ == Direction::Out) {
    Label11 = new QLabel(view);
    Label11->setObjectName("Label11");
    g->addWidget(new QLabel("Type:", view), 2, 0);
    g->addWidget(Label11, 2, 1);
  }
  g->setColumnStretch(1, 1);
  v->addLayout(g);
  dgv = new FlexGrid(view);
  dgv->setObjectName("dgv");
  dgv->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(dgv, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Command9 = named::button(view, "Command9", "Print");
  Command6 = named::button(view, "Command6", "Close");
  buttons->addWidget(Command9);
  buttons->addWidget(Command6);
  v->addLayout(buttons);
  Command9->setEnabled(HasRight(config().reportRight));
  connect(Command9, &QPushButton::clicked, this, &TransferWindow::PrintView);
  // Close on this tab presses Command1, so both buttons run the same code. Command1 has to exist
  // before the body is built.
  connect(Command6, &QPushButton::clicked, Command1, &QPushButton::click);
  return SSTab1;
}

// Prepares the window for a new transfer: first type, no replaced lines, no number being edited
// and a fresh key. Without the reset of LoadedRefNo, the next save would replace the transfer
// opened before.
void TransferWindow::clearHeader() {
  if (!types_.empty()) types_.front()->setChecked(true);
  OldLines.clear();
  LoadedRefNo.reset();
  Key = indoubt::NewStamp();
  // The View tab may not be built yet, hence the test. The highest stored number is shown: if the
  // next one is 42, that is 41, and with nothing stored it is 0, which leaves the tab empty.
  if (Text3) ShowView(nextDocNo() - 1);
}

qint64 TransferWindow::nextDocNo() { return NextNumber(dir_); }

// Returns the text to store, not the caption: the "Short Expiry" button gives "Short Exp". Without
// buttons the first type is returned, which SaveTransfer does not write for a transfer in.
QString TransferWindow::chosenType() const {
  for (size_t i = 0; i < types_.size(); ++i)
    if (types_[i]->isChecked()) return OutTypes()[i].stored;
  return OutTypes().front().stored;
}

std::optional<int> TransferWindow::loadDocument(qint64 no) {
  Header h;
  std::vector<Line> lines = LoadTransfer(dir_, no, &h);
  // A transfer consists of its lines only, so no lines means the number is unknown. Nothing in the
  // window has been changed at this point.
  if (lines.empty()) return std::nullopt;
  Text1->setText(h.org);
  if (!types_.empty()) types_[size_t(OutTypeIndex(h.typ))]->setChecked(true);
  DocDate = h.dat.isValid() ? h.dat : Clock::today();
  Text5->setText(dateText(DocDate));
  // From here on a save replaces this number. OldLines keeps the lines as stored, whatever is
  // later edited in the grid, because that is what the save hands back to stock.
  LoadedRefNo = no;
  OldLines = lines;
  std::vector<gridwork::Line> rows;
  for (const Line& l : lines) {
    gridwork::Line g;
    g.code = l.code;
    g.name = l.name;
    g.batch = l.batch;
    g.qty = double(l.qty);
    g.bon = double(l.bon);
    rows.push_back(g);
  }
  gridwork::LoadLines(config().kind, owner(), rows);
  return int(lines.size());
}

// For a transfer in the answer is 0, as CheckFacts tests stock only on the way out. Example: the
// stored lines hold item A with batch B1, 10 plus bonus 2, and batch B2, 5 without bonus. Asked
// for the item the result is 15, asked for B1 it is 12. Upper and lower case are not told apart.
qint64 TransferWindow::givenBack(const QString& code, const QString* batch) const {
  if (dir_ != Direction::Out) return 0;
  qint64 n = 0;
  for (const Line& l : OldLines)
    if (l.code.compare(code, Qt::CaseInsensitive) == 0 && (!batch || l.batch.compare(*batch, Qt::CaseInsensitive) == 0))
      n += batch ? l.qty + l.bon : l.qty;  // a batch had the bonus taken from it too
  return n;
}

// Builds a line from the cell texts, so the checks on Enter and the save read a row in the same
// way.
Line TransferWindow::rowLine(int row) const {
  return {cell(row, gridwork::Code), cell(row, gridwork::Name), cell(row, gridwork::Batch),
          WholeValue(Val(cell(row, gridwork::Qty))), WholeValue(Val(cell(row, gridwork::Bon)))};
}

bool TransferWindow::saveDocument() {
  if (Text1->text().trimmed().isEmpty()) Text1->setText("General");
  if (ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question, "Accounts") != ui::Yes) return false;
  std::vector<Line> lines;
  std::vector<int> gridRows;
  for (int r = 0; r < DG1->rows(); ++r) {
    if (cell(r, gridwork::Name).isEmpty()) continue;
    lines.push_back(rowLine(r));
    gridRows.push_back(r);
  }
  try {
    const qint64 no = SaveTransfer(dir_, {Text1->text(), chosenType(), DocDate, Key}, lines, LoadedRefNo, owner());
    DocNo = no;
    Text4->setText(QString::number(no));
    // The edit state is dropped only after the save has succeeded. After a refusal or an error the
    // number, the old lines and the key remain, so the next press saves the same transfer again.
    OldLines.clear();
    LoadedRefNo.reset();
    return true;
  } catch (const Refused& e) {
    ui::MsgBox(e.refusal.text, ui::OkOnly | ui::Critical, e.refusal.title);
    // The cast turns a negative line into a huge one, so a refusal outside the collected lines
    // shows its message and leaves the cursor alone.
    if (size_t(e.line) < gridRows.size())
      moveToColumn(gridRows[size_t(e.line)], e.refusal.backToCode ? gridwork::Code : gridwork::Qty);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
  return false;
}

void TransferWindow::Print() {
  if (!IsSaved) {
    ui::MsgBox("The record is not saved. Can not print.", ui::OkOnly | ui::Critical, "Not Saved");
    return;
  }
  try {
    // The lines are fetched by number, while details, date and type are passed as the window shows
    // them.
    PrintTransfer(dir_, BoxCode(Text4->text(), CodeColumn::Number).value_or(0), Text1->text(), Text5->text(),
                  chosenType());
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}

// Reads the transfer twice: once for the header boxes and once as a query that fills the grid.
// TQty is computed in that query, so 10 plus bonus 2 shows 12.
void TransferWindow::ShowView(qint64 no) {
  Text3->setText(QString::number(no));
  Header h;
  const bool found = !LoadTransfer(dir_, no, &h).empty();
  Text2->setText(found ? dateText(h.dat) : QString());
  Label12->setText(found ? h.org : QString());
  if (Label11) Label11->setText(found ? h.typ : QString());
  FillGrid(db::Query::trusted("SELECT SNO, Code, Name, Batch, Qty, Bon, Qty + Bon AS TQty FROM " + LinesTable(dir_) +
                                  " WHERE RefNo = ? ORDER BY SNO",
                              {no}),
           dgv);
  int c = 1;
  for (int w : {800, 1200, 2500, 1200, 1200, 1200})
    if (c < dgv->cols()) dgv->setColWidth(c++, w);
}

void TransferWindow::PrintView() {
  try {
    PrintTransfer(dir_, BoxCode(Text3->text(), CodeColumn::Number).value_or(0), Label12->text(), Text2->text(),
                  Label11 ? Label11->text() : "");
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}

void TransferWindow::takeItem(int row, const QString& code, bool fromSearch) {
  QSqlQuery r = db::exec(db::Query("SELECT Code, Name, Batch FROM Stock WHERE Code = ?", {code}));
  // An unknown code leaves the row as it was.
  if (!r.next()) return;
  db::Transaction tx;
  setCellText(row, gridwork::Code, r.value(0).toString());
  setCellText(row, gridwork::Name, r.value(1).toString());
  // An item taken from the search keeps the batch already in the row. Otherwise the stock record's
  // batch is used, and on the way out a blank one becomes "0".
  if (!fromSearch) {
    QString batch = r.value(2).toString();
    if (dir_ == Direction::Out && batch.trimmed().isEmpty()) batch = "0";
    setCellText(row, gridwork::Batch, batch);
  }
  // Only blank figures are set to 0; a quantity or bonus already typed stays.
  for (int c : {gridwork::Qty, gridwork::Bon})
    if (cell(row, c).trimmed().isEmpty()) setCellText(row, c, "0");
  tx.commit();
}

bool TransferWindow::searchAnywhere(bool popup) const {
  // the out window's pop-up always lists names that begin with the text
  if (popup && dir_ == Direction::Out) return false;
  return Opt().ItemSearchAnywhere();
}

// A null character drops the key. Columns not named here, such as the serial and the name, take no
// typing, and the bonus of a transfer out is closed while StopBonusSale is set.
QChar TransferWindow::filterKey(int col, QChar typed) const {
  switch (col) {
    case gridwork::Code: return ValidKey(typed.unicode()) == "0" ? QChar() : typed;
    case gridwork::Qty: return DigitKey(typed.unicode()) ? typed : QChar();
    case gridwork::Batch: return typed;
    case gridwork::Bon: return dir_ == Direction::Out && Opt().StopBonusSale() ? QChar() : typed;
    default: return QChar();
  }
}

// Quantity gets only the quick test that needs no database. Bonus is where a line is finished, so
// the item, batch and stock tests run there, and passing them ends the line.
DataGridEntry::EnterResult TransferWindow::enterOnColumn(int row, int col) {
  if (col == gridwork::Qty) {
    if (auto r = CheckQty(rowLine(row))) {
      ui::MsgBox(r->text, ui::OkOnly | ui::Critical, r->title);
      return EnterResult::Stay;
    }
    return EnterResult::Next;
  }
  if (col != gridwork::Bon) return EnterResult::Next;
  const Line l = rowLine(row);
  std::optional<Refusal> r;
  try {
    // What the opened transfer already took is added back, or re-entering an unchanged line could
    // be refused for stock that this very transfer holds.
    r = CheckLine(dir_, l, givenBack(l.code), givenBack(l.code, &l.batch));
  } catch (const db::Error& e) {
    // A database error is treated as a refusal, so the cursor stays on the line instead of
    // finishing it unchecked.
    r = Refusal{e.message(), "Error"};
  }
  if (!r) return EnterResult::Finish;
  ui::MsgBox(r->text, ui::OkOnly | ui::Critical, r->title);
  if (r->backToCode) {
    setCellText(row, gridwork::Code, QString());
    moveToColumn(row, gridwork::Code);
  }
  return EnterResult::Stay;
}
