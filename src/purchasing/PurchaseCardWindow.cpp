/*
 * Runs a purchase card from the supplier header through its lines to save, load and print. Taking
 * an item fills the boxes and sets PrevStockCost and PrevStockQty; lineChecks then works out
 * LineUnitCost and tests the sale price against cost, and extraCells writes these figures into the
 * grid, so they must run in that order. saveCard reads the lines back out of the grid for
 * purchasing::SavePurchase, while loadCard and importChosen place stored rows into it. The oldest
 * line stands in the lowest grid row, which is why the loops over stored rows count downwards.
 * Unsaved lines are also kept in TempPurch under the owner's uid and compN.
 */
#include "purchasing/PurchaseCardWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/KeyFilters.h"
#include "core/Options.h"
#include "core/Rounding.h"
#include "core/TextValues.h"
#include "documents/Money.h"
#include "documents/ui/SupplierSearchPanel.h"
#include "platform/db/transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "purchasing/PurchaseSave.h"
#include "purchasing/SupplierOrders.h"
#include "purchasing/rptPurch.h"
#include "platform/numbers.h"

namespace {
constexpr int kFirstRows = 16;  // the heading row and 15 line rows
}  // namespace

namespace {
// A purchase card has no "already saved" refusal: its save does nothing
// without lines, and the Save button is off once it is saved.
EntryFrameConfig withoutSavedRefusal(EntryFrameConfig cfg) {
  cfg.alreadySaved = "";
  return cfg;
}
}  // namespace

// Only keeps the rules. buildHeader reads layout_, so it can run only once this constructor has
// set it.
PurchaseCardWindow::PurchaseCardWindow(EntryFrameConfig cfg, PurchaseLayout layout, QWidget* parent)
    : EntryFrame(withoutSavedRefusal(std::move(cfg)), parent), layout_(layout) {}

// ---- header -----------------------------------------------------------------

void PurchaseCardWindow::buildHeader(QGridLayout* h) {
  // Text1 must exist by now: its parent becomes the parent of the controls made here.
  QWidget* panel = Text1->parentWidget();
  Text2 = named::lineEdit(panel, "Text2");
  Text10 = named::lineEdit(panel, "Text10");
  Text3 = named::lineEdit(panel, "Text3");
  Text3->setReadOnly(true);
  Text7 = named::lineEdit(panel, "Text7");
  Text8 = named::lineEdit(panel, "Text8");
  AttachKeyFilter(Text8, KeyFilterKind::Digit);
  Text9 = named::lineEdit(panel, "Text9");
  AttachKeyFilter(Text9, KeyFilterKind::Valid);
  Label1_1 = named::label(panel, "Label1(1)", "Prev Balance:");
  Image3 = named::widget<QToolButton>(panel, "Image3");
  Image3->setText("...");
  Image3->setToolTip("All suppliers");
  Command7 = named::button(panel, "Command7", "A");
  Command6 = named::button(panel, "Command6", "R");
  // Both radio buttons are children of this box, so Qt makes them exclude each other, and watching
  // Option1 alone is enough to learn of either choice.
  auto* term = new QGroupBox(layout_.termCaption, panel);
  term->setObjectName("Frame7");
  auto* termRow = new QHBoxLayout(term);
  Option1 = named::radio(term, "Option1", "On Cash", true);
  Option2 = named::radio(term, "Option2", "On Debit");
  termRow->addWidget(Option1);
  termRow->addWidget(Option2);

  QGridLayout* f = headerFrame(h);
  PlaceSupplierHeader(f, {Text1, Text2, Text10, Text3, Text4, Text5, Label1_1, Label6, Image3, Command7, Command6, term,
                          advanceTaxFrame(panel)});
  const auto label = [panel](const char* name, const char* text) { return named::label(panel, name, text); };
  f->addWidget(label("Label1(5)", "Transport Info:"), 2, 0);
  f->addWidget(Text7, 2, 1, 1, 2);
  f->addWidget(label("Label1(6)", "Builty No:"), 2, 3);
  f->addWidget(Text8, 2, 4);
  f->addWidget(label("Label1(7)", "Purch #:"), 2, 5);
  f->addWidget(Text9, 2, 6, 1, 2);

  suppliers_ = new SupplierSearchPanel({Text1, Text2, Text10, Text3, Label1_1, Text8, nullptr}, panel);
  suppliers_->ListAllOn(Image3);

  for (QLineEdit* e : {Text1, Text8, Text9}) e->installEventFilter(this);
  connect(Command6, &QPushButton::clicked, this, [this] { ShowStatement(); });
  connect(Command7, &QPushButton::clicked, this, [this] { OpenSupplierAccounts(); });
  // Stores 0 for cash and 1 for debit, which openingDefaults reads at the next opening. The error
  // is caught here because an exception must not leave a Qt slot.
  connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
    try {
      InfoSet(InfoCell::PurchPayMode, on ? 0 : 1);
    } catch (const db::Error& e) {
      ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    }
  });
  // A box left blank, or holding only spaces, turns to 0 when its editing ends. The box itself is
  // the connection's context, so the handler goes when the box does.
  for (QLineEdit* e : {Text8, Text9})
    connect(e, &QLineEdit::editingFinished, e, [e] {
      if (e->text().trimmed().isEmpty()) e->setText("0");
    });
}

