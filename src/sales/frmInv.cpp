/*
 * Runs the sale invoice window: header, a strip for one line, the grid and the totals. A code
 * typed in the strip goes through CodeLookup, Enter leads from box to box, and txtDisc_Enter
 * checks the line, writes it to the work table through SaveRowTemp and has the grid refilled from
 * there. CalcTotals then works from the grid's texts. Saving, printing and receiving money copy
 * the boxes into an InvoiceForm, call the sales functions with the shared State and copy the form
 * back. The base window's IsSaved, IsEditing and LastDocNo stand beside State, so formForSave and
 * showSaved bring both into step around a save.
 */
#include "sales/frmInv.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/KeyFilters.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/StockProcs.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/Money.h"
#include "documents/Posting.h"
#include "documents/ui/CustomerPick.h"
#include "documents/ui/EntryLook.h"
#include "documents/ui/PanelBar.h"
#include "documents/ui/StaffPick.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/numbers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "sales/ReceivedAmount.h"
#include "sales/SaleItemLists.h"
#include "sales/SaleLookups.h"
#include "sales/WarrantyMarks.h"
#include "shell/frmSecurity.h"

namespace {

using documents::Kind;

// A QPointer turns null when its window is destroyed, so the destructor has nothing to reset.
QPointer<frmInv> g_open;
// ClearAll failures in a row: the first reopens the window, the second
// shows the error and closes it (the database may be away).
int g_clearFailures = 0;

// The strip of the sale: the grid's twelve columns after S.No, three of
// them hidden (cost, profit, trade price).
LineStripConfig saleConfig() {
  LineStripConfig c;
  const documents::DocumentKind& k = documents::Describe(Kind::SaleInvoice);
  // Copies the document settings into the base part of c. It has to come before the settings
  // below, since it replaces whatever the base part held.
  static_cast<DocumentConfig&>(c) = ConfigFor(k);
  c.objectName = "frmInv";
  c.caption = "Invoice Section";
  c.section = "Sale Invoice";
  c.kind = k;
  // The order is fixed by its readers: SetGrid puts field i into grid column i + 1, and
  // CalcTotals, OpenLine and ShowItemPanels read the columns by number (9 net, 10 cost, 11 profit,
  // 12 trade price). A field put in the middle shifts all of these and the Field enum as well.
  c.fields = {{"txtCode", "Code", "Code", StripField::Text, false, 1200},
              {"txtName", "Name", "Item Name", StripField::Text, true, 4070},
              {"txtBatch", "Batch", "Batch", StripField::Text, false, 1500},
              {"txtSTP", "STP", "S.Price", StripField::Decimal, false, 1200},
              {"txtQty", "Qty", "Quantity", StripField::Whole, false, 1200},
              {"txtBonus", "Bon", "Bonus", StripField::Whole, false, 1100},
              {"txtStax", "Stax", "S.Tax", StripField::Decimal, false, 1000},
              {"txtDisc", "Disc", "Disc", StripField::Decimal, false, 1000},
              {"txtNet", "Net", "Net Amount", StripField::Decimal, true, 1500},
              {"ItemCost", "Cost", "Cost", StripField::Decimal, true, 0},
              {"LineProfit", "Profit", "Profit", StripField::Decimal, true, 0},
              {"ItemTP", "TP", "TP", StripField::Decimal, true, 0}};
  c.newestOnTop = true;
  c.totalColumn = "Net";
  c.minRows = 16;
  c.snoBox = "txtSno";
  return c;
}

// Positions in cfg_.fields and in a line's list of values. The grid column is one higher, as
// column 0 holds the line number: fNet is 8 and the net stands in column 9. Cost, profit and trade
// price have no name here and are reached as fNet + 1 to fNet + 3.
enum Field { fCode, fName, fBatch, fSTP, fQty, fBonus, fStax, fDisc, fNet };

SoftwareStyle tradeStyle() { return Opt().softwareStyle(); }
bool distribution() { return tradeStyle() == SoftwareStyle::Distribution; }
bool generalStore() { return tradeStyle() == SoftwareStyle::GeneralStore; }

QString dec(double v) { return FigureText(v, Opt().DecLen()); }

// Replaces the widget's whole style sheet, so any style set on it before is lost.
void paint(QWidget* w, unsigned bgr) {
  const QColor c = sales::VbColour(bgr);
  w->setStyleSheet(QString("background-color: %1").arg(c.name()));
}

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

void showError(const QString& text) { ui::MsgBox(text, ui::OkOnly | ui::Critical, "Error"); }

}  // namespace

frmInv* frmInv::current() {
  // an unloaded window loses its name at once and goes a moment later
  return g_open && !g_open->objectName().isEmpty() ? g_open.data() : nullptr;
}

// setUp is called here and not by a base constructor, because the build methods it leads to are
// virtual and would not reach frmInv's versions from there. Everything after it may use the
// widgets. The timers are made first but started last: a message box shown during the set-up runs
// the event loop, and a tick would then meet a window that is half built.
frmInv::frmInv(QWidget* parent) : LineStripEntry(saleConfig(), parent) {
  g_open = this;
  Timer3 = new QTimer(this);
  Timer3->setObjectName("Timer3");
  Timer3->setInterval(1000);
  connect(Timer3, &QTimer::timeout, this, &frmInv::Timer3Tick);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &frmInv::Timer1Tick);

  // Load, step 1 (ClearAll) runs inside setUp.
  setUp();
  buildPullPanel();
  StatusBar1->hide();
  Command3->setText("&Pint");
  Command1->setText("&Exit");
  Text4->setToolTip("Click END button to Edit Invoice");
  // 2: the pop-ups' places
  Lists->Frame4->move(std::max(0, (width() - Lists->Frame4->width()) / 2), 36);
  Frame2->move(173, 107);
  // 3: two fixed repairs of old data
  db::tryExec({"UPDATE Info SET Vallu = '0' WHERE Vallu = 'o'"});
  db::tryExec({"UPDATE Stock SET Pack = 1 WHERE Pack = 0 OR Pack IS NULL"});
  // 4
  if (!Opt().UseSalesman())
    for (QLineEdit* e : {Text7, Text8}) paint(e, 0xE0E0E0);
  if (!Opt().UseMedRep())
    for (QLineEdit* e : {Text10, Text11}) paint(e, 0xE0E0E0);
  // 5
  ItemPanelFlags.fill(true);
  // 6
  if (HasRight(SectProfitCost.SV)) {
    // The day's profit is for display alone: when its read fails the panel stays empty and the
    // window opens all the same.
    try {
      SB3->setText(3, Cents(sales::ProfitOfDay(Clock::today())));
    } catch (const db::Error&) {
    }
  }
  // 7
  for (int i = 0; i < 3; ++i) markers_[size_t(i)]->setVisible(i == Opt().WarrantyNote());
  // 8
  Command4->setEnabled(HasRight(SectInvoice.Edt));
  Command6->setEnabled(HasRight(SectCreditDebit.Rpt));
  // 9, 10
  Check2->setChecked(InfoNum(InfoCell::SendSmsToCustomers) != 0);
  // setChecked does not emit clicked, so loading a stored tick does not write it back or start
  // CalcAdvTax.
  Check3->setChecked(InfoNum(InfoCell::ApplyAdvTaxDefault) != 0);
  LbDate->setText(Clock::dateText());
  LbTime->setText(Clock::timeText());
  Check1->setChecked(InfoNum(InfoCell::UseTrackRate) != 0);
  // 11
  entrylook::popSettingsOnRightPress(this);
  procedures::run("LoadThemeInv", this);
  Timer3->start();
  Timer1->start();
}

frmInv::~frmInv() = default;

// ---- building --------------------------------------------------------------

