#include "purchasing/frmPurch.h"

#include <QButtonGroup>
#include <QDateEdit>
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

#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/KeyFilters.h"
#include "core/Options.h"
#include "core/Rounding.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/Money.h"
#include "documents/PartyDetail.h"
#include "documents/ui/SupplierSearchPanel.h"
#include "purchasing/PurchaseSave.h"
#include "purchasing/rptPurch.h"
#include "purchasing/SupplierOrders.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"

namespace {

frmPurch* g_open = nullptr;

QString monthText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("MMM-yyyy")); }
QDate defaultExpiry() { return Clock::today().addMonths(36); }

}  // namespace

EntryFrameConfig frmPurch::Config() {
  EntryFrameConfig c;
  static_cast<DocumentConfig&>(c) = ConfigFor(documents::Describe(documents::Kind::Purchase));
  c.objectName = "frmPurch";
  c.caption = "Purchase Section";
  c.section = "PURCHASE";
  c.kind = documents::Describe(documents::Kind::Purchase);
  c.editRight = SectPurchStock.Edt;
  using F = StripField;
  c.fields = {{"txtSno", "sno", "S.No", F::Whole},
              {"txtCode", "code", "Code"},
              {"txtName", "Name", "Item Name", F::Text, true},
              {"txtBatch", "Batch", "Batch"},
              {"txtExpDate", "ExpDate", "ExpDate", F::Text, true},
              {"txtRetail", "Retail", "Retail", F::Decimal},
              {"txtCdisc", "Cdisc", "CDisc", F::Decimal},
              {"txtTP", "TP", "TP", F::Decimal},
              {"txtQty", "Qty", "Qty", F::Whole},
              {"txtBonus", "Bon", "Bonus", F::Whole},
              {"txtStax", "Stax", "S.Tax", F::Decimal},
              {"txtDisc", "Disc", "Disc", F::Decimal},
              {"txtSTP", "STP", "STP", F::Decimal},
              {"txtNet", "Net", "Net Amount", F::Decimal, true}};
  c.stripHeadings = false;
  c.newestOnTop = true;
  using C = FrameColumn;
  c.columns = {{"S.No", "sno", 570, 630},
               {"Code", "code", 840, 1000},
               {"Item Name", "Name", 3000, 3500},
               {"Batch", "Batch", 990, 1100},
               {"ExpDate", "ExpDate", 855, 0, C::Month, true},
               {"Retail", "Retail", 945, 1000, C::Amount},
               {"CDisc", "Cdisc", 650, 630, C::Cents, true},
               {"TP", "TP", 1070, 1060, C::Amount},
               {"Qty", "Qty", 960, 960, C::Number},
               {"Bonus", "Bon", 765, 810, C::Number},
               {"S.Tax", "Stax", 690, 690, C::Cents},
               {"Disc", "Disc", 750, 750, C::Cents},
               {"STP", "STP", 1000, 1035, C::Amount},
               {"Net Amount", "Net", 1400, 1450, C::Amount},
               {"PQty", "PQty", 0, 0, C::Number},
               {"PCost", "PCost", 0, 0, C::Amount},
               {"CRD", "", 0, 0},
               {"Cost", "", 0, 0}};
  const int on[6] = {570, 840, 3090, 990, 855, 945};
  const int off[6] = {660, 1020, 3480, 1120, 10, 1000};
  std::copy(std::begin(on), std::end(on), c.strippedWidthsOn);
  std::copy(std::begin(off), std::end(off), c.strippedWidthsOff);
  c.chain = {"txtCode", "txtBatch", "txtRetail", "txtCdisc", "txtTP", "txtQty", "txtBonus", "txtDisc", "txtSTP"};
  c.zeroWhenEmpty = {"Disc", "Bon", "Stax", "Cdisc", "Batch"};
  c.editFocus = "txtRetail";
  c.deleteByCode = "Do you want to delete this item from the invoice?";
  c.deleteInGrid = "Do you want to delete this item?";
  c.deleteInList = "Do you want to delete this item from the Purchase?";
  c.restoreQuestion = "The current Purchase is not saved. Do you want to load unsaved Purchase?";
  c.themeLoader = "LoadThemePurch1";
  return c;
}

frmPurch::frmPurch(QWidget* parent) : EntryFrame(Config(), parent) {
  g_open = this;
  setUp();
  openFrame();
  openingDefaults();
  Text5->setMinimumWidth(110);
  resize(1200, 720);
}