void PurchaseCardWindow::clearHeader() {
  for (QLineEdit* e : {Text2, Text7, Text8, Text9, Text10}) e->clear();
  Text3->setText("0");
  // saveCard changes this caption to "New Balance", so a cleared card has to set it back.
  Label1_1->setText("Prev. Balance");
  suppliers_->hide();
  Command6->setEnabled(HasRight(SectOtherAccounts.Rpt));
}

qint64 PurchaseCardWindow::nextDocNo() {
  try {
    return NewID("PurchM", "CRD");
  } catch (const db::Error&) {
    return 0;  // the window still clears; the number box stays without a card
  }
}

void PurchaseCardWindow::openingDefaults() {
  // Uses suppliers_ and the line boxes, so buildHeader and the line strip must have been built
  // before.
  suppliers_->setFocusAfterList(box("txtCode"));
  LbSec->installEventFilter(this);
  // textEdited fires only for the user's typing; the setText calls that fill the discount from an
  // item do not set off this preview.
  connect(box("txtDisc"), &QLineEdit::textEdited, this, [this] { showDiscountedNet(); });

  try {
    InfoSetDefault(InfoCell::PurchPayMode, 0);
  } catch (const db::Error&) {
  }
  // 0 is cash, as the Option1 handler stores it; any other value selects On Debit.
  const bool cash = InfoNum(InfoCell::PurchPayMode) == 0;
  (cash ? Option1 : Option2)->setChecked(true);
  Check3->setChecked(qint64(InfoNum(InfoCell::ApplyAdvTaxDefault)) == 1);
  CalcAdvTax();
  // Costs never set are taken as the trade price, so that averages and
  // profits have something to start from.
  try {
    // The three repairs are committed together. A database error is passed over without a message,
    // and the window opens all the same.
    db::Transaction tx;
    db::exec({"UPDATE Stock SET Cost = TP WHERE Cost <= 0"});
    db::exec({"UPDATE Purchase SET Cost = TP WHERE Cost <= 0"});
    // Has to follow the Cost repair of the same table: a row with TP 50, Cost 0 and PCost 0 first
    // gets Cost 50 and from it PCost 50. In the other order its PCost would stay 0. Rows with a
    // NULL cost match none of these conditions.
    db::exec({"UPDATE Purchase SET PCost = Cost WHERE PCost <= 0"});
    tx.commit();
  } catch (const db::Error&) {
  }
}

void PurchaseCardWindow::showDiscountedNet() {
  // Sales tax is added per unit after the discount: TP 100, Disc 10, S.Tax 2 and Qty 5 give (90 +
  // 2) x 5 = 460. The bonus plays no part here; lineChecks later overwrites the box with the net
  // that takes it into account.
  box("txtNet")->setText(Amount(((1 - Val(box("txtDisc")->text()) / 100) * Val(box("txtTP")->text()) +
                                 Val(box("txtStax")->text())) *
                                Val(box("txtQty")->text())));
}