void frmInv::buildHeader(QGridLayout* h) {
  // Text1, Text4, Text5 and Label6 exist before this runs and are only placed here. Adding them to
  // the layout of Frame1 also moves them into that frame.
  QWidget* panel = Text1->parentWidget();
  Frame1 = named::widget<QFrame>(panel, "Frame1");
  Frame1->setFrameShape(QFrame::StyledPanel);
  Frame1->installEventFilter(this);
  auto* g = new QGridLayout(Frame1);
  // The window watches each box made here as its event filter; without that, headerKey and the
  // focus handling in eventFilter would not hear of it.
  const auto box = [&](const char* name) {
    QLineEdit* e = named::lineEdit(Frame1, name);
    e->installEventFilter(this);
    return e;
  };
  const auto caption = [&](const char* name, const char* text) { return named::label(Frame1, name, text); };
  Text2 = box("Text2");
  Text15 = box("Text15");
  Text12 = box("Text12");
  Text17 = box("Text17");
  Text3 = box("Text3");
  Text3->setReadOnly(true);
  Text16 = box("Text16");
  Text16->setReadOnly(true);
  Text14 = box("Text14");
  Text14->setReadOnly(true);
  Text9 = box("Text9");
  Text7 = box("Text7");
  Text8 = box("Text8");
  Text8->setReadOnly(true);
  Text11 = box("Text11");
  Text10 = box("Text10");
  Text10->setReadOnly(true);
  AttachKeyFilter(Text17, KeyFilterKind::Digit);
  AttachKeyFilter(Text9, KeyFilterKind::Valid);
  // textEdited follows typing but not setText, so a phone number filled in by a look-up is not
  // coloured. When PhoneColour gives nothing, the last colour stays.
  connect(Text17, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (const auto c = sales::PhoneColour(t)) Text17->setStyleSheet(QString("background-color: %1").arg(c->name()));
  });

  g->addWidget(caption("Label1(0)", "Customer :"), 0, 0);
  g->addWidget(Text1, 0, 1);
  g->addWidget(Text2, 0, 2, 1, 2);
  g->addWidget(caption("Label1(7)", "Disp. Name"), 1, 0);
  g->addWidget(Text15, 1, 1, 1, 3);
  g->addWidget(caption("Label1(2)", "Address:"), 2, 0);
  g->addWidget(Text12, 2, 1, 1, 2);
  g->addWidget(Text17, 2, 3);
  Label1_1 = caption("Label1(1)", "Prev Bal: / Total:");
  g->addWidget(Label1_1, 3, 0);
  g->addWidget(Text3, 3, 1);
  g->addWidget(Text16, 3, 2);

  g->addWidget(caption("Label1(3)", "Invoice No:"), 0, 4);
  g->addWidget(Text4, 0, 5);
  g->addWidget(Label6, 0, 6);
  g->addWidget(caption("Label1(4)", "Date/Time:"), 1, 4);
  g->addWidget(Text5, 1, 5);
  g->addWidget(Text14, 1, 6);
  g->addWidget(caption("Label1(8)", "Ref. No"), 2, 4);
  g->addWidget(Text9, 2, 5);
  Label9 = named::label(Frame1, "Label9", "", 7);
  g->addWidget(Label9, 2, 6);
  g->addWidget(caption("Label1(9)", "Terms:"), 3, 4);
  Label12 = named::label(Frame1, "Label12", "", 0, true);
  g->addWidget(Label12, 3, 5);

  Label1_5 = caption("Label1(5)", "Salesman:");
  g->addWidget(Label1_5, 0, 7);
  g->addWidget(Text7, 0, 8);
  g->addWidget(Text8, 0, 9);
  Label1_6 = caption("Label1(6)", "S. Rep");
  g->addWidget(Label1_6, 1, 7);
  g->addWidget(Text11, 1, 8);
  g->addWidget(Text10, 1, 9);
  Check1 = named::checkBox(Frame1, "Check1", "Use Track Rate");
  Check2 = named::checkBox(Frame1, "Check2", "Send SMS to Customers on saving inv");
  g->addWidget(Check1, 2, 7, 1, 3);
  g->addWidget(Check2, 3, 7, 1, 3);
  // the two choices are kept for the next window at every click
  connect(Check1, &QCheckBox::clicked, this, [](bool on) { InfoSet(InfoCell::UseTrackRate, on ? 1 : 0); });
  connect(Check2, &QCheckBox::clicked, this, [](bool on) { InfoSet(InfoCell::SendSmsToCustomers, on ? 1 : 0); });

  auto* f6 = named::widget<QFrame>(Frame1, "Frame6");
  f6->setFrameShape(QFrame::StyledPanel);
  auto* f6l = new QGridLayout(f6);
  f6l->addWidget(new QLabel("Advance Tax", f6), 0, 0, 1, 2);
  Option1 = named::radio(f6, "Option1", "Filer");
  Option2 = named::radio(f6, "Option2", "Non Filer");
  Check3 = named::checkBox(f6, "Check3", "Apply Advance Tax");
  Label17 = named::label(f6, "Label17", "");
  Shape6 = named::widget<QFrame>(f6, "Shape6");
  Shape6->setFixedSize(14, 14);
  f6l->addWidget(Option1, 1, 0);
  f6l->addWidget(Option2, 2, 0);
  f6l->addWidget(Shape6, 1, 1);
  f6l->addWidget(Check3, 3, 0, 1, 2);
  f6l->addWidget(Label17, 4, 0, 1, 2);
  g->addWidget(f6, 0, 10, 4, 1);
  // a chosen filer status recomputes the totals and their advance tax
  for (QRadioButton* o : {Option1, Option2})
    connect(o, &QRadioButton::clicked, this, [this] { CalcAdvTax(); });
  // the tick is the default of the next windows, stored at every click
  connect(Check3, &QCheckBox::clicked, this, [this](bool on) {
    // A failed store shows its message but leaves the tick as clicked, and the totals below still
    // follow the tick.
    try {
      InfoSet(InfoCell::ApplyAdvTaxDefault, on ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const db::Error& e) {
      showError(e.message());
    }
    CalcAdvTax();
  });

  auto* w = new QHBoxLayout;
  sales::BuildWarrantyMarks(Frame1, w, this, warranty_, markers_);
  Command6 = named::button(Frame1, "Command6", "Ledger");
  Command7 = named::button(Frame1, "Command7", "Accounts");
  w->addWidget(Command6);
  w->addWidget(Command7);
  connect(Command6, &QPushButton::clicked, this, [this] { sales::ShowCustomerLedger(formFromBoxes()); });
  connect(Command7, &QPushButton::clicked, this, [this] {
    // Without the right the click does nothing here. Once the window is closed no member is used
    // any more, as the window may already be on its way out.
    if (!sales::CustomerAccountsAllowed()) return;
    ui::CloseWindow(this);
    windows::open(QStringLiteral("frmCustAcc"));
  });
  w->addStretch(1);
  g->addLayout(w, 4, 0, 1, 11);
  h->addWidget(Frame1, 0, 0);
}

// Puts the base's strip and grid into Frame3 and adds the totals, the panel bars and the pop-ups.
// The base's buildLines has to run first, because MSF, snoBox_ and the boxes returned by field()
// are used right after it.
void frmInv::buildLines(QVBoxLayout* v) {
  Frame3 = named::widget<QFrame>(v->parentWidget(), "Frame3");
  Frame3->installEventFilter(this);
  auto* l = new QVBoxLayout(Frame3);
  l->setContentsMargins(2, 2, 2, 2);
  LineStripEntry::buildLines(l);
  MSF->setToolTip("Edit Item (Double Click), Delete Item (Select Item and Delete)");
  MSF->viewport()->installEventFilter(this);
  field("Code")->setToolTip("Edit Item  F3,  Delete Item  F9");
  AttachKeyFilter(field("Code"), KeyFilterKind::Valid);
  connect(MSF, &FlexGrid::cellClicked, this, [this](int r, int) {
    ShowItemInfo(MSF->textMatrix(r, 1));
    if (MSF->textMatrix(r, 1).isEmpty()) field("Code")->setFocus();
  });
  // Row 0 holds the headings and has no item. A move within the same row is skipped, which saves
  // reading the same item again.
  connect(MSF, &FlexGrid::currentCellChanged, this, [this](int r, int, int pr, int) {
    if (r != pr && r > 0) ShowItemInfo(MSF->textMatrix(r, 1));
  });
  // Removes the handlers this window has on the double click, so that opening a line is the one
  // answer to it. A handler connected before this point would be lost.
  disconnect(MSF, &FlexGrid::cellDoubleClicked, this, nullptr);
  connect(MSF, &FlexGrid::cellDoubleClicked, this, [this](int r, int) {
    if (lineAt(r) <= 0)
      field("Code")->setFocus();
    else
      OpenLine(r);
  });
  // the live net of the open line (a change of the tax alone does not
  // refresh it)
  for (const char* col : {"STP", "Qty", "Bon", "Disc"})
    connect(field(col), &QLineEdit::textChanged, this, [this] {
      // textChanged also fires when code fills the boxes, so the net is recomputed at each setText
      // on these four. Code that wants to leave its own text in Net must write it after them, as
      // OpenLine and closeLine do.
      field("Net")->setText(dec(money::LineNet(boxValue("STP"), boxValue("Disc"), boxValue("Qty"), boxValue("Bon"),
                                               boxValue("Stax"))));
    });
  snoBox_->installEventFilter(this);
  AttachKeyFilter(snoBox_, KeyFilterKind::Digit);
  Label13 = named::label(Frame3, "Label13", "0", 0, true);
  Label14 = named::label(Frame3, "Label14", "");
  Label14->setWordWrap(true);

  auto* totals = new QHBoxLayout;
  Label2 = named::label(Frame3, "Label2", "Total : (Rs)");
  Label3 = named::label(Frame3, "Label3", "0.00", 12, true);
  Label3->setMinimumWidth(130);
  Label13->setMinimumWidth(60);
  Text18 = named::lineEdit(Frame3, "Text18");
  Text19 = named::lineEdit(Frame3, "Text19");
  Text13 = named::lineEdit(Frame3, "Text13");
  for (QLineEdit* e : {Text18, Text19}) e->setReadOnly(true);
  AttachNumberBox(Text13, NumberBox::WholeAmount);
  Text13->installEventFilter(this);
  // Shows the balance that would remain after the typed amount. It runs on setText and clear as
  // well and reads nearly the whole window through formFromBoxes, so the header must have been
  // built before Text13 first changes.
  connect(Text13, &QLineEdit::textChanged, this, [this] {
    Text16->setText(sales::BalanceAfterPayment(formFromBoxes(), PlainNumber(BoxFigure(Text13))));
  });
  totals->addWidget(new QLabel("On hand:", Frame3));
  totals->addWidget(Label13);
  totals->addStretch(1);
  totals->addWidget(Label2);
  totals->addWidget(Label3);
  totals->addWidget(named::label(Frame3, "Label7", "Adv. Tax:"));
  totals->addWidget(Text18);
  totals->addWidget(named::label(Frame3, "Label15", "G.Total:"));
  totals->addWidget(Text19);
  totals->addWidget(named::label(Frame3, "Label16", "Received:"));
  totals->addWidget(Text13);
  l->addLayout(totals);
  l->addWidget(Label14);

  SB1 = new PanelBar("SB1", {"Cst:", "Prof:", "Qty:", "Disc:", "Retail:", "Comp :", "Track:"}, Frame3);
  SB1->panel(7)->setToolTip("Prvious Sale Details of this item to this customer.");
  // These panels stay hidden until the password dialog opened by Ctrl+P emits Granted, which runs
  // ShowProfitPanels.
  for (int n : {1, 2, 4, 7}) SB1->panel(n)->setVisible(false);
  connect(SB1, &PanelBar::clicked, this, [this](int n) {
    // Panels count from 1 and the flags from 0: a click on panel 3 flips ItemPanelFlags[2].
    // Switching off empties the panel at once, while switching on shows nothing until the next
    // ShowItemPanels fills it.
    bool& f = ItemPanelFlags[size_t(n - 1)];
    f = !f;
    if (!f) SB1->setText(n, QString());
  });
  SB2 = new PanelBar("SB2",
                     {"", "Save :F5", "Save + Print: F4", "Print Only: F8", "Clear : F12", "Delete Row = Del / F9",
                      "C.Sale: 0", "Expiry :", "", "Edit Item :F3"},
                     Frame3);
  SB3 = new PanelBar("SB3", {"", "", ""}, Frame3);
  for (PanelBar* b : {SB1, SB2, SB3}) l->addWidget(b);
  auto* msedt = named::widget<FlexGrid>(Frame3, "MSEdt");
  msedt->hide();
  v->addWidget(Frame3, 1);

  // The pop-ups, over the window until used.
  Frame2 = named::widget<QFrame>(this, "Frame2");
  Frame2->setFrameShape(QFrame::Box);
  Frame2->setAutoFillBackground(true);
  auto* f2 = new QVBoxLayout(Frame2);
  f2->addWidget(new QLabel("Search", Frame2));
  Customers = std::make_unique<CustomerPick>(Frame2, Text1,
                                             [this](const documents::CustomerRow& c) { takeCustomer(c); });
  Customers->grid()->installEventFilter(this);
  Frame2->resize(560, 260);
  Frame2->hide();

  // The hooks are how the item lists reach back into the window. The line count is passed as a
  // function and not as a value, because clearHeader replaces State and CalcTotals counts the
  // lines anew.
  Lists = std::make_unique<SaleItemLists>(
      this, SaleItemLists::Boxes{field("Code"), field("Batch"), field("Qty")},
      SaleItemLists::Hooks{[this] { return State.LineCount; },
                           [this](const QString& code) { EditLineByCode(code); },
                           [this](const QString& code) { DeleteLineByCode(code); },
                           [this](int r) { PickSearchItem(r); }, [this](int r) { TakeBatch(r); }});

  List1 = named::widget<QListWidget>(this, "List1");
  List1->installEventFilter(this);
  List1->resize(260, 140);
  List1->hide();
  Staff = std::make_unique<StaffPick>(this, StaffPick::Boxes{Text7, Text8, Text11, Text10, List1},
                                      [this] { field("Code")->setFocus(); });

  for (QLineEdit* b : boxes_) b->installEventFilter(this);
}