frmPurch::~frmPurch() {
  if (g_open == this) g_open = nullptr;
}

frmPurch* frmPurch::current() { return g_open; }

// ---- header -----------------------------------------------------------------

void frmPurch::buildHeader(QGridLayout* h) {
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
  Label1_1 = named::label(panel, "Label1_1", "Prev Balance:");
  Image3 = named::widget<QToolButton>(panel, "Image3");
  Image3->setText("...");
  Image3->setToolTip("All suppliers");
  Command7 = named::button(panel, "Command7", "A");
  Command6 = named::button(panel, "Command6", "R");
  auto* term = new QGroupBox("Term:", panel);
  term->setObjectName("Frame7");
  auto* termRow = new QHBoxLayout(term);
  Option1 = named::radio(term, "Option1", "On Cash", true);
  Option2 = named::radio(term, "Option2", "On Debit");
  termRow->addWidget(Option1);
  termRow->addWidget(Option2);

  PlaceSupplierHeader(h, {Text1, Text2, Text10, Text3, Text4, Text5, Label1_1, Label6, Image3, Command7, Command6, term,
                          advanceTaxFrame(panel)});
  const auto label = [panel](const char* text) { return new QLabel(text, panel); };
  h->addWidget(label("Transport Info:"), 2, 0);
  h->addWidget(Text7, 2, 1, 1, 2);
  h->addWidget(label("Builty No:"), 2, 3);
  h->addWidget(Text8, 2, 4);
  h->addWidget(label("Purch #:"), 2, 5);
  h->addWidget(Text9, 2, 6, 1, 2);

  suppliers_ = new SupplierSearchPanel({Text1, Text2, Text10, Text3, Label1_1, Text8, nullptr}, panel);
  suppliers_->ListAllOn(Image3);

  for (QLineEdit* e : {Text1, Text8, Text9}) e->installEventFilter(this);
  connect(Command6, &QPushButton::clicked, this, [this] { ShowStatement(); });
  connect(Command7, &QPushButton::clicked, this, [this] { OpenSupplierAccounts(); });
  connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
    try {
      InfoSet(InfoCell::PurchPayMode, on ? 0 : 1);
    } catch (const db::Error& e) {
      ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    }
  });
  for (QLineEdit* e : {Text8, Text9})
    connect(e, &QLineEdit::editingFinished, e, [e] {
      if (e->text().trimmed().isEmpty()) e->setText("0");
    });
}

void frmPurch::clearHeader() {
  for (QLineEdit* e : {Text2, Text7, Text8, Text9, Text10}) e->clear();
  Text3->setText("0");
  Label1_1->setText("Prev. Balance");
  suppliers_->hide();
  expiry_ = QDate();
  if (DTP) DTP->hide();
  Command6->setEnabled(HasRight(SectOtherAccounts.Rpt));
}

qint64 frmPurch::nextDocNo() {
  try {
    return NewID("PurchM", "CRD");
  } catch (const db::Error&) {
    return 0;  // the window still clears; the number box stays without a card
  }
}

void frmPurch::openingDefaults() {
  // The picker of the expiry lies over its box while a date is chosen.
  QLineEdit* exp = box("txtExpDate");
  DTP = named::widget<QDateEdit>(exp->parentWidget(), "DTP");
  DTP->setDisplayFormat("MMM-yyyy");
  DTP->hide();
  DTP->installEventFilter(this);
  suppliers_->setFocusAfterList(box("txtCode"));
  LbSec->installEventFilter(this);
  connect(box("txtBatch"), &QLineEdit::textChanged, this, [this] { lookUpBatch(); });
  connect(box("txtDisc"), &QLineEdit::textEdited, this, [this] {
    box("txtNet")->setText(Amount(((1 - Val(box("txtDisc")->text()) / 100) * Val(box("txtTP")->text()) +
                                   Val(box("txtStax")->text())) *
                                  Val(box("txtQty")->text())));
  });

  try {
    InfoSetDefault(InfoCell::PurchPayMode, 0);
  } catch (const db::Error&) {
  }
  const bool cash = InfoNum(InfoCell::PurchPayMode) == 0;
  (cash ? Option1 : Option2)->setChecked(true);
  Check3->setChecked(qint64(InfoNum(InfoCell::ApplyAdvTaxDefault)) == 1);
  CalcAdvTax();
  // Costs never set are taken as the trade price, so that averages and
  // profits have something to start from.
  try {
    db::Transaction tx;
    db::exec({"UPDATE Stock SET Cost = TP WHERE Cost <= 0"});
    db::exec({"UPDATE Purchase SET Cost = TP WHERE Cost <= 0"});
    db::exec({"UPDATE Purchase SET PCost = Cost WHERE PCost <= 0"});
    tx.commit();
  } catch (const db::Error&) {
  }
}