void PurchaseCardWindow::widenNet() {
  // Takes effect from 17 rows on, that is the heading and 16 lines. It does not narrow the column
  // again when lines go.
  if (MSF->rows() > kFirstRows) MSF->setColWidth(gridColumn("Net Amount"), 1500);
}

// ---- supplier ---------------------------------------------------------------

void PurchaseCardWindow::ShowStatement() { ShowSupplierStatement(Text1, Text2); }

// The leading :: calls the free function; without it the method would call itself without end.
void PurchaseCardWindow::OpenSupplierAccounts() { ::OpenSupplierAccounts(); }

// ---- the item ---------------------------------------------------------------

void PurchaseCardWindow::takeFound(const items::Item& it) {
  // The hook has to run before the boxes are filled, as the layouts are promised.
  itemKnown(it.code);
  box("txtName")->setText(it.name);
  box("txtCode")->setText(it.code);
  box("txtRetail")->setText(Amount(it.retail));
  box("txtCdisc")->setText(Cents(it.cdisc));
  box("txtTP")->setText(Amount(it.tp));
  box("txtStax")->setText(Cents(it.stax));
  box("txtSTP")->setText(Amount(it.stp));
  box("txtDisc")->setText(Cents(it.disc.toDouble()));
  Label8->setText("Retail : " + Cents(it.retail));
  Label11->setText("Pack : " + QString::number(it.pack));
  // A line being edited keeps the previous cost and stock recorded in its row. Taking the item's
  // present figures instead would change what the line is averaged against.
  if (LineEditMode) {
    takeLineState(LineEditRow);
  } else {
    PrevStockCost = Val(Amount(it.cost));
    PrevStockQty = double(it.qty);
  }
  box("txtBatch")->setText(it.batch.isEmpty() ? QString("0") : it.batch);
  afterItem();
}

bool PurchaseCardWindow::takeListed(int r) {
  const QString code = DGp2->text(r, DGp2->column("Code"));
  // The test is left out while a line is edited, because that line's own item already stands in
  // the grid.
  if (Opt().AlertDuplicatePurchItem() && !LineEditMode && ItemInGrid(code)) {
    ui::MsgBox("This Item is already entered.", ui::OkOnly | ui::Critical, "Double");
    DGp2->setFocus();
    return false;
  }
  // The item is read again because the list may lack some columns; its figures are then the
  // fallback for listedNumber.
  const items::Item it = items::Find(code);
  itemKnown(code);
  box("txtCode")->setText(code);
  box("txtName")->setText(DGp2->text(r, DGp2->column("Name")));
  // After F7 the list has no CDisc and TP: those come from the item.
  box("txtRetail")->setText(Amount(listedNumber(r, "Retail", it.retail)));
  box("txtCdisc")->setText(Cents(listedNumber(r, "CDisc", it.cdisc)));
  box("txtTP")->setText(Amount(listedNumber(r, "TP", it.tp)));
  box("txtStax")->setText(Cents(listedNumber(r, "Stax", it.stax)));
  box("txtSTP")->setText(Amount(listedNumber(r, "STP", it.stp)));
  box("txtDisc")->setText(Cents(it.disc.toDouble()));
  if (LineEditMode) {
    takeLineState(LineEditRow);
  } else {
    PrevStockCost = listedNumber(r, "Cost", it.cost);
    PrevStockQty = listedNumber(r, "Qty", double(it.qty + it.bonus));
  }
  // The index is negative when the list has no Batch column, and the item's own batch is used
  // then.
  const int b = DGp2->column("Batch");
  box("txtBatch")->setText(b < 0 ? it.batch : DGp2->text(r, b));
  Text6->clear();
  hideItemPanel();
  afterItem();
  return true;
}

// ---- the line ---------------------------------------------------------------

bool PurchaseCardWindow::enterBox(QLineEdit* b) {
  // The discount box gets the focus only if QuantityGiven() holds, but true is returned either
  // way. Every other box gets false.
  if (b == box("txtBonus")) {
    if (QuantityGiven()) focusBox("txtDisc");
    return true;
  }
  return false;
}

