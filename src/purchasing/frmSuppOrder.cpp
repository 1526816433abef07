/*
 * Runs the entry window for orders to a supplier on top of DataGridEntry, which calls back into
 * the overrides here for header, keys, lines, loading and saving. Item lines are kept as work rows
 * under a kind and an owner: loading an order copies its stored lines there, and SaveOrder is
 * handed only the header and that owner. Rndt is the order's key; it is renewed when the header is
 * cleared, taken over from a loaded order and passed along with each save.
 */
#include "purchasing/frmSuppOrder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/Ledger.h"
#include "core/TextValues.h"
#include "documents/Posting.h"
#include "documents/ui/SupplierSearchPanel.h"
#include "platform/db/transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "purchasing/SupplierOrders.h"

using namespace gridwork;

namespace {

frmSuppOrder* g_open = nullptr;

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }
QString number(double v) { return PlainNumber(v); }

}  // namespace

// Static because the constructor passes the result to the base class before this object exists.
DataGridConfig frmSuppOrder::Config() {
  DataGridConfig c;
  // Assigns just the DocumentConfig part of c. It has to come first, since it would overwrite any
  // field of that part set before it.
  static_cast<DocumentConfig&>(c) = ConfigFor(documents::Describe(documents::Kind::SupplierOrder));
  c.objectName = "frmSuppOrder";
  c.caption = "Order to Supplier";
  c.section = "Order to Supplier";
  // an order saves whenever Save is enabled, a cleared one as its header
  c.alreadySaved = "";
  c.kind = suppliers::OrderWorkKind();
  c.columns = {SNO, Code, Name, Batch, TP, Qty, Bon, Stax, Disc, STP, Net, Crd, PQty, PCost};
  c.lockedColumns = {SNO, Net, Crd};
  c.twoDecimals = {TP, Stax, Disc, STP, Net, PCost};
  c.doubleTestColumn = Batch;
  c.afterPickColumn = TP;
  c.unknownCodeMovesOn = true;
  c.itemPanels = false;
  c.searchQtyWithBonus = true;
  c.enterBackToSearch = true;
  c.restoreButton = "Command8";
  c.totalCaption = "Total";
  c.deleteQuestion = "Are you sure to delete this item from the List?";
  c.restoreQuestion = "The current SuppOrder is not saved. Do you want to load unsaved SuppOrder?";
  return c;
}

frmSuppOrder::frmSuppOrder(QWidget* parent) : DataGridEntry(Config(), parent) {
  g_open = this;
  // Called from this constructor and not left to the base constructor, where virtual calls would
  // not yet reach the overrides here. The lines below need the widgets made in buildHeader, such
  // as Command6, so they must follow it.
  setUp();
  Command2->setText("&Save --F5");
  Command3->setText("&Print -- F4");
  Command4->setText("&Edit");
  Command5->setText("&Clear  -- F12");
  Command1->setText("E&xit");
  Command6->setEnabled(HasRight(SectOtherAccounts.Rpt));
  // the total keeps room for a large order's figure
  Label3->setMinimumWidth(160);
  Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  resize(1000, 620);
  // These buttons get the filter so that eventFilter can offer their key presses to documentKey
  // while one of them has the focus.
  for (QPushButton* b : {Command3, Command4, Command5}) b->installEventFilter(this);

  SupplierBoxes boxes;
  boxes.code = Text1;
  boxes.name = Text2;
  boxes.balance = Text3;
  boxes.balanceLabel = Label1;
  boxes.afterLookup = DG1;
  boxes.afterList = DG1;
  // Needs Text1, Text2, Text3 and Label1 to exist, hence its place after setUp(). Until here
  // suppliers_ is null, which eventFilter checks.
  suppliers_ = new SupplierSearchPanel(boxes, this);
  connect(Text1, &QLineEdit::returnPressed, suppliers_, &SupplierSearchPanel::LookUp);
  suppliers_->ListAllOn(Image3);

  QFont f("Arial");
  f.setBold(true);
  // Reaches only the boxes that exist at this moment, at any depth, so a line edit created later
  // would keep its own font.
  for (QLineEdit* box : findChildren<QLineEdit*>()) box->setFont(f);
}

frmSuppOrder::~frmSuppOrder() {
  if (g_open == this) g_open = nullptr;
}

frmSuppOrder* frmSuppOrder::current() { return g_open; }

// ---- header -----------------------------------------------------------------