// ---- supplier ---------------------------------------------------------------

void frmPurch::ShowStatement() { ShowSupplierStatement(Text1, Text2); }

void frmPurch::OpenSupplierAccounts() { ::OpenSupplierAccounts(); }

// ---- the item ---------------------------------------------------------------

void frmPurch::afterItem() {
  if (Opt().BatchMode()) {
    focusBox("txtBatch");
    return;
  }
  setExpiry(defaultExpiry());
  focusBox(Opt().FocusQty() ? "txtQty" : "txtRetail");
}

void frmPurch::takeFound(const items::Item& it) {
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
  if (LineEditMode) {
    takeLineState(LineEditRow);
  } else {
    PrevStockCost = Val(Amount(it.cost));
    PrevStockQty = double(it.qty);
  }
  box("txtBatch")->setText(it.batch.isEmpty() ? QString("0") : it.batch);
  afterItem();
}

bool frmPurch::takeListed(int r) {
  const QString code = DGp2->text(r, DGp2->column("Code"));
  if (Opt().AlertDuplicatePurchItem() && !LineEditMode && ItemInGrid(code)) {
    ui::MsgBox("This Item is already entered.", ui::OkOnly | ui::Critical, "Double");
    DGp2->setFocus();
    return false;
  }
  const items::Item it = items::Find(code);
  // After F7 the list has no CDisc and TP: those come from the item.
  const auto listed = [&](const char* column, double stored) {
    const int c = DGp2->column(column);
    return c < 0 ? stored : Val(DGp2->text(r, c));
  };
  box("txtCode")->setText(code);
  box("txtName")->setText(DGp2->text(r, DGp2->column("Name")));
  box("txtRetail")->setText(Amount(listed("Retail", it.retail)));
  box("txtCdisc")->setText(Cents(listed("CDisc", it.cdisc)));
  box("txtTP")->setText(Amount(listed("TP", it.tp)));
  box("txtStax")->setText(Cents(listed("Stax", it.stax)));
  box("txtSTP")->setText(Amount(listed("STP", it.stp)));
  box("txtDisc")->setText(Cents(it.disc.toDouble()));
  if (LineEditMode) {
    takeLineState(LineEditRow);
  } else {
    PrevStockCost = listed("Cost", it.cost);
    PrevStockQty = listed("Qty", double(it.qty + it.bonus));
  }
  const int b = DGp2->column("Batch");
  box("txtBatch")->setText(b < 0 ? it.batch : DGp2->text(r, b));
  Text6->clear();
  hideItemPanel();
  afterItem();
  return true;
}

void frmPurch::lookUpBatch() {
  const auto batch = items::FindBatch(box("txtCode")->text().trimmed(), box("txtBatch")->text());
  if (batch) {
    DTP->setDate(batch->expiry.isValid() ? batch->expiry : defaultExpiry());
    box("txtRetail")->setText(QString::number(batch->retail, 'g', 15));
    box("txtSTP")->setText(QString::number(batch->stp, 'g', 15));
  } else {
    DTP->setDate(defaultExpiry());
  }
}

void frmPurch::setExpiry(const QDate& d) {
  expiry_ = d;
  box("txtExpDate")->setText(monthText(d));
}

void frmPurch::showPicker() {
  QLineEdit* exp = box("txtExpDate");
  DTP->setGeometry(exp->geometry().adjusted(0, 0, 40, 0));
  DTP->show();
  DTP->raise();
  DTP->setFocus();
}

void frmPurch::leavePicker(bool toRetail) {
  if (!DTP->isVisible()) return;
  DTP->hide();
  const QDate d = DTP->date();
  setExpiry(QDate(d.year(), d.month(), 1));
  if (toRetail) focusBox("txtRetail");
}

// ---- the line ---------------------------------------------------------------