// The entry panel is used as it is, with nothing wrapped around it.
QWidget* frmInv::buildBody(QWidget* entryPanel) { return entryPanel; }

void frmInv::addButtons(QHBoxLayout* row) {
  QWidget* p = Command2->parentWidget();
  Command11 = named::button(p, "Command11", "&Restore Unsaved");
  Command8 = named::button(p, "Command8", "&Ld Card");
  Command12 = named::button(p, "Command12", "&Ld Order");
  Command13 = named::button(p, "Command13", "Ld Return");
  for (QPushButton* b : {Command11, Command8, Command12, Command13}) row->addWidget(b);
}

// ---- clearing ---------------------------------------------------------------

void frmInv::clearHeader() {
  // Resets State first and then the header boxes. A database error is not shown here: the steps
  // after it are skipped, and it is kept in clearFailed_ and clearError_ for nextDocNo to act on.
  State = {};
  try {
    // 1, 2
    for (QLineEdit* e : {Text2, Text3, Text9, Text12, Text13, Text14, Text15, Text16, Text17, Lists->Text6}) e->clear();
    Text3->setText("0");
    // ManualQty is set by Esc in the code box and makes a general store sale stop at the quantity
    // instead of entering one piece at once. QtyConfirmed tells that the quantity box has passed
    // the stock check, so the later boxes do not repeat the question.
    ManualQty = QtyConfirmed = false;
    // 3
    Option1->setText(sales::RateCaption("Filer: ", Opt().FilerTaxRate()));
    Option2->setText(sales::RateCaption("Non Filer: ", Opt().NonFilerTaxRate()));
    Label17->clear();
    paint(Shape6, 0xC0E0FF);
    // 4, 5
    NextSNo = 1;
    Label14->setVisible(distribution());
    // 6
    RNDT = GenRNDT(20, "InvM", "CustAcc");
    // The label only shows the key; formFromBoxes hands on RNDT itself and not the label's text.
    Label9->setText(RNDT);
    // 7
    if (auto* msedt = findChild<FlexGrid*>("MSEdt")) {
      msedt->clear();
      msedt->setRows(1);
    }
    // A month 45 months ahead lies far outside the three months Timer3Tick warns about, so no
    // expiry blinks until TakeBatch stores a real one.
    ExpiryText = QLocale::c().toString(Clock::today().addMonths(45), "MMM-yyyy");
    EditLineMode = false;
    EditOldQty = "0";
    // 8, 9
    State.InvDate = Clock::today();
    switch (Opt().cashRecovery()) {
      case CashRecovery::AlwaysOnCredit: Label12->setText("Credit"); break;
      case CashRecovery::AlwaysOnCash: Label12->setText("Cash"); break;
      case CashRecovery::OnPermission: Label12->setText("Optional"); break;
    }
    // 11, 12 (10, SetGrid, runs with the lines)
    Text9->setText("0");
    State.PrintWaiting = State.ReceivedEntered = false;
    Label3->setText("0.00");
    Text18->setText("0.00");
    Text19->setText("0.00");
    Text16->setText("0");
    // 15, 17
    Text15->setText("0");
    Label1_1->setText("Prev Bal: / Total:");
    // 18
    Check2->setEnabled(App().SmsMode != 0 && !App().SmsKey.trimmed().isEmpty());
    Check2->setChecked(InfoNum(InfoCell::SendSmsToCustomers) != 0);
    // 19
    SB2->setText(7, "C.S :" + WholeUnits(sales::CounterSaleToday(Clock::today())));
    SB2->setText(9, QString());
    Text17->setReadOnly(false);
    Text17->setStyleSheet(QString());
    // State = {} has left 1 here, the default of InvoiceState. A cleared window counts as a
    // counter sale (0) until CustomerLookup stores the type of the customer found.
    State.CustTyp = 0;
    clearFailed_ = false;
  } catch (const db::Error& e) {
    clearFailed_ = true;
    clearError_ = e.message();
  }
}

void frmInv::clearLines(bool) {
  // The work rows stay: an invoice left unsaved is brought back by Restore
  // Unsaved; the save removes the rows it took.
  for (QLineEdit* b : boxes_) b->clear();
  EditingLine = 0;
  SetGrid();
  Label2->setText("Total : (Rs)");
}

// Reads the next invoice number and settles how the clearing went. An error kept by clearHeader or
// met here leads to clearFailed; a run without one sets the count back to 0, so that only failures
// in a row add up. The number is 0 when NewID itself fails.
qint64 frmInv::nextDocNo() {
  qint64 no = 0;
  try {
    no = NewID("InvM", "InvNo");
  } catch (const db::Error& e) {
    clearFailed_ = true;
    clearError_ = e.message();
  }
  if (clearFailed_)
    clearFailed(clearError_);
  else
    g_clearFailures = 0;
  // 16 (the base sets IsEditing, IsSaved and the mark after this)
  return no;
}

void frmInv::clearFailed(const QString& error) {
  // The count lives outside the window because the first failure replaces the window, and the new
  // one has to know about it. The second failure in a row ends at 2, resets the count and closes
  // instead of reopening without end.
  if (++g_clearFailures >= 2) {
    g_clearFailures = 0;
    showError(error);
    QTimer::singleShot(0, this, [this] { ui::CloseWindow(this); });
    return;
  }
  // Runs from the event loop, since this can be called while the constructor is still at work and
  // the window cannot be unloaded then. The timer is not tied to this window: it unloads the
  // window itself and must still go on to open the next one.
  QTimer::singleShot(0, [] {
    windows::unload(QStringLiteral("frmInv"));
    windows::unload(QStringLiteral("frmCustAcc"));
    windows::open(QStringLiteral("frmInv"));
  });
}

void frmInv::SetGrid() {
  // Fits strip and grid to the trade style. In a general store Batch and Bonus get width 0 and
  // their boxes are hidden along with the rep's, while code and name grow wider. The widths go
  // into cfg_ first, because the loop below copies them from there to the grid.
  const bool gs = generalStore();
  cfg_.fields[fCode].width = gs ? 2700 : 1200;
  cfg_.fields[fName].width = gs ? 5170 : 4070;
  cfg_.fields[fBatch].width = gs ? 0 : 1500;
  cfg_.fields[fBatch].heading = gs ? "Detail" : "Batch";
  cfg_.fields[fBonus].width = gs ? 0 : 1100;
  MSF->clear();
  MSF->setCols(13);
  MSF->setRows(cfg_.minRows);
  MSF->setTextMatrix(0, 0, "S.No");
  MSF->setColWidth(0, 800);
  for (size_t c = 0; c < cfg_.fields.size(); ++c) {
    MSF->setTextMatrix(0, int(c) + 1, cfg_.fields[c].heading);
    MSF->setColWidth(int(c) + 1, cfg_.fields[c].width);
  }
  ShowField("Batch", !gs);
  ShowField("Bon", !gs);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1_6, Text10, Text11}) w->setVisible(!gs);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1_5, Text7, Text8}) w->setVisible(true);
  snoBox_->setText("1");
  NextSNo = 1;
  State.LineCount = 0;
  CalcTotals();
}

// Adds up the texts in the grid, net from column 9 and profit from column 11. A row counts as a
// line when column 0 is filled, so the blank rows that pad the grid are not counted. Two lines
// with nets 150 and 75.50 give 225.50 and a LineCount of 2, from which ReNumberGrid makes 3 the
// next number.
void frmInv::CalcTotals() {
  // The totals are summed in double precision, as the lines' nets and
  // profits are stored (single precision loses cents above 131,072).
  double net = 0;
  double profit = 0;
  State.LineCount = 0;
  for (int r = 1; r < MSF->rows(); ++r) {
    net += Val(MSF->textMatrix(r, 9));
    profit += Val(MSF->textMatrix(r, 11));
    if (!MSF->textMatrix(r, 0).trimmed().isEmpty()) ++State.LineCount;
  }
  NetTotal = net;
  ProfitTotal = profit;
  SB3->setText(2, HasRight(SectProfitCost.SV) ? Cents(ProfitTotal) : QString());
  SB2->setText(1, "Items : " + QString::number(State.LineCount));
  Label3->setText(Cents(NetTotal));
  CalcAdvTax();
}