void frmSuppOrder::buildHeader(QGridLayout* h) {
  // Text1, Text4, Text5 and Label6 exist before this method runs and are only placed here. The new
  // widgets take the same parent as Text1, so that they share one panel with it.
  QWidget* panel = Text1->parentWidget();
  Text2 = named::lineEdit(panel, "Text2");
  Text2->setReadOnly(true);
  Text3 = named::lineEdit(panel, "Text3");
  Text3->setReadOnly(true);
  Text7 = named::lineEdit(panel, "Text7");
  Text7->setMaxLength(6);
  AttachKeyFilter(Text7, KeyFilterKind::Valid);
  Label1 = named::label(panel, "Label1", "Prev. Balance");
  Label9 = named::label(panel, "Label9", QString());
  Label9->hide();
  Image3 = named::widget<QToolButton>(panel, "Image3");
  Image3->setText("...");
  Image3->setToolTip("Suppliers");
  Command7 = named::button(panel, "Command7", "Supplier Acc");
  Command6 = named::button(panel, "Command6", "Report");
  connect(Command7, &QPushButton::clicked, this, &frmSuppOrder::OpenSupplierAccounts);
  connect(Command6, &QPushButton::clicked, this, &frmSuppOrder::ShowStatement);

  h->addWidget(new QLabel("Supplier:", panel), 0, 0);
  h->addWidget(Text1, 0, 1);
  h->addWidget(Image3, 0, 2);
  h->addWidget(Text2, 0, 3, 1, 3);
  h->addWidget(new QLabel("Order No:", panel), 0, 6);
  h->addWidget(Text4, 0, 7);
  h->addWidget(Label6, 0, 8, 2, 1);
  h->addWidget(Label1, 1, 0);
  h->addWidget(Text3, 1, 1, 1, 2);
  auto* ref = new QHBoxLayout;
  ref->addWidget(new QLabel("Ref. No:", panel));
  ref->addWidget(Text7);
  ref->addStretch(1);
  h->addLayout(ref, 1, 3, 1, 2);
  h->addWidget(Command7, 1, 5);
  h->addWidget(new QLabel("Date:", panel), 1, 6);
  h->addWidget(Text5, 1, 7);
  h->addWidget(Command6, 2, 5);
  h->addWidget(Label9, 2, 0);
  h->setColumnStretch(3, 1);
  Text1->setMaximumWidth(110);
  Text7->setMaximumWidth(90);
}

// Keeps Rndt and the hidden Label9 equal. When the database fails, both become empty and the
// window stays usable.
void frmSuppOrder::newKey() {
  try {
    Rndt = GenRNDT(20, "SuppOM", "SuppAcc");
  } catch (const db::Error&) {
    Rndt.clear();
  }
  Label9->setText(Rndt);
}

void frmSuppOrder::clearHeader() {
  Text2->clear();
  Text3->setText("0");
  Text7->setText("0");
  Label1->setText("Prev. Balance");
  // A cleared window stands for another order, so it must not go on with the key of the one shown
  // before.
  newKey();
}

qint64 frmSuppOrder::nextDocNo() {
  try {
    return NewID("SuppOM", "CRD");
  } catch (const db::Error&) {
    // A database error gives number 0 here and does not reach the caller as an exception.
    return 0;
  }
}

QStringList frmSuppOrder::keyHints() const {
  return {"Save  = F5", "Save + Print = F4", "Print Only = F8", "Clear = F112"};
}

// A supplier box that holds no readable code counts as party 0.
qint64 frmSuppOrder::partyId() const { return BoxCode(Text1->text()).value_or(0); }

void frmSuppOrder::partyLookup() { suppliers_->LookUp(); }

bool frmSuppOrder::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the supplier box looks up the name for a code typed without Enter. The event is not
  // consumed and still goes on to the base filter.
  if (event->type() == QEvent::FocusOut && watched == Text1 && suppliers_) suppliers_->NameFromCode();
  if (event->type() == QEvent::KeyPress && (watched == Command3 || watched == Command4 || watched == Command5)) {
    auto* e = static_cast<QKeyEvent*>(event);
    // End is kept out of documentKey and takes the normal route through the base filter. Any other
    // key stops here only if documentKey handled it.
    if (e->key() != Qt::Key_End && documentKey(e)) return true;
  }
  return DataGridEntry::eventFilter(watched, event);
}

// ---- lines ------------------------------------------------------------------

void frmSuppOrder::takeItem(int row, const QString& code, bool fromSearch) {
  // The values are later read by position, 0 to 8, so the order of this column list must match the
  // indexes below.
  QSqlQuery r = db::exec(
      db::Query("SELECT Code, Name, Batch, TP, Stax, STP, Cost, Qty, Bonus FROM Stock WHERE Code = ?", {code}));
  // An unknown code leaves the row as it was, because no cell has been written yet.
  if (!r.next()) return;
  const double qty = r.value(7).toDouble(), bonus = r.value(8).toDouble();
  // All cells of the item are written under one transaction, and the commit comes only after the
  // last of them.
  db::Transaction tx;
  setCellText(row, Code, r.value(0).toString());
  setCellText(row, Name, r.value(1).toString());
  // the search list's quantity holds the bonus; the code's lookup takes the
  // quantity alone, and the item's batch
  if (!fromSearch) setCellText(row, Batch, r.value(2).toString());
  setCellText(row, TP, number(r.value(3).toDouble()));
  setCellText(row, Stax, number(r.value(4).toDouble()));
  setCellText(row, STP, number(r.value(5).toDouble()));
  setCellText(row, PCost, number(r.value(6).toDouble()));
  // With 50 in stock and 5 as bonus, a pick from the search list gives 55 and a typed code gives
  // 50.
  setCellText(row, PQty, number(fromSearch ? qty + bonus : qty));
  tx.commit();
}