// With batches the expiry is picked between the batch and the retail price.
void frmPurch::pickerOr(const char* box) {
  if (Opt().BatchMode())
    showPicker();
  else
    focusBox(box);
}

bool frmPurch::enterBox(QLineEdit* b) {
  if (b == box("txtBatch")) {
    pickerOr("txtRetail");
    return true;
  }
  if (b == box("txtCdisc")) {
    box("txtTP")->setText(Amount(Val(box("txtRetail")->text()) * (1 - Val(b->text()) / 100)));
    focusBox("txtTP");
    return true;
  }
  if (b == box("txtBonus")) {
    if (QuantityGiven()) focusBox("txtDisc");
    return true;
  }
  return false;
}

bool frmPurch::leftBox(QLineEdit* b) {
  if (b == box("txtRetail")) {
    pickerOr("txtBatch");
    return true;
  }
  return false;
}

bool frmPurch::lineChecks() {
  const double tp = Val(box("txtTP")->text()), disc = Val(box("txtDisc")->text());
  const double qty = Val(box("txtQty")->text()), bon = Val(box("txtBonus")->text());
  const double stax = Val(box("txtStax")->text()), stp = Val(box("txtSTP")->text());
  const double u = money::PurchaseUnitCost(tp, disc, qty, bon);
  const double c = EditMode ? u : money::AveragedCost(u, qty, PrevStockCost, PrevStockQty);
  if (float(stp) <= float(c)) {
    ui::MsgBox("Sale TP should not be less than Cost Price", ui::OkOnly | ui::Critical);
    focusBox("txtSTP");
    return false;
  }
  LineUnitCost = u;
  box("txtNet")->setText(QString::number(money::PurchaseLineNet(tp, disc, qty, bon, stax), 'g', 15));
  return true;
}

void frmPurch::extraCells(int row, bool newLine) {
  const double floor = Val(box("txtTP")->text()) * (1 - Val(box("txtDisc")->text()) / 100);
  setCell(row, "PQty", QString::number(PrevStockQty, 'g', 15));
  setCell(row, "CRD", Text4->text());
  if (newLine) {
    setCell(row, "PCost", Amount(PrevStockCost > 0 ? PrevStockCost : floor));
    setCell(row, "Cost", Amount(LineUnitCost > 0 ? LineUnitCost : floor));
  } else {
    setCell(row, "PCost", Amount(PrevStockCost));
    setCell(row, "Cost", Amount(LineUnitCost));
  }
}

QVariant frmPurch::workValue(int field) const {
  if (QLatin1String(cfg_.fields[size_t(field)].name) != QLatin1String("txtExpDate"))
    return EntryFrame::workValue(field);
  const QString text = box("txtExpDate")->text().trimmed();
  if (expiry_.isValid() && text == monthText(expiry_)) return expiry_;
  const QDate d = QLocale::c().toDate(text, QStringLiteral("MMM-yyyy"));
  return d.isValid() ? d : defaultExpiry();
}

void frmPurch::extraWork(QStringList& columns, QVariantList& values, bool lineEdit) {
  if (Text7->text().trimmed().isEmpty()) Text7->setText("0");
  if (Text8->text().trimmed().isEmpty()) Text8->setText("0");
  if (Text9->text().trimmed().isEmpty()) Text9->setText("...");
  columns << "Cost" << "PCost" << "PQty";
  values << 0 << PrevStockCost << PrevStockQty;
  if (lineEdit) {
    columns << "CRD" << "BLT" << "TRP" << "Dat";
    values << Val(Text4->text()) << Val(Text8->text()) << Text7->text().trimmed() << DocDate;
  }
}

void frmPurch::stampWork() {
  db::exec({"UPDATE TempPurch SET SID = ?, CRD = ?, BLT = ?, PRCH = ?, TRP = ?, Dat = ? WHERE UID = ? AND compN = ?",
            {qint64(Val(Text1->text())), qint64(Val(Text4->text())), Val(Text8->text()), Text9->text(),
             Text7->text().trimmed(), DocDate, owner().uid, owner().compN}});
}

void frmPurch::takeLineState(int row) {
  PrevStockCost = float(Val(cell(row, "PCost")));
  PrevStockQty = float(Val(cell(row, "PQty")));
  expiry_ = QLocale::c().toDate(cell(row, "ExpDate"), QStringLiteral("MMM-yyyy"));
}