bool PurchaseCardWindow::lineChecks() {
  const double tp = Val(box("txtTP")->text()), disc = Val(box("txtDisc")->text());
  const double qty = Val(box("txtQty")->text()), bon = Val(box("txtBonus")->text());
  const double stax = Val(box("txtStax")->text()), stp = Val(box("txtSTP")->text());
  const double u = money::PurchaseUnitCost(tp, disc, qty, bon);
  // A new card is always checked against the cost averaged with the stock found before it. A
  // loaded card is checked that way only if its layout asks for it, otherwise against the line's
  // own unit cost.
  const bool average = !EditMode || layout_.averagesLoadedCards;
  const double c = average ? money::AveragedCost(u, qty, PrevStockCost, PrevStockQty) : u;
  // An equal price is refused too: with a cost of 90, an STP of 90 fails and 90.50 passes. Both
  // sides go through CleanFigure so that they are compared in the same form.
  if (CleanFigure(stp) <= CleanFigure(c)) {
    ui::MsgBox("Sale TP should not be less than Cost Price", ui::OkOnly | ui::Critical);
    focusBox("txtSTP");
    return false;
  }
  // Set only once the line has passed, for extraCells to write. It is the line's own unit cost,
  // not the averaged figure used in the check.
  LineUnitCost = u;
  box("txtNet")->setText(PlainNumber(money::PurchaseLineNet(tp, disc, qty, bon, stax)));
  return true;
}

void PurchaseCardWindow::extraCells(int row, bool newLine) {
  // The discounted trade price: TP 200 with Disc 5 gives 190. It stands in for a previous cost or
  // unit cost not above 0, on new lines of layouts that ask for it. SavePurchase uses the same
  // formula for costs that still reach it at 0 or below.
  const double floor = Val(box("txtTP")->text()) * (1 - Val(box("txtDisc")->text()) / 100);
  setCell(row, "PQty", PlainNumber(PrevStockQty));
  setCell(row, "CRD", Text4->text());
  const bool floored = newLine && layout_.floorsNewLineCosts;
  setCell(row, "PCost", Amount(floored && PrevStockCost <= 0 ? floor : PrevStockCost));
  setCell(row, layout_.costCaption, Amount(floored && LineUnitCost <= 0 ? floor : LineUnitCost));
}

void PurchaseCardWindow::extraWork(QStringList& columns, QVariantList& values, bool lineEdit) {
  // The blanks are filled before the values below are read, so an edited line never stores an
  // empty transport text.
  if (Text7->text().trimmed().isEmpty()) Text7->setText("0");
  if (Text8->text().trimmed().isEmpty()) Text8->setText("0");
  if (Text9->text().trimmed().isEmpty()) Text9->setText("...");
  // Columns and values are paired by position, so each name added here needs its value at the same
  // place.
  columns << "Cost" << "PCost" << "PQty";
  values << 0 << PrevStockCost << PrevStockQty;
  // An edited line writes these header fields into its own work row; stampWork sets the same ones
  // on all the owner's rows at once.
  if (lineEdit) {
    columns << "CRD" << "BLT" << "TRP" << "Dat";
    values << cardNumber() << BoxCode(Text8->text()).value_or(0) << Text7->text().trimmed() << DocDate;
  }
}

// Updates rows that already exist, so it must run after the lines were inserted. Numbers that
// BoxCode cannot read are stored as 0. restoreHeader finds the supplier again through the SID
// written here.
void PurchaseCardWindow::stampWork() {
  db::exec({"UPDATE TempPurch SET SID = ?, CRD = ?, BLT = ?, PRCH = ?, TRP = ?, Dat = ? WHERE UID = ? AND compN = ?",
            {BoxCode(Text1->text()).value_or(0), cardNumber(), BoxCode(Text8->text()).value_or(0), Text9->text(),
             Text7->text().trimmed(), DocDate, owner().uid, owner().compN}});
}

// The number box's card number; 0 for a number the series cannot hold.
qint64 PurchaseCardWindow::cardNumber() const { return BoxCode(Text4->text(), CodeColumn::Number).value_or(0); }

// Reads back the two cells that extraCells wrote, so that lineChecks averages an edited line
// against the stock found when it was entered.
void PurchaseCardWindow::takeLineState(int row) {
  PrevStockCost = Val(cell(row, "PCost"));
  PrevStockQty = Val(cell(row, "PQty"));
}

// ---- restore and orders -----------------------------------------------------