// Returns the typed character when the column accepts it and a null QChar when it does not.
QChar frmSuppOrder::filterKey(int col, QChar typed) const {
  const int code = typed.unicode();
  switch (col) {
    // ValidKey answers with text, and "0" is its sign for a refused key.
    case Code: return ValidKey(code) == "0" ? QChar() : typed;
    case TP: case Stax: case Disc: case STP: return DecimalKey(code) ? typed : QChar();
    case Qty: case Bon: return DigitKey(code) ? typed : QChar();
    case Name: case Batch: case PQty: case PCost: return typed;
    // What remains is SNO, Net and Crd, the same three columns that Config() locks.
    default: return QChar();
  }
}

DataGridEntry::EnterResult frmSuppOrder::enterOnColumn(int row, int col) {
  switch (col) {
    case TP:
      // A price that reads as zero, an empty cell included, keeps the entry on this cell after the
      // message.
      if (Val(cell(row, TP)) == 0) {
        ui::MsgBox("Enter Trade Price please", ui::OkOnly | ui::Critical, "TP");
        return EnterResult::Stay;
      }
      return EnterResult::Next;
    case Qty:
      if (Val(cell(row, Qty)) == 0) {
        ui::MsgBox("Enter Quantity please", ui::OkOnly | ui::Critical, "Qty");
        return EnterResult::Stay;
      }
      return EnterResult::Next;
    case Bon:
    case Disc:
      // An empty or unreadable bonus or discount becomes a plain "0", as both may be left out,
      // unlike price and quantity.
      if (Val(cell(row, col)) == 0) setCellText(row, col, "0");
      // Disc is the last cell of a line to be entered, so Enter finishes the line there, while Bon
      // passes on to the next column.
      return col == Disc ? EnterResult::Finish : EnterResult::Next;
    default:
      return EnterResult::Next;
  }
}

// ---- open, save, print ------------------------------------------------------

std::optional<int> frmSuppOrder::loadDocument(qint64 no) {
  // The order is read in full before any box changes, so a number that is not found returns
  // nullopt with the window untouched.
  const std::optional<suppliers::StoredOrder> o = suppliers::LoadOrder(no);
  if (!o) return std::nullopt;
  Text1->setText(QString::number(o->sid));
  Text2->setText(o->supplierName);
  // an older order without a key is given one by its next save
  if (o->rndt.isEmpty())
    newKey();
  else {
    Rndt = o->rndt;
    Label9->setText(Rndt);
  }
  // An order stored without a valid date keeps the DocDate already set, and Text5 shows whichever
  // of the two applies.
  if (o->dat.isValid()) DocDate = o->dat;
  Text5->setText(dateText(DocDate));
  Text7->setText(o->refNo);
  // Puts the stored lines into the work rows of this window's kind and owner, the same pair that
  // saveDocument later saves from. The caller gets their count.
  gridwork::LoadLines(config().kind, owner(), o->lines);
  return int(o->lines.size());
}

bool frmSuppOrder::saveDocument() {
  // The supplier is checked before the question is asked; a failed check or any answer but Yes
  // returns false with nothing written.
  const std::optional<qint64> supplier = CheckedSupplier(Text1);
  if (!supplier) return false;
  const qint64 sid = *supplier;
  if (ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question, "Accounts") != ui::Yes) return false;
  suppliers::OrderHeader h;
  // Left unset for a new order, so its presence tells SaveOrder that an existing number is being
  // edited.
  if (IsEditing) h.editing = DocNo;
  h.rndt = Rndt;
  h.dat = DocDate;
  h.sid = sid;
  h.refNo = Text7->text();
  try {
    // The number comes from the save itself and replaces the one shown. After either exception the
    // boxes below keep their values and the caller gets false.
    DocNo = suppliers::SaveOrder(h, owner());
  } catch (const documents::Refused& e) {
    ui::MsgBox(e.refusal.text, ui::OkOnly | ui::Critical, e.refusal.title);
    return false;
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return false;
  }
  Text4->setText(QString::number(DocNo));
  // Read again from the Supplier table after the save, so the box shows the stored balance and not
  // the one from the earlier lookup.
  Text3->setText(ValText(GetValue("Supplier", "Balance", db::Query("SID = ?", {sid}))));
  Label1->setText("New Balance");
  // after the family has given the grid the focus
  QTimer::singleShot(0, Command3, [b = Command3] { b->setFocus(); });
  return true;
}

void frmSuppOrder::Print() {
  try {
    // Prints the number standing in Text4, not DocNo; text that is no number is passed as 0.
    suppliers::PrintOrder(BoxCode(Text4->text(), CodeColumn::Number).value_or(0),
                          Text1->text() + " / " + Text2->text(), Text4->text(),
                          Text5->text());
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::OkOnly | ui::Critical, "Error");
  }
}

void frmSuppOrder::ShowStatement() { ShowSupplierStatement(Text1, Text2); }

// The leading :: picks the free function. Without it the method would call itself without end.
void frmSuppOrder::OpenSupplierAccounts() { ::OpenSupplierAccounts(); }