// Works out advance tax, grand total and remaining balance from the figures on display. The net is
// read back from Label3, rounded to cents, but the lines the tax rests on come from the work
// table. With a net of 1000, a tax of 5, an old balance of 200 and 300 received, the grand total
// is 1005 and Text16 shows 1005 + 200 - 300 = 905.
void frmInv::CalcAdvTax() {
  double tax = 0;
  const double net = Val(Label3->text());
  if (Check3->isChecked()) {
    std::vector<money::TaxLine> lines;
    try {
      const linework::Table t = workTable();
      const int stp = indexOf("STP"), qty = indexOf("Qty"), bon = indexOf("Bon"), stax = indexOf("Stax");
      for (const linework::Row& r : linework::Read(t, owner()))
        lines.push_back({r.values[stp].toDouble(), r.values[qty].toDouble(), r.values[bon].toDouble(),
                         r.values[stax].toDouble()});
    } catch (const db::Error& e) {
      // the figures keep their last values; the failure is told once
      if (!advTaxFailed_) showError(e.message());
      advTaxFailed_ = true;
      return;
    }
    advTaxFailed_ = false;
    tax = money::WithAdvanceTax(net, money::AdvanceTaxBase(lines), money::AdvanceTaxRate(Option1->isChecked())).tax;
  }
  if (net == 0) tax = 0;
  Text18->setText(Cents(tax));
  const double grand = Val(Label3->text()) + Val(Text18->text());
  Text19->setText(Cents(grand));
  Text16->setText(WholeUnits(Val(Text19->text()) + Val(Text3->text()) - BoxFigure(Text13)));
}

// ---- the header lookups -----------------------------------------------------

std::optional<qint64> frmInv::customerId() const {
  return BoxCode(Text1->text());
}

// Customer, salesman and rep, in the order of the columns CID, SMID and SRID that SaveRowTemp
// stamps with them.
QVariantList frmInv::headerCodes() const {
  // a box holding no code stamps 0, never what Val makes of "1e5"
  return {BoxCode(Text1->text()).value_or(0), BoxCode(Text7->text()).value_or(0), BoxCode(Text11->text()).value_or(0)};
}