void PurchaseCardWindow::restoreHeader() {
  // stampWork puts the same supplier on each of the owner's rows, so the first one is enough.
  // Without rows the code becomes 0.
  QSqlQuery q = db::exec({"SELECT SID FROM TempPurch WHERE UID = ? AND compN = ? ORDER BY sno LIMIT 1",
                          {owner().uid, owner().compN}});
  Text1->setText(q.next() ? QString::number(q.value(0).toLongLong()) : QString("0"));
  suppliers_->LookUp();
  LastCardNo = cardNumber();
}

// Restored lines take the number now standing in the number box.
void PurchaseCardWindow::restoredCells(int row) { setCell(row, "CRD", Text4->text()); }

void PurchaseCardWindow::fillImportList(QListWidget* list) {
  try {
    QSqlQuery q = db::exec(suppliers::NewestOrdersQuery());
    while (q.next()) {
      // importChosen gets the order number back out of this text through ItemId, so the leading
      // number and the gap after it must not be changed on their own. Passing the list to the
      // constructor adds the item to it and makes the list its owner.
      auto* item = new QListWidgetItem(q.value(0).toString() + QString(6, ' ') + q.value(1).toString().trimmed() +
                                           QString(4, ' ') + q.value(2).toString().trimmed(),
                                       list);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // Needed besides the flag: Qt draws no check box for an item that has no check state.
      item->setCheckState(Qt::Unchecked);
    }
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
}

void PurchaseCardWindow::importChosen(const QStringList& ticked) {
  if (ticked.isEmpty()) {
    ui::MsgBox("No Order is selected", ui::OkOnly | ui::Information, "Order No.");
    return;
  }
  QVariantList orders;
  QStringList marks;
  for (const QString& t : ticked) {
    orders << ItemId(t).toLongLong();
    // One placeholder for each order, so two ticked orders give "?, ?" and the numbers themselves
    // are bound as values.
    marks << "?";
  }
  // The order of these columns must match the order in which r.values is filled below, including
  // the expiry in fourth place for layouts that have one.
  linework::Table t{"TempPurch", {"code", "Name", "Batch"}};
  if (layout_.expiry) t.columns << "ExpDate";
  t.columns << QStringList{"Retail", "Cdisc", "TP", "Qty", "Bon", "Stax", "Disc", "STP", "Net", "PQty", "PCost", "Cost"};
  std::vector<linework::Row> rows;
  std::vector<double> orderCosts;
  try {
    db::Transaction tx;
    // The pull replaces the owner's work lines rather than adding to them. Clearing, inserting and
    // stamping share one transaction, and the grid is touched only after the commit.
    linework::Clear(t, owner());
    QSqlQuery q = db::exec(db::Query::trusted(
        "SELECT o.Code, o.Name, o.Batch, s.Retail, s.Cdisc, o.TP, o.Qty, o.Bon, o.Stax, o.Disc, o.STP, o.Net, "
        "s.Qty, o.PCost, o.Cost FROM SuppOrder o LEFT JOIN Stock s ON s.Code = o.Code WHERE o.CRD IN (" +
            marks.join(", ") + ") ORDER BY o.CRD, o.SNO",
        orders));
    qint64 sno = 0;
    while (q.next()) {
      linework::Row r;
      r.sno = ++sno;
      r.values = {q.value(0), q.value(1), q.value(2)};
      if (layout_.expiry) r.values << orderExpiry();
      // Retail, Cdisc and the stock quantity come from Stock through a LEFT JOIN and are NULL for
      // an item no longer there; the conversions turn that into 0. The stock quantity of today,
      // value 12, becomes the line's PQty.
      r.values << q.value(3).toDouble() << q.value(4).toDouble() << q.value(5) << q.value(6) << q.value(7)
               << q.value(8) << q.value(9) << q.value(10) << q.value(11) << q.value(12).toLongLong() << q.value(13)
               << q.value(14);
      orderCosts.push_back(q.value(14).toDouble());
      linework::Insert(t, owner(), r.sno, r.values);
      rows.push_back(r);
    }
    // Comes after the inserts because it updates only rows that are there.
    stampWork();
    tx.commit();
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return;
  }
  PlaceRows(rows, t);
  const int n = int(rows.size());
  for (int k = 0; k < n; ++k) {
    // The first order line stands lowest: with three lines, k = 0 writes row 3 and k = 2 writes
    // row 1. The order's Cost goes in as the previous cost, and the unit cost cell is emptied.
    setCell(n - k, "PCost", Amount(orderCosts[size_t(k)]));
    setCell(n - k, layout_.costCaption, QString());
  }
  widenNet();
  SavedState = false;
  CalcTotals();
  List2->clear();
  Frame8->hide();
}

// ---- save -------------------------------------------------------------------

bool PurchaseCardWindow::saveCard() {
  // Returns without a message, so an empty card changes nothing.
  if (LineCount < 1) return false;
  const std::optional<qint64> supplier = CheckedSupplier(Text1);
  if (!supplier) return false;
  const qint64 sid = *supplier;
  if (ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question, "Accounts") != ui::Yes) return false;

  purchasing::PurchaseCard card;
  card.kind = layout_.kind;
  // Set only for a loaded card. Left unset, it makes SavePurchase store the card's date and
  // average each item's cost with the stock found before.
  if (EditMode) card.editing = cardNumber();
  card.rndt = Rndt;
  card.dat = DocDate;
  card.sid = sid;
  card.supplierText = Text2->text();
  card.refNo = Text9->text();
  card.transport = Text7->text().trimmed();
  card.builty = Text8->text();
  card.advanceTax = Check3->isChecked();
  // Filer and rate are passed in any case; SavePurchase stores both as 0 unless advance tax is
  // ticked.
  card.filer = Option3->isChecked();
  card.rate = money::AdvanceTaxRate(card.filer);
  card.advTax = Val(Text18->text());
  card.grandTotal = Val(Text19->text());
  // Decides the side of the ledger post: SavePurchase puts the rounded grand total under credit
  // for cash and under debit otherwise.
  card.onCash = Option1->isChecked();
  card.decimals = Opt().DecLen();
  card.uid = owner().uid;
  card.compN = owner().compN;
  // the grid's lines, oldest (lowest) first
  for (int r = MSF->rows() - 1; r >= 1; --r) {
    // Rows with an empty first cell hold no line and are left out.
    if (MSF->textMatrix(r, 0).trimmed().isEmpty()) continue;
    purchasing::PurchaseLine l;
    l.code = cell(r, "Code");
    l.name = cell(r, "Item Name");
    l.batch = cell(r, "Batch");
    if (layout_.expiry) l.expiry = lineExpiry(r);
    l.retail = Val(cell(r, "Retail"));
    l.cdisc = Val(cell(r, "CDisc"));
    l.tp = Val(cell(r, "TP"));
    l.disc = Val(cell(r, "Disc"));
    l.stax = Val(cell(r, "S.Tax"));
    l.stp = Val(cell(r, "STP"));
    l.net = Val(cell(r, "Net Amount"));
    // The cast drops any fraction, so 12.7 would be saved as 12. The bonus is cut the same way.
    l.qty = qint64(Val(cell(r, "Qty")));
    l.bon = qint64(Val(cell(r, "Bonus")));
    l.cost = Val(cell(r, layout_.costCaption));
    l.pqty = Val(cell(r, "PQty"));
    l.pcost = Val(cell(r, "PCost"));
    card.lines.push_back(l);
  }
  qint64 number = 0;
  try {
    // Returns only after the commit. On a refusal or a database error the method leaves the grid
    // and boxes as they are, so the user can correct the card and save again.
    number = purchasing::SavePurchase(card);
  } catch (const documents::Refused& e) {
    ui::MsgBox(e.refusal.text, ui::OkOnly | ui::Critical, e.refusal.title);
    return false;
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return false;
  }
  // The number the save returned replaces the one shown until now.
  Text4->setText(QString::number(number));
  DocNo = number;
  LastCardNo = number;
  Label3->setText(FixedFigure(Val(Label3->text()), 0) + ".00");
  MSEdt->clear();
  MSEdt->setRows(1);
  // Read after the save, so the balance takes in this card; the caption changes with it.
  Text3->setText(PlainFigure(ValNum(GetValue("Supplier", "Balance", db::Query("SID = ?", {sid})))));
  Label1_1->setText("New Balance");
  Command3->setFocus();
  return true;
}