// ---- restore and orders -----------------------------------------------------

void frmPurch::restoreHeader() {
  QSqlQuery q = db::exec({"SELECT SID FROM TempPurch WHERE UID = ? AND compN = ? ORDER BY sno LIMIT 1",
                          {owner().uid, owner().compN}});
  Text1->setText(q.next() ? QString::number(q.value(0).toLongLong()) : QString("0"));
  suppliers_->LookUp();
  LastCardNo = Val(Text4->text());
}

void frmPurch::restoredCells(int row) { setCell(row, "CRD", Text4->text()); }

void frmPurch::fillImportList(QListWidget* list) {
  try {
    QSqlQuery q = db::exec(suppliers::NewestOrdersQuery());
    while (q.next()) {
      auto* item = new QListWidgetItem(q.value(0).toString() + QString(6, ' ') + q.value(1).toString().trimmed() +
                                           QString(4, ' ') + q.value(2).toString().trimmed(),
                                       list);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
  }
}

void frmPurch::importChosen(const QStringList& ticked) {
  if (ticked.isEmpty()) {
    ui::MsgBox("No Order is selected", ui::OkOnly | ui::Information, "Order No.");
    return;
  }
  QVariantList orders;
  QStringList marks;
  for (const QString& t : ticked) {
    orders << ItemId(t).toLongLong();
    marks << "?";
  }
  const linework::Table t{"TempPurch",
                          {"code", "Name", "Batch", "ExpDate", "Retail", "Cdisc", "TP", "Qty", "Bon", "Stax", "Disc",
                           "STP", "Net", "PQty", "PCost", "Cost"}};
  std::vector<linework::Row> rows;
  std::vector<double> orderCosts;
  try {
    db::Transaction tx;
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
      r.values = {q.value(0), q.value(1), q.value(2), defaultExpiry(), q.value(3).toDouble(), q.value(4).toDouble(),
                  q.value(5),  q.value(6), q.value(7),  q.value(8), q.value(9), q.value(10),
                  q.value(11), q.value(12).toLongLong(), q.value(13), q.value(14)};
      orderCosts.push_back(q.value(14).toDouble());
      linework::Insert(t, owner(), r.sno, r.values);
      rows.push_back(r);
    }
    stampWork();
    tx.commit();
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return;
  }
  PlaceRows(rows, t);
  const int n = int(rows.size());
  for (int k = 0; k < n; ++k) {
    setCell(n - k, "PCost", Amount(orderCosts[size_t(k)]));
    setCell(n - k, "Cost", QString());
  }
  if (MSF->rows() > 16) MSF->setColWidth(gridColumn("Net Amount"), 1500);
  SavedState = false;
  CalcTotals();
  List2->clear();
  Frame8->hide();
}

// ---- save -------------------------------------------------------------------