// Looks up what Text1 holds. One match fills the header, several open the customer list, whose
// choice comes back through takeCustomer, and none leaves the boxes as they are. A failed read
// shows its message and changes nothing.
void frmInv::CustomerLookup() {
  std::vector<sales::CustomerRow> rows;
  try {
    rows = sales::FindCustomers(Text1->text());
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  Label1_1->setText("Prev Bal: / Total:");
  if (rows.size() >= 2) {
    Customers->open(Text1->text());
    return;
  }
  if (rows.empty()) return;
  const sales::CustomerRow& c = rows.front();
  Text1->setText(QString::number(c.cid));
  Text2->setText(c.name);
  Text15->setText(c.name);
  Text12->setText(c.address);
  Text3->setText(WholeUnits(c.balance));
  Text16->setText(WholeUnits(c.balance));
  State.CustTyp = c.typ;
  Text17->setText(c.contact);
  // Only a customer of type 0, the counter sale, can have the phone number typed in; for the
  // others it stays as stored.
  Text17->setReadOnly(c.typ != 0);
  Staff->afterCustomer(Text7->isVisible());
  if (c.filer == 0) {
    Option2->setChecked(true);
    paint(Shape6, 0xC0E0FF);
  } else {
    Option1->setChecked(true);
    paint(Shape6, 0xC000);
  }
  // Setting the radio button from code does not emit clicked, so the tax for the new filer status
  // has to be computed here. This also rewrites Text16, which held the bare balance until now,
  // with the bill and the received amount counted in.
  CalcAdvTax();
  Label17->setText(c.cnic + " / " + c.ntn);
}

// Takes the row chosen in the customer list. Text1 must hold the code before CustomerLookup runs,
// since the look-up reads it from there and adds what is not taken from the row here: balance,
// type, phone and tax status.
void frmInv::takeCustomer(const documents::CustomerRow& c) {
  Text1->setText(QString::number(c.cid));
  Text2->setText(c.name);
  Text15->setText(c.name);
  Text12->setText(c.address);
  if (Opt().UseSalesman() && !generalStore()) {
    Text7->setFocus();
  } else if (Opt().UseMedRep() && !generalStore()) {
    Staff->setGeneral(true, false);
    Text11->setFocus();
  } else {
    Staff->setGeneral(true, true);
  }
  Customers->close();
  field("Code")->setFocus();
  CustomerLookup();
}

void frmInv::SalesmanLookup() { Staff->lookup(true); }

void frmInv::RepLookup() { Staff->lookup(false); }

// Keys of the staff list. eventFilter returns this result directly, so false leaves the arrow keys
// and the rest to the list itself.
bool frmInv::listKey(QKeyEvent* e) {
  if (isEnter(e)) {
    Staff->take();
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    Staff->cancel(QString());
    (generalStore() ? static_cast<QWidget*>(Text7) : field("Code"))->setFocus();
    return true;
  }
  return false;
}

// ---- the item lookup ----------------------------------------------------------

bool frmInv::lookupCode() {
  CodeLookup();
  return false;  // the lookup moves the focus itself
}

// Tells whether an item may be sold to this customer again. It is true without a customer code,
// without a recent sale, or when the user answers Yes; No is the default button. With a
// ShortItemWindow of 7 the search starts at the date seven days before today. The callers ask this
// only for items marked isShort.
bool frmInv::repeatSaleAllowed(const QString& code) {
  const std::optional<qint64> cid = customerId();
  if (!cid) return true;
  const documents::RepeatSales r =
      documents::RecentSales(*cid, code, Clock::today().addDays(-documents::ShortItemWindow()));
  if (r.count == 0) return true;
  return ui::MsgBox(documents::RepeatSaleQuestion(r), ui::YesNo | ui::Question | ui::DefaultButton2) == ui::Yes;
}

// Sets the price to the newest one this customer had for the item, along with its discount, when
// Check1 is ticked and such a rate exists. Otherwise only the price is set, from the fallback, and
// the discount box keeps its text.
void frmInv::applyTrackRate(const QString& code, const QString& fallbackStp) {
  // a box holding no customer code ("1e5") has no track rate: never customer 1's
  const std::optional<qint64> cid = customerId();
  if (Check1->isChecked() && cid)
    if (const auto t = documents::NewestTrack(*cid, code)) {
      field("STP")->setText(t->tp.toString());
      field("Disc")->setText(t->disc.toString());
      return;
    }
  field("STP")->setText(fallbackStp);
}

// ItemTP and ItemCost hold the figures txtDisc_Enter stores with the line; the boxes TP and Cost
// only mirror them. Price and discount are not touched here, as applyTrackRate sets them.
void frmInv::fillItem(const items::Item& item, const QString& code) {
  field("Code")->setText(code);
  field("Name")->setText(item.name);
  field("Stax")->setText(Cents(item.stax));
  ItemTP = item.tp;
  ItemCost = item.cost;
  field("TP")->setText(PlainNumber(ItemTP));
  field("Cost")->setText(PlainNumber(ItemCost));
}

// Turns the text of the code box into a filled strip. One match fills it and moves on by trade
// style, several open the search list, and none leaves the strip alone. The calls that can throw
// share one try block, so the first failed read ends the look-up with a single message.
void frmInv::CodeLookup() {
  QLineEdit* code = field("Code");
  // showSaved disables Command2 after a save. The same test in OpenLine and txtDisc_Enter keeps
  // lines from being added to or changed in an invoice that is already stored.
  if (!Command2->isEnabled()) return;
  const QString typed = code->text();
  if (typed.trimmed().isEmpty() && !Opt().SearchOnEmptyCode()) {
    code->setFocus();
    return;
  }
  try {
    // a failed read ends the look-up: its next read would only fail again
    // (over a link gone silent, after another wait)
    ShowItemPanels(typed);
    RefreshBatchQty(typed);
    if (items::Find(typed.trimmed()).isShort && !repeatSaleAllowed(typed)) return;
    const std::vector<items::Item> found = items::OfferedMatches(typed, items::OptionMatch(), 2);
    if (found.size() == 1 && !typed.trimmed().isEmpty() && !Opt().AllowDoubleItem() &&
        snoBox_->text().toLongLong() >= NextSNo && ItemInGrid(found.front().code)) {
      ui::MsgBox("This Item is already entered.", ui::OkOnly | ui::Critical, "Double");
      code->selectAll();
      code->setFocus();
      return;
    }
    if (found.empty()) return;
    if (found.size() >= 2) {
      Lists->openSearch(typed);
      return;
    }
    const items::Item& item = found.front();
    if (distribution()) ListNearExpiry(item.code);
    UpdateQty(item.code);
    applyTrackRate(item.code, dec(item.stp));
    fillItem(item, item.code);
    showOnHand(item.qty + item.bonus, item.code);
    field("Batch")->setText(item.batch.isNull() ? "0" : item.batch);
    setMark(false);
    UpdateStockQty(item.code);
    // The first call worked with the text as typed, which may be less than a full code. The panels
    // are shown again now that the code of the match is known.
    ShowItemPanels(item.code);
    focusByStyle();
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// Decides where a found item leads. Distribution goes on to the batch and wholesale to the
// quantity or the price. Retail and the general store enter the line at once with quantity 1, no
// bonus and no discount, so a code alone makes a line. In a general store ManualQty stops this at
// the quantity box; the retail style does not look at it.
void frmInv::focusByStyle() {
  switch (tradeStyle()) {
    case SoftwareStyle::Distribution:
      Lists->focusBatch();
      return;
    case SoftwareStyle::WholeSale:
      (Opt().FocusQty() ? field("Qty") : field("STP"))->setFocus();
      return;
    case SoftwareStyle::GeneralStore:
      if (ManualQty) {
        field("Qty")->setFocus();
        return;
      }
      [[fallthrough]];
    case SoftwareStyle::Retail:
      field("Qty")->setText("1");
      field("Bon")->setText("0");
      field("Disc")->setText("0");
      field("Disc")->setFocus();
      // The discount box has the focus before this call, because txtDisc_Enter does not move it
      // when the work row cannot be written; Enter then tries again.
      txtDisc_Enter();
      return;
  }
}

// Compares upper-cased codes, using the spelling under which the item is stored. Blank rows are
// skipped, so an unknown code, whose stored form is empty, does not match the padding of the grid.
bool frmInv::ItemInGrid(const QString& code) const {
  const QString stored = items::StoredCode(code).trimmed().toUpper();
  for (int r = 1; r < MSF->rows(); ++r)
    if (!MSF->textMatrix(r, 1).isEmpty() && MSF->textMatrix(r, 1).toUpper() == stored) return true;
  return false;
}

// Looks three months ahead from today, the same limit at which Timer3Tick starts to blink the
// expiry.
void frmInv::ListNearExpiry(const QString& code) {
  Label14->setText(items::NearExpiryText(items::NearExpiry(code, Clock::today().addMonths(3))));
}

// ShowItemPanels for callers that have no try block of their own, such as the grid's signals: an
// error is shown here. CodeLookup calls ShowItemPanels directly, so that a failed read ends the
// whole look-up.
void frmInv::ShowItemInfo(const QString& code) {
  try {
    ShowItemPanels(code);
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// Fills the panels for one item; the line profit comes from column 11 of the grid's current row.
// For an unknown code panels 1 to 6 keep their texts, but the profit panel is rewritten either
// way. Panel 7, the customer's track, changes only when trackSet says there is something to show.
void frmInv::ShowItemPanels(const QString& code) {
  const items::Item item = items::Find(code);
  const QString profit = MSF->row() > 0 ? MSF->textMatrix(MSF->row(), 11) : QString();
  const documents::ItemPanels p =
      documents::PanelsFor(item, ItemPanelFlags, HasRight(SectProfitCost.SV), profit, customerId());
  if (item.found)
    for (int n = 1; n <= 6; ++n) SB1->setText(n, p.sb1[size_t(n - 1)]);
  SB3->setText(1, p.lineProfit);
  if (p.trackSet) SB1->setText(7, p.sb1[6]);
  if (distribution()) ListNearExpiry(code);
}

// ---- what the item lists fill in --------------------------------------------------

void frmInv::PickSearchItem(int r) {
  // Takes row r of the search list into the strip. The cells supply code (0), name (1), cost (3),
  // sales tax (4), stock (5), price (6) and batch (7); the trade price and the isShort mark are
  // read from the item itself. The test for a double item comes first, before any box is changed.
  const QString code = Lists->DGp2->text(r, 0);
  if (!Opt().AllowDoubleItem() && ItemInGrid(code)) {
    ui::MsgBox("This Item is already entered.", ui::OkOnly | ui::Critical, "Double");
    Lists->DGp2->setFocus();
    return;
  }
  try {
    UpdateQty(code);
    const items::Item item = items::Find(code);
    field("Code")->setText(code);
    field("Name")->setText(Lists->DGp2->text(r, 1));
    ItemCost = Lists->DGp2->text(r, 3).toDouble();
    field("Cost")->setText(PlainNumber(ItemCost));
    field("Stax")->setText(Cents(Lists->DGp2->text(r, 4).toDouble()));
    if (distribution()) ListNearExpiry(code);
    ItemTP = item.tp;
    field("TP")->setText(Cents(item.tp));
    applyTrackRate(code, Cents(Lists->DGp2->text(r, 6).toDouble()));
    showOnHand(Lists->DGp2->text(r, 5).toLongLong(), code);
    // A No leaves the list open with the focus in it, so another item can be picked.
    if (item.isShort && !repeatSaleAllowed(code)) {
      Lists->DGp2->setFocus();
      return;
    }
    UpdateStockQty(code);
    field("Batch")->setText(Lists->DGp2->text(r, 7));
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  Lists->hideSearch();
  if (distribution()) {
    Lists->focusBatch();
  } else {
    (Opt().FocusQty() ? field("Qty") : field("STP"))->setFocus();
  }
  ShowItemInfo(code);
}

// Takes one batch from the expiry list: batch (column 2), stock (4), price (5) and expiry (7). Row
// 0 is the heading and is refused. From here on the stock limit is that of the batch and not of
// the whole item. All cells have to be read before the list is cleared.
void frmInv::TakeBatch(int r) {
  if (r < 1 || r >= Lists->DGExp->rows()) return;
  field("Batch")->setText(Lists->DGExp->textMatrix(r, 2));
  showOnHand(Lists->DGExp->textMatrix(r, 4).toLongLong(), field("Code")->text().trimmed(), field("Batch")->text());
  field("STP")->setText(Lists->DGExp->textMatrix(r, 5));
  ExpiryText = Lists->DGExp->textMatrix(r, 7);
  SB2->setText(9, ExpiryText);
  Lists->DGExp->hide();
  Lists->DGExp->clear();
  // the price box, then one Tab on from it: the quantity box
  field("Qty")->setFocus();
}

// ---- line entry --------------------------------------------------------------

double frmInv::boxValue(const char* column) const { return Val(field(column)->text()); }

// CalcTotals and OpenLine read these texts back from the grid, so the format also sets the
// precision they work with. Prices, net and cost carry the decimals of the DecLen option, tax and
// discount two, and profit is written out as a plain number.
QString frmInv::cellText(int f, const QVariant& v) const {
  if (v.isNull()) return QString();
  switch (f) {
    case fSTP:
    case fNet:
    case fNet + 1:  // cost
    case fNet + 3:  // trade price
      return dec(v.toDouble());
    case fStax:
    case fDisc:
      return Cents(v.toDouble());
    case fNet + 2:  // profit, as a plain number
      return PlainNumber(v.toDouble());
    default:
      return LineStripEntry::cellText(f, v);
  }
}

// Checks quantity plus bonus against the stock, to which an edited line adds back what the stored
// invoice took. With 5 on hand and 3 taken the limit is 8: 6 + 2 passes, 6 + 3 does not.
// Distribution then refuses; the other styles ask if AlertNegativeStock is set and otherwise let
// it pass. With onceConfirmed a quantity already accepted in its box is not asked about again.
bool frmInv::stockPasses(bool onceConfirmed) {
  const double limit = double(AvailableQty) + (EditLineMode ? Val(EditOldQty) : 0);
  if (boxValue("Qty") + boxValue("Bon") <= limit) return true;
  const QString n = QString::number(AvailableQty);
  if (distribution()) {
    ui::MsgBox("There are only " + n + " Items in this item.Cannot proceed.", ui::OkOnly | ui::Critical,
               "Less Quantity");
    field("Qty")->setFocus();
    return false;
  }
  if (Opt().AlertNegativeStock() && !(onceConfirmed && QtyConfirmed) &&
      ui::MsgBox("There are only " + n + " Items in this item. Do you want to proceed?",
                 ui::YesNo | ui::Question | ui::DefaultButton2, "Less Quantity") != ui::Yes) {
    field("Qty")->setFocus();
    return false;
  }
  return true;
}

// A line opened for editing is checked as its save will be: against the
// item's stock as it stands now (its batch's in the distribution style), not
// the figure of the last lookup, plus what this invoice's stored lines of it
// took, which the save gives back first. A line of an invoice not yet saved
// has taken nothing.
void frmInv::editLimit(const QString& code, const QString& batch) {
  qint64 onHand = 0, took = 0;
  try {
    std::optional<items::Batch> b;
    if (distribution()) b = items::FindBatch(code.trimmed(), batch);
    // When the batch is not found both figures change over together: the stock is that of the
    // whole item, and the loop below counts the stored lines of the item whatever their batch.
    if (b) {
      onHand = b->qty + b->bon;
    } else {
      const items::Item it = items::Find(code.trimmed());
      onHand = it.qty + it.bonus;
    }
    if (IsEditing)
      for (const documents::Line& l : documents::LoadLines(documents::Kind::SaleInvoice, DocNo))
        if (l.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0 &&
            (!b || l.batch.compare(batch, Qt::CaseInsensitive) == 0))
          took += l.qty + l.bon;
  } catch (const db::Error& e) {
    // A failed read still goes on to the lines below, where a figure not yet read counts as 0.
    showError(e.message());
  }
  showOnHand(onHand, code.trimmed(), distribution() ? batch : QString());
  EditOldQty = QString::number(took);
}

// Item and batch are remembered with the figure, so showOnHandAgain can read the same stock once a
// save has changed it.
void frmInv::showOnHand(qint64 qty, const QString& code, const QString& batch) {
  AvailableQty = qty;
  onHandCode_ = code;
  onHandBatch_ = batch;
  Label13->setText(QString::number(AvailableQty));
}

// Reads the stock shown last once more. A batch that can no longer be found gives way to the
// figure of the whole item. Without an earlier look-up there is nothing to read.
void frmInv::showOnHandAgain() {
  if (onHandCode_.isEmpty()) return;
  try {
    std::optional<items::Batch> b;
    if (!onHandBatch_.isEmpty()) b = items::FindBatch(onHandCode_, onHandBatch_);
    if (b) {
      showOnHand(b->qty + b->bon, onHandCode_, onHandBatch_);
    } else {
      const items::Item it = items::Find(onHandCode_);
      showOnHand(it.qty + it.bonus, onHandCode_);
    }
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

void frmInv::txtSTP_Enter() { field("Qty")->setFocus(); }

// Leaves the quantity box for the bonus, or for the tax in a general store, where the bonus box is
// hidden. It passes false to stockPasses, so each Enter here puts the stock question anew;
// QtyConfirmed then spares the user the same question in the bonus and discount boxes.
void frmInv::txtQty_Enter() {
  if (!numbersTaken(field("Qty"))) return;
  if (boxValue("Qty") == 0 && !Opt().AllowBonusNoQty()) {
    ui::MsgBox("Enter Quantity Please", ui::OkOnly | ui::Critical, "Quantity");
    field("Qty")->setFocus();
    return;
  }
  ManualQty = false;
  if (!stockPasses(false)) return;
  QtyConfirmed = true;
  (generalStore() ? field("Stax") : field("Bon"))->setFocus();
}

// The bonus counts against the stock too, so the check is made again with it. In the distribution
// style this can still refuse a line whose quantity alone had passed.
void frmInv::txtBonus_Enter() {
  if (boxValue("Qty") == 0 && !Opt().AllowBonusNoQty()) {
    ui::MsgBox("Enter Quantity Please", ui::OkOnly | ui::Critical, "Quantity");
    field("Qty")->setFocus();
    return;
  }
  ManualQty = false;
  if (field("Bon")->text().trimmed().isEmpty()) field("Bon")->setText("0");
  // a number refused as too large is never counted against the stock
  if (!numbersTaken(field("Bon")) || !stockPasses(true)) return;
  field("Disc")->setFocus();
}

void frmInv::txtStax_Enter() {
  if (field("Stax")->text().trimmed().isEmpty()) field("Stax")->setText("0");
  field("Disc")->setFocus();
}

// Turns the strip into a line and returns true only when it is written. The code, the stock, the
// quantity, the size of the net and a possible loss are checked in that order. A refusal leaves
// the strip filled, so the user can correct one box and press Enter again.
bool frmInv::txtDisc_Enter() {
  if (!Command2->isEnabled()) return false;
  QLineEdit* disc = field("Disc");
  if (disc->text().trimmed().isEmpty()) disc->setText("0");
  const QString code = field("Code")->text();
  try {
    // Catches a code that was typed or changed without a look-up: an empty stored form means that
    // no such item exists.
    if (items::StoredCode(code).isEmpty()) {
      ui::MsgBox("Item with code : " + code + " does not exist", ui::OkOnly | ui::Critical, "No Item found");
      field("Code")->setFocus();
      return false;
    }
  } catch (const db::Error& e) {
    showError(e.message());
    return false;
  }
  ManualQty = false;
  if (!numbersTaken(disc) || !stockPasses(true)) return false;
  // The confirmation is used up by this line. If one of the checks below refuses it, the next
  // Enter asks about the stock again.
  QtyConfirmed = false;
  const double qty = boxValue("Qty"), bon = boxValue("Bon");
  // Without AllowBonusNoQty a quantity is required. With it, quantity 0 and bonus 2 make a line,
  // but 0 and 0 do not.
  if ((!Opt().AllowBonusNoQty() && qty == 0) || qty + bon == 0) {
    ui::MsgBox("Enter Quantity please.", ui::OkOnly | ui::Critical, "Quantity");
    field("Qty")->setFocus();
    return false;
  }
  if (field("Qty")->text().trimmed().isEmpty()) field("Qty")->setText("0");
  // The discount is rounded in its box and read back on the next line, so net and profit are
  // worked out from the figure the user sees.
  disc->setText(Cents(boxValue("Disc")));
  const double stp = boxValue("STP"), d = boxValue("Disc"), stax = boxValue("Stax");
  // the line's profit over all it hands over
  const double profit = money::LineProfit(stp, d, qty, bon, ItemCost) * (qty + bon);
  const double net = money::LineNet(stp, d, qty, bon, stax);
  if (const QString refused = EntryNumberRefusal(net, false); !refused.isEmpty()) {
    ui::MsgBox(refused, ui::OkOnly | ui::Critical, kEntryNumberTitle);
    field("Qty")->setFocus();
    return false;
  }
  field("Net")->setText(PlainNumber(net));
  SB3->setText(1, ItemPanelFlags[1] && HasRight(SectProfitCost.SV) ? Cents(profit) : QString());
  // A profit of exactly 0 asks as well, not just a loss. With AllowBonusNoQty set the question is
  // left out altogether.
  if (profit <= 0 && !Opt().AllowBonusNoQty() &&
      ui::MsgBox("There is loss of Rs: " + Cents(profit) + ". Do you want to continue?",
                 ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Yes) {
    disc->selectAll();
    disc->setFocus();
    return false;
  }
  // stripValues reads the boxes. Net, cost, profit and trade price are then put in from the
  // variables, because the profit is not written to a box and the others should be stored as
  // computed and not as shown.
  QVariantList values = stripValues();
  values[fNet] = net;
  values[fNet + 1] = ItemCost;
  values[fNet + 2] = profit;
  values[fNet + 3] = ItemTP;
  const bool edited = EditLineMode;
  // SaveRowTemp uses this number only to find the row an edit replaces; a new line is appended
  // without it.
  const qint64 sno = edited ? EditingLine : NextSNo;
  // the line enters the grid only once its work row is written
  if (!SaveRowTemp(sno, edited, values)) return false;
  EditOldQty = "0";
  // Runs before closeLine, which writes NextSNo into the number box and needs the new value.
  // During an edit ReNumberGrid leaves that box alone, so closeLine is what moves it on.
  ReNumberGrid();
  closeLine();
  field("Code")->setFocus();
  IsSaved = false;
  setMark(false);
  return true;
}

// Writes one line to the work table, replacing row sno after an edit and appending otherwise. The
// commit comes last, so the line and the header stamp are stored together. On a failure the user
// is told to try again, and false keeps txtDisc_Enter from touching the grid.
bool frmInv::SaveRowTemp(qint64 sno, bool edited, const QVariantList& values) {
  const linework::Table t = workTable();
  try {
    db::Transaction tx;
    // the first line of a new invoice: this computer's rows of earlier
    // unsaved invoices go (the sale save clears them too)
    if (!edited && NextSNo == 1) linework::ClearComputer(t, owner().compN);
    if (edited)
      linework::Replace(t, owner(), sno, values);
    else
      linework::Append(t, owner(), values);
    // The stamp is repeated with each line written, so the work rows carry the header codes as
    // they stood at the last line. The values must follow the order of the column names. The
    // number is 0 for an invoice not yet stored and DocNo for one opened by its number.
    linework::Stamp(t, owner(), {"CID", "SMID", "SRID", "Dat", "InvNo"},
                    headerCodes() << State.InvDate << (IsEditing ? DocNo : 0));
    tx.commit();
    return true;
  } catch (const db::Error&) {
    ui::MsgBox("Try again.", ui::OkOnly | ui::Information, "Data Updation executed");
    return false;
  }
}

void frmInv::closeLine() {
  // Net has to be cleared last: emptying price, quantity, bonus or discount recomputes it and
  // would put a figure back into the box.
  for (const char* col : {"Code", "Name", "Batch", "STP", "Qty", "Bon", "Stax", "Disc", "Net"}) field(col)->clear();
  EditLineMode = false;
  EditingLine = 0;
  EditOldQty = "0";
  snoBox_->setText(QString::number(NextSNo));
  SB2->setText(9, QString());
  ExpiryText = QLocale::c().toString(Clock::today().addMonths(45), "MMM-yyyy");
}

// Refills the grid and takes the next number from the count of lines, so a deletion leaves no gap:
// of four lines three remain, and the next number is 4 again. While a line is open for editing,
// the number box keeps the number of that line.
void frmInv::ReNumberGrid() {
  try {
    RefreshLines();  // the work rows are numbered 1..n oldest first
  } catch (const db::Error& e) {
    showError(e.message());
  }
  MSF->setColWidth(0, 800);
  NextSNo = State.LineCount + 1;
  if (!EditLineMode) snoBox_->setText(QString::number(NextSNo));
}

// The next free number leads to the code box for a new line, and the number of an existing line
// opens it for editing. Any other number does nothing. Text that is no number counts as 0, and
// OpenLine turns away a row without a line.
void frmInv::txtSno_Enter() {
  const QString t = snoBox_->text().trimmed();
  if (t.isEmpty()) return;
  const qint64 n = t.toLongLong();
  if (n == NextSNo) {
    field("Code")->setFocus();
    return;
  }
  for (int r = 1; r < MSF->rows(); ++r)
    if (lineAt(r) == n) {
      OpenLine(r);
      return;
    }
}

// Copies a grid line back into the strip for editing. Its row stays in the work table unchanged
// until txtDisc_Enter replaces it, so an edit given up through closeLine loses nothing. Blank rows
// and saved invoices are refused.
void frmInv::OpenLine(int r) {
  const qint64 sno = lineAt(r);
  if (sno <= 0 || !Command2->isEnabled()) return;
  const char* cols[] = {"Code", "Name", "Batch", "STP", "Qty", "Bon", "Stax", "Disc", "Net"};
  // Net stands last in the list, so the text from the grid remains after filling price, quantity,
  // bonus and discount has recomputed it.
  for (int c = 0; c < 9; ++c) field(cols[c])->setText(MSF->textMatrix(r, c + 1));
  ItemCost = Val(MSF->textMatrix(r, 10));
  ItemTP = Val(MSF->textMatrix(r, 12));
  field("Cost")->setText(MSF->textMatrix(r, 10));
  field("TP")->setText(MSF->textMatrix(r, 12));
  editLimit(MSF->textMatrix(r, 1), MSF->textMatrix(r, 3));
  EditingLine = sno;
  // From here on txtDisc_Enter replaces row EditingLine instead of appending one, and stockPasses
  // adds EditOldQty to the limit.
  EditLineMode = true;
  snoBox_->setText(QString::number(sno));
  (Opt().FocusQty() ? field("Qty") : field("STP"))->setFocus();
}

// Opens the first match from the top of the grid. The comparison is exact, unlike the one in
// ItemInGrid, so the code must be written as the grid shows it.
void frmInv::EditLineByCode(const QString& code) {
  for (int r = 1; r < MSF->rows(); ++r)
    if (lineAt(r) > 0 && MSF->textMatrix(r, 1) == code) {
      OpenLine(r);
      return;
    }
}

// Deletes the first line with this code and asks nothing; F9 in lineKey puts the question before
// calling. closeLine empties the code box and ends an open edit, so the code has to come in as a
// value and cannot be read from the box afterwards.
void frmInv::DeleteLineByCode(const QString& code) {
  if (code.isEmpty()) return;
  closeLine();
  for (int r = 1; r < MSF->rows(); ++r)
    if (lineAt(r) > 0 && MSF->textMatrix(r, 1) == code) {
      MSF->setCell(r, 0);
      if (RemoveLine(r)) ReNumberGrid();
      // One line goes per call. The loop must not run on, because ReNumberGrid has refilled the
      // grid and the rows stand elsewhere.
      break;
    }
  field("Code")->setFocus();
}

void frmInv::DeleteGridLine(int r) {
  if (lineAt(r) <= 0) return;
  if (ui::MsgBox("Do you want to delete this item?", ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Yes)
    return;
  // an open edit is closed first, so it never overwrites another line
  if (EditLineMode) closeLine();
  if (RemoveLine(r)) ReNumberGrid();
  MSF->setFocus();
}

// ---- timers, panels, warranty -------------------------------------------------

void frmInv::Timer3Tick() {
  LbTime->setText(Clock::timeText());
  // The time of a new invoice runs on while it is empty or unsaved and stands still once it is
  // saved with lines. The time of an opened invoice is left alone.
  if (!IsEditing && (!IsSaved || NextSNo < 2)) Text14->setText(Clock::timeText());
  LbSec->setStyleSheet(IsEditing ? "color: #ff0000" : "color: #000000");
  // The text names no day, so it reads as the first of the month. On 15 March the limit is 15
  // June: an expiry in June (1 June) is due, one in July is not. When due, the panel changes
  // between the text and nothing at every tick, which makes it blink.
  const QDate expiry = QLocale::c().toDate(ExpiryText, "MMM-yyyy");
  if (expiry.isValid() && expiry <= Clock::today().addMonths(3))
    SB2->setText(9, SB2->text(9).isEmpty() ? ExpiryText : QString());
}

void frmInv::ShowProfitPanels() {
  for (int n : {1, 2, 4, 7}) SB1->panel(n)->setVisible(true);
}

// The note is stored as an option, which the constructor reads to mark the same choice in the next
// window.
void frmInv::ChooseWarranty(int note) {
  for (int i = 0; i < 3; ++i) markers_[size_t(i)]->setVisible(i == note);
  Opt().setWarrantyNote(note);
}

// ---- save, print, received amount ----------------------------------------------

sales::InvoiceForm frmInv::formFromBoxes() const {
  // Collects the window for the sales functions. Date and key are taken from State.InvDate and
  // RNDT and not from the boxes that show them, so the text in Text5 or Label9 has no effect on a
  // save.
  sales::InvoiceForm f;
  f.customerCode = Text1->text();
  f.customerName = Text2->text();
  f.balance = Text3->text();
  f.number = Text4->text();
  f.date = State.InvDate;
  f.salesmanCode = Text7->text();
  f.reference = Text9->text();
  f.srepName = Text10->text();
  f.srepCode = Text11->text();
  f.address = Text12->text();
  f.displayName = Text15->text();
  f.phone = Text17->text();
  f.received = Text13->text();
  f.advanceTax = Text18->text();
  f.grandTotal = Text19->text();
  f.netTotal = Label3->text();
  f.rndt = RNDT;
  f.applyAdvanceTax = Check3->isChecked();
  f.filer = Option1->isChecked();
  f.sendSms = Check2->isChecked();
  // The caption itself carries this flag, so the text boxesFromForm sets for a new balance must go
  // on starting with "New".
  f.newBalanceCaption = Label1_1->text().startsWith(QLatin1String("New"));
  return f;
}

// Writes back the fields a sales function may have changed; customer, salesman and address boxes
// are left out. Text13 comes after totals, balance and caption, because a change in it recomputes
// Text16 from those boxes.
void frmInv::boxesFromForm(const sales::InvoiceForm& f) {
  Text4->setText(f.number);
  Label3->setText(f.netTotal);
  Text19->setText(f.grandTotal);
  Text3->setText(f.balance);
  Label1_1->setText(f.newBalanceCaption ? "New Bal: / Total:" : "Prev Bal: / Total:");
  Text17->setText(f.phone);
  Text13->setText(f.received);
  Text11->setText(f.srepCode);
  Text10->setText(f.srepName);
  Text9->setText(f.reference);
}

void frmInv::focusOn(sales::Focus f) {
  QWidget* to = nullptr;
  switch (f) {
    case sales::Focus::None: return;
    case sales::Focus::CustomerCode: to = Text1; break;
    case sales::Focus::SalesmanCode: to = Text7; break;
    case sales::Focus::SrepCode: to = Text11; break;
    case sales::Focus::Received: to = Text13; break;
    case sales::Focus::ItemCode: to = field("Code"); break;
  }
  // A box hidden by the trade style, such as Text11 in a general store, is passed over and the
  // focus stays where it is.
  if (to && to->isEnabled() && to->isVisible()) to->setFocus();
}

// Takes over the result of a save. The two flags are copied back even after a refusal; the rest
// needs a real save. Disabling Command2 prevents a second save and closes the strip for further
// lines. The stock figure is read again at the end, since the save has changed it.
void frmInv::showSaved(const sales::SaveResult& r) {
  IsSaved = State.IsSaved;
  IsEditing = State.IsEditing;
  if (!r.saved) return;
  LastDocNo = State.LastInvNo;
  DocNo = BoxCode(Text4->text(), CodeColumn::Number).value_or(0);
  setMark(true);
  SB3->setText(3, r.dayProfit);
  Command2->setEnabled(false);
  showOnHandAgain();
}

// For use before a save. Printing and receiving money take formFromBoxes instead and work with
// State as the last save or clearing left it.
sales::InvoiceForm frmInv::formForSave() {
  // the base window's flags follow the lines typed and the number opened
  State.IsSaved = IsSaved;
  State.IsEditing = IsEditing;
  State.LastInvNo = LastDocNo;
  return formFromBoxes();
}

// The order matters: boxesFromForm puts the final invoice number into Text4, showSaved reads DocNo
// from there, and the focus moves last, when the boxes are settled.
bool frmInv::SaveInvoice() {
  sales::InvoiceForm f = formForSave();
  const sales::SaveResult r = sales::SaveInvoice(f, State);
  boxesFromForm(f);
  showSaved(r);
  focusOn(r.focus);
  return r.saved;
}

void frmInv::SaveAndPrint() {
  // without the reports right F4 only saves
  if (!Command3->isEnabled()) {
    if (Command2->isEnabled()) SaveInvoice();
    return;
  }
  sales::InvoiceForm f = formForSave();
  const sales::SaveAndPrintResult r = sales::SaveAndPrint(f, State);
  boxesFromForm(f);
  showSaved(r.save);
  // A print that waits sends the user to the received amount, whatever box the save asked for.
  if (r.print == sales::PrintOutcome::Waiting)
    Text13->setFocus();
  else
    focusOn(r.save.focus);
}

void frmInv::Text13_Enter() {
  if (!TakeBoxNumber(Text13)) return;
  sales::InvoiceForm f = formFromBoxes();
  const sales::ReceivedResult r = sales::ReceiveAmount(f, State, Text13->text());
  boxesFromForm(f);
  focusOn(r.focus);
}

void frmInv::Text13_InFull() {
  if (!TakeBoxNumber(Text13)) return;
  sales::InvoiceForm f = formFromBoxes();
  QString received = Text13->text();
  const sales::ReceivedResult r = sales::ReceiveAmountInFull(f, State, received);
  // The amount comes back in the local text and not in the form. Without this line boxesFromForm
  // would put the old text back into Text13.
  f.received = received;
  boxesFromForm(f);
  focusOn(r.focus);
}

void frmInv::Print() {
  if (sales::PrintSaleInvoice(formFromBoxes(), State) == sales::PrintOutcome::Waiting) Text13->setFocus();
}

void frmInv::received(bool focused) {
  Text13->setStyleSheet(QString("background-color: %1; color: %2")
                            .arg(sales::VbColour(focused ? 0xC0FFFF : 0x4080).name(), focused ? "black" : "yellow"));
  QFont f = SB1->font();
  f.setBold(focused);
  SB1->setFont(f);
  if (focused) QTimer::singleShot(0, Text13, &QLineEdit::selectAll);
}

// The payment rule is read anew at each tick, so a change of the option shows in a window already
// open. The background is painted once, at the first tick.
void frmInv::Timer1Tick() {
  Label12->setText(sales::PaymentLabel());
  if (backgroundPainted_) return;
  backgroundPainted_ = true;
  procedures::run("TileBackground", this);
}

// ---- keys --------------------------------------------------------------------

bool frmInv::headerKey(QObject* box, QKeyEvent* e) {
  // Keys of the header boxes. True uses the key up and false leaves it to the box; eventFilter
  // returns this result without asking the base window. A read-only Text15 is stepped over in both
  // directions.
  const int k = e->key();
  const bool enter = isEnter(e);
  const auto go = [](QWidget* w) {
    w->setFocus();
    return true;
  };
  if (k == Qt::Key_CapsLock && (box == Text7 || box == Text11)) {
    Q_EMIT SB1->clicked(1);
    return false;
  }
  if (box == Text2) {
    if (k == Qt::Key_Down) return go(Text15->isReadOnly() ? Text12 : Text15);
    if (k == Qt::Key_Left) return go(Text1);
  } else if (box == Text15) {
    if (enter || k == Qt::Key_Down) return go(Text12);
    if (k == Qt::Key_Up) return go(Text2);
  } else if (box == Text12) {
    if (enter) return go(generalStore() ? static_cast<QWidget*>(field("Code")) : Text7);
    if (k == Qt::Key_Up) return go(Text15->isReadOnly() ? Text2 : Text15);
  } else if (box == Text17 || box == Text9) {
    if (enter) return go(field("Code"));
  } else if (box == Text7) {
    if (enter) {
      SalesmanLookup();
      return true;
    }
    if (k == Qt::Key_Up) return go(Text12);
  } else if (box == Text11) {
    if (enter) {
      RepLookup();
      return true;
    }
    if (k == Qt::Key_Up) return go(Text7);
  } else if (box == Text13) {
    if (enter) {
      Text13_Enter();
      return true;
    }
    if (k == Qt::Key_Escape || k == Qt::Key_F9) {
      Text13_InFull();
      return true;
    }
  }
  return false;
}

// Keys of the strip's boxes. Most special keys act in the code box alone but are used up in the
// other boxes too (F2, F3, F9, Esc, Home). Up and Down are passed on from the other boxes. A false
// result goes on to the base window's filter.
bool frmInv::lineKey(QLineEdit* box, QKeyEvent* e) {
  const bool code = box == field("Code");
  switch (e->key()) {
    case Qt::Key_F5:  // the save, F4 save and print, F8 print, F12 clear
    case Qt::Key_F4:
    case Qt::Key_F8:
    case Qt::Key_F12:
    case Qt::Key_End:
      return documentKey(e);
    case Qt::Key_CapsLock:
      Q_EMIT SB1->clicked(1);
      return false;
    case Qt::Key_F9:
      if (code && !box->text().isEmpty() && State.LineCount > 0 &&
          ui::MsgBox("Do you want to delete the item?", ui::YesNo | ui::Question | ui::DefaultButton2,
                     "Delete Item") == ui::Yes)
        DeleteLineByCode(box->text());
      return true;
    case Qt::Key_F3:
      if (code) EditLineByCode(box->text());
      return true;
    case Qt::Key_F2:
      if (code) EditLineByCode(box->text().trimmed());
      return true;
    case Qt::Key_Escape:
      if (code) ManualQty = true;
      return true;
    case Qt::Key_Home:
      if (code) Text13->setFocus();
      return true;
    case Qt::Key_Up:
      if (code) Text1->setFocus();
      return code;
    case Qt::Key_Down:
      if (code) {
        MSF->setFocus();
        MSF->setCell(std::max(MSF->row(), 1), 0);
      }
      return code;
    case Qt::Key_Left: {
      // Left goes back a box only from the start of the text or while text is selected. As a box
      // selects its text on getting the focus, Left steps back at once there, but moves the cursor
      // after typing.
      if (box->cursorPosition() > 0 && !box->hasSelectedText()) return false;
      QWidget* to = nullptr;
      if (code) {
        // The number box is read-only except while it is visited this way; eventFilter locks it
        // again when the focus leaves.
        snoBox_->setReadOnly(false);
        to = snoBox_;
      } else if (box == field("Batch")) {
        to = field("Code");
      } else if (box == field("STP")) {
        to = tradeStyle() == SoftwareStyle::WholeSale ? field("Batch") : field("Code");
      } else if (box == field("Qty")) {
        to = field("STP");
      } else if (box == field("Bon")) {
        to = field("Qty");
      } else if (box == field("Disc")) {
        to = generalStore() ? field("Qty") : field("Bon");
      }
      if (!to) return false;
      to->setFocus();
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (code) {
        CodeLookup();
        return true;
      }
      if (box == field("Batch")) {
        // In the distribution style Enter does not move on from here, as price and stock limit are
        // to come from the batch chosen in TakeBatch.
        if (!distribution()) field("STP")->setFocus();
      } else if (box == field("STP")) {
        txtSTP_Enter();
      } else if (box == field("Qty")) {
        txtQty_Enter();
      } else if (box == field("Bon")) {
        txtBonus_Enter();
      } else if (box == field("Stax")) {
        txtStax_Enter();
      } else if (box == field("Disc")) {
        txtDisc_Enter();
      }
      return true;
    default:
      // a key typed into a blank tax box comes after a "0"
      if (box == field("Stax") && box->text().isEmpty() && !e->text().isEmpty() && e->text().at(0).isDigit())
        box->setText("0");
      return false;
  }
}

bool frmInv::gridKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F5:
    case Qt::Key_F4:
    case Qt::Key_F12:
      // The key is passed on as if pressed in the code box and counts as used up whatever lineKey
      // returns, so the grid does not act on it a second time.
      return lineKey(field("Code"), e) || true;
    case Qt::Key_F8:
      return true;
    case Qt::Key_F9:
    case Qt::Key_Delete:
      DeleteGridLine(MSF->row());
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F3:
      return true;
    case Qt::Key_End:
      // Only Shift+End frees the number box from the grid; End alone is used up without effect.
      if (e->modifiers().testFlag(Qt::ShiftModifier)) unlockNumber();
      return true;
    case Qt::Key_Escape:
      field("Code")->setFocus();
      return true;
    default:
      return false;
  }
}

// Sends the events of the watched widgets to their handlers. Among the keys the number box comes
// first and Ctrl+P second, before the handler of the box itself, so Ctrl+P works from wherever the
// filter is installed. Focus events mostly colour boxes and tidy their texts, and then go on to
// the base window.
bool frmInv::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (watched == Text4 && numberBoxKey(e)) return true;
    if (e->key() == Qt::Key_P && (e->modifiers().testFlag(Qt::ControlModifier))) {
      // open() returns at once, so the dialog has to live on after this function and deletes
      // itself when closed. The panels appear only if it emits Granted.
      auto* d = new frmSecurity(this);
      d->setAttribute(Qt::WA_DeleteOnClose);
      connect(d, &frmSecurity::Granted, this, &frmInv::ShowProfitPanels);
      d->open();
      return true;
    }
    if (watched == Text1) {
      if (isEnter(e)) {
        CustomerLookup();
        return true;
      }
      if (e->key() == Qt::Key_F8) {
        if (Command3->isEnabled()) Print();
        return true;
      }
      if (e->key() == Qt::Key_CapsLock) Q_EMIT SB1->clicked(1);
      return LineStripEntry::eventFilter(watched, event);
    }
    if (watched == MSF) return gridKey(e) || LineStripEntry::eventFilter(watched, event);
    if (watched == List1) return listKey(e);
    if (watched == snoBox_) {
      if (isEnter(e)) {
        txtSno_Enter();
        return true;
      }
      return false;
    }
    // Filters are installed while the window is still being built, so an event can arrive before
    // Lists or Customers exist; hence the tests for null here and below.
    if (Lists && watched == Lists->DGExp) return Lists->batchKey(e);
    if (Lists && watched == Lists->Text6) return Lists->searchBoxKey(e);
    for (QLineEdit* b : boxes_)
      if (watched == b) return lineKey(b, e) || LineStripEntry::eventFilter(watched, event);
    if (watched == Text2 || watched == Text15 || watched == Text12 || watched == Text17 || watched == Text9 ||
        watched == Text7 || watched == Text11 || watched == Text13)
      return headerKey(watched, e);
  } else if (event->type() == QEvent::FocusOut) {
    if (watched == Text13) received(false);
    for (QLineEdit* b : boxes_)
      if (watched == b && b != field("Name") && b != field("Net")) b->setStyleSheet("background-color: white");
    if (watched == field("Bon") && field("Bon")->text().trimmed().isEmpty()) field("Bon")->setText("0");
    if (watched == Text1) {
      // Leaving the box refreshes the name, with "0" for a code that has no customer. A failed
      // read is passed over without a message, since a box shown here would move the focus again
      // in the middle of the change.
      if (const std::optional<qint64> cid = BoxCode(Text1->text())) {
        try {
          const QVariant name = GetValue("Customer", "Name", db::Query("CID = ?", {*cid}));
          Text2->setText(IsEmptyValue(name) ? "0" : name.toString());
        } catch (const db::Error&) {
        }
      }
    } else if (watched == field("Code")) {
      try {
        field("Name")->setText(items::NameOf(field("Code")->text().trimmed()));
      } catch (const db::Error&) {
      }
      field("Name")->setStyleSheet("background-color: white");
    } else if (watched == snoBox_) {
      snoBox_->setReadOnly(true);
      // An emptied box would read as 0, and CodeLookup would then take the line for an old one and
      // skip its check for double items.
      if (snoBox_->text().trimmed().isEmpty()) snoBox_->setText(QString::number(NextSNo));
    } else if (Customers && watched == Customers->grid()) {
      // Waits until the focus change is complete. If the grid has the focus back by then, the
      // customer list stays open.
      QTimer::singleShot(0, this, [this] {
        if (!Customers->grid()->hasFocus()) Customers->close();
      });
    }
  } else if (event->type() == QEvent::FocusIn) {
    // Selecting waits for the event loop, because the mouse press that brought the focus would
    // otherwise drop the selection again.
    if (watched == Text1 || watched == Text9 || watched == Text15 || watched == snoBox_)
      QTimer::singleShot(0, static_cast<QLineEdit*>(watched), &QLineEdit::selectAll);
    if (watched == Text17) Text17->setText(Text17->text().trimmed());
    if (watched == Text13) received(true);
    for (QLineEdit* b : boxes_)
      if (watched == b && b != field("Name") && b != field("Net")) {
        paint(b, 0xC0FFFF);
        QTimer::singleShot(0, b, &QLineEdit::selectAll);
      }
    if (Lists && watched == field("Batch")) Lists->batchFocused();
  } else if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 3; ++i)
      if (watched == warranty_[size_t(i)]) {
        // The label's index is the note itself: 0 for no warranty, 1 and 2 for the two notes.
        ChooseWarranty(i);
        return true;
      }
  }
  return LineStripEntry::eventFilter(watched, event);
}