// ---- load and print ---------------------------------------------------------

void PurchaseCardWindow::Text4_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  // EditMode tells afterwards whether a stored card was opened.
  OpenNumber();
  if (!EditMode) {
    ClearAll();  // no such card
    return;
  }
  focusBox("txtCode");
}

// Takes the same path as a typed number, so a number without a card clears the window.
void PurchaseCardWindow::OpenCard(qint64 crd) {
  Text4->setReadOnly(false);
  Text4->setText(QString::number(crd));
  Text4_KeyPress(13);
}

std::optional<int> PurchaseCardWindow::loadCard(qint64 no) {
  std::optional<purchasing::LoadedPurchase> c;
  try {
    // LoadPurchase also refills the owner's TempPurch rows with the card's lines, so loading
    // replaces unsaved work there. A failure and a missing card both end in nullopt, but only the
    // failure shows a message.
    c = purchasing::LoadPurchase(no, owner());
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return std::nullopt;
  }
  if (!c) return std::nullopt;
  // The code must be in Text1 before LookUp, which works from it.
  Text1->setText(QString::number(c->sid));
  suppliers_->LookUp();
  Text8->setText(c->builty);
  Text9->setText(c->refNo);
  Text7->setText(c->transport);
  Rndt = c->rndt;
  Label9->setText(Rndt);
  DocDate = c->dat;
  Text5->setText(QLocale::c().toString(DocDate, QStringLiteral("dd-MMM-yyyy")));
  Check3->setChecked(c->advanceTax);
  (c->filer ? Option3 : Option4)->setChecked(true);

  const linework::Table t = purchasing::PurchaseLineTable();
  PlaceRows(c->lines, t);
  // Found by name, so the column order may change in PurchaseLineTable. The grid's caption for the
  // same figure comes from the layout and can differ from "Cost", so the loop below fills that
  // column itself.
  const int cost = int(t.columns.indexOf("Cost"));
  const int count = int(c->lines.size());
  for (int k = 0; k < count; ++k)
    setCell(count - k, layout_.costCaption, Amount(c->lines[size_t(k)].values.value(cost).toDouble()));
  // The hook works on lines already in the grid, so it has to follow PlaceRows.
  loadedLines(*c);
  widenNet();
  // Both stay 0 when LoadPurchase found no ledger row for the card.
  LedgerEntry = c->ledgerEntry;
  LedgerSNO = c->ledgerSno;
  CalcTotals();
  return count;
}