bool frmPurch::saveCard() {
  if (LineCount < 1) return false;
  const std::optional<qint64> supplier = CheckedSupplier(Text1);
  if (!supplier) return false;
  const qint64 sid = *supplier;
  if (ui::MsgBox("Do you want to save these records?", ui::YesNo | ui::Question, "Accounts") != ui::Yes) return false;

  purchasing::PurchaseCard card;
  if (EditMode) card.editing = qint64(Val(Text4->text()));
  card.rndt = Rndt;
  card.dat = DocDate;
  card.sid = sid;
  card.supplierText = Text2->text();
  card.refNo = Text9->text();
  card.transport = Text7->text().trimmed();
  card.builty = Text8->text();
  card.advanceTax = Check3->isChecked();
  card.filer = Option3->isChecked();
  card.rate = money::AdvanceTaxRate(card.filer);
  card.advTax = Val(Text18->text());
  card.grandTotal = Val(Text19->text());
  card.onCash = Option1->isChecked();
  card.decimals = Opt().DecLen();
  card.uid = owner().uid;
  card.compN = owner().compN;
  // the grid's lines, oldest (lowest) first
  for (int r = MSF->rows() - 1; r >= 1; --r) {
    if (MSF->textMatrix(r, 0).trimmed().isEmpty()) continue;
    purchasing::PurchaseLine l;
    l.code = cell(r, "Code");
    l.name = cell(r, "Item Name");
    l.batch = cell(r, "Batch");
    const QDate month = QLocale::c().toDate(cell(r, "ExpDate"), QStringLiteral("MMM-yyyy"));
    l.expiry = month.isValid() ? month : defaultExpiry();
    l.retail = Val(cell(r, "Retail"));
    l.cdisc = Val(cell(r, "CDisc"));
    l.tp = Val(cell(r, "TP"));
    l.disc = Val(cell(r, "Disc"));
    l.stax = Val(cell(r, "S.Tax"));
    l.stp = Val(cell(r, "STP"));
    l.net = Val(cell(r, "Net Amount"));
    l.qty = qint64(Val(cell(r, "Qty")));
    l.bon = qint64(Val(cell(r, "Bonus")));
    l.cost = Val(cell(r, "Cost"));
    l.pqty = Val(cell(r, "PQty"));
    l.pcost = Val(cell(r, "PCost"));
    card.lines.push_back(l);
  }
  qint64 number = 0;
  try {
    number = purchasing::SavePurchase(card);
  } catch (const documents::Refused& e) {
    ui::MsgBox(e.refusal.text, ui::OkOnly | ui::Critical, e.refusal.title);
    return false;
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return false;
  }
  Text4->setText(QString::number(number));
  DocNo = number;
  LastCardNo = number;
  Label3->setText(QString::number(RoundHalfAway(Val(Label3->text())), 'f', 0) + ".00");
  MSEdt->clear();
  MSEdt->setRows(1);
  Text3->setText(QString::number(ValNum(GetValue("Supplier", "Balance", db::Query("SID = ?", {sid}))), 'g', 15));
  Label1_1->setText("New Balance");
  Command3->setFocus();
  return true;
}

// ---- load and print ---------------------------------------------------------

void frmPurch::Text4_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  OpenNumber();
  if (!EditMode) {
    ClearAll();  // no such card
    return;
  }
  focusBox("txtCode");
}

void frmPurch::OpenCard(qint64 crd) {
  Text4->setReadOnly(false);
  Text4->setText(QString::number(crd));
  Text4_KeyPress(13);
}

std::optional<int> frmPurch::loadCard(qint64 no) {
  std::optional<purchasing::LoadedPurchase> c;
  try {
    c = purchasing::LoadPurchase(no, owner());
  } catch (const db::Error& e) {
    ui::MsgBox(e.message(), ui::OkOnly | ui::Critical, "Error");
    return std::nullopt;
  }
  if (!c) return std::nullopt;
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
  const int cost = int(t.columns.indexOf("Cost"));
  const int count = int(c->lines.size());
  OldLines.clear();
  MSEdt->clear();
  MSEdt->setRows(count + 1);
  MSEdt->setCols(2);
  for (int k = 0; k < count; ++k) {
    const linework::Row& r = c->lines[size_t(k)];
    setCell(count - k, "Cost", Amount(r.values.value(cost).toDouble()));
    const QString code = r.values.value(0).toString(), batch = r.values.value(2).toString();
    OldLines.push_back({r.sno, code, batch, qint64(r.values.value(7).toDouble()), qint64(r.values.value(8).toDouble())});
    MSEdt->setTextMatrix(k + 1, 0, code);
    MSEdt->setTextMatrix(k + 1, 1, batch);
  }
  if (MSF->rows() > 16) MSF->setColWidth(gridColumn("Net Amount"), 1500);
  LedgerEntry = c->ledgerEntry;
  LedgerSNO = c->ledgerSno;
  CalcTotals();
  return count;
}

void frmPurch::Print() {
  purchasing::PurchasePrint p;
  p.crd = qint64(Val(Text4->text()));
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

bool frmPurch::eventFilter(QObject* watched, QEvent* event) {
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
    } else if (watched == DTP) {
      if (enter) {
        leavePicker(true);
        return true;
      }
      if (e->key() == Qt::Key_Left) {
        DTP->hide();
        focusBox("txtBatch");
        return true;
      }
    }
  } else if (event->type() == QEvent::MouseButtonPress && watched == LbSec) {
    // the card number last saved or taken over by Restore Unsaved
    ui::MsgBox(QString::number(LastCardNo));
    return true;
  } else if (event->type() == QEvent::FocusOut) {
    if (watched == Text1) suppliers_->NameFromCode();
    if (watched == DTP) leavePicker(false);
  }
  return EntryFrame::eventFilter(watched, event);
}