void PurchaseCardWindow::Print() {
  // Carries the header and totals as the boxes show them, but no lines; the card number is what
  // identifies them.
  purchasing::PurchasePrint p;
  p.crd = cardNumber();
  p.supplier = Text1->text().trimmed() + " / " + Text2->text();
  p.date = DocDate;
  p.builty = Text8->text();
  p.refNo = Text9->text();
  p.advTax = Val(Text18->text());
  p.grandTotal = Val(Text19->text());
  try {
    purchasing::PrintPurchase(p);
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  } catch (const report::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
}

// ---- keys -------------------------------------------------------------------

bool PurchaseCardWindow::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the event here; whatever is not handled goes on to EntryFrame at the end.
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (watched == Text4 && enter) {
      Text4_KeyPress(13);
      return true;
    }
    if (watched == Text1) {
      if (enter) {
        suppliers_->LookUp();
        return true;
      }
      // End in the supplier code presses Command4. The key is used up even when the button is off,
      // so it does not move the cursor.
      if (e->key() == Qt::Key_End) {
        if (Command4->isEnabled()) Command4->click();
        return true;
      }
    } else if (watched == Text8 && enter) {
      Text9->setFocus();
      return true;
    } else if (watched == Text9 && enter) {
      focusBox("txtCode");
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonPress && watched == LbSec) {
    // the card number last saved or taken over by Restore Unsaved
    ui::MsgBox(QString::number(LastCardNo));
    return true;
  } else if (event->type() == QEvent::FocusOut && watched == Text1) {
    // Does not return, since the line edit must still receive its own focus-out event.
    suppliers_->NameFromCode();
  }
  return EntryFrame::eventFilter(watched, event);
}
