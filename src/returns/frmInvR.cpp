/*
 * Runs the sale return window on top of EntryFrame: Config describes the boxes and columns, and
 * the overrides add the customer header, the profit figures, the invoice import and the payment
 * box. A line goes from the code box or the search list through lineChecks into the grid and the
 * owner's TempSR rows, and saveCard stores what those rows hold, not what the grid shows.
 * LineCost, LineTP and LineProfit carry the open line's hidden figures between these steps.
 * storedNo_ tells whether a stored return is on screen; paying back, saving again and printing
 * depend on it.
 */
#include "returns/frmInvR.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/KeyFilters.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/Rounding.h"
#include "core/StockProcs.h"
#include "core/TextValues.h"
#include "core/WindowRegistry.h"
#include "documents/Money.h"
#include "documents/Posting.h"
#include "documents/SaleHistory.h"
#include "documents/Statements.h"
#include "documents/ui/CustomerPick.h"
#include "documents/ui/PanelBar.h"
#include "documents/ui/StaffPick.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/ui/ColumnStrip.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "returns/rptInvR1.h"
#include "platform/numbers.h"

namespace {

// Turns null by itself when the window is destroyed, so current() cannot hand out a dead pointer.
QPointer<frmInvR> g_open;

const char* const kDeleteQuestion = "Do you want to delete this item from the invoice?";
// The six boxes where the window's keys (save, print, clear, edit) act.
const char* const kEntryBoxes[] = {"txtCode", "txtBatch", "txtSTP", "txtQty", "txtBonus", "txtDisc"};

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
bool withCtrl(const QKeyEvent* e) { return e->modifiers().testFlag(Qt::ControlModifier); }
void showError(const QString& text) { ui::MsgBox(text, ui::OkOnly | ui::Critical, "Error"); }
QString plain(double v) { return PlainNumber(v); }
void paint(QWidget* w, const char* background) { w->setStyleSheet(QString("background-color: %1").arg(background)); }

}  // namespace

EntryFrameConfig frmInvR::Config() {
  // The result is passed to the base constructor, before this window has widgets, so nothing here
  // may touch a box or a member.
  EntryFrameConfig c;
  const documents::DocumentKind& k = documents::Describe(documents::Kind::SaleReturn);
  // The defaults of the document kind are copied in first; placed lower down, this would overwrite
  // the settings made for this window.
  static_cast<DocumentConfig&>(c) = ConfigFor(k);
  c.objectName = "frmInvR";
  c.caption = "Sale Return";
  c.section = "Sale Return";
  c.kind = k;
  c.editRight = SectInvoice.Edt;
  using F = StripField;
  c.fields = {{"txtSno", "sno", "S.No", F::Whole, false, 800},
              {"txtCode", "code", "Code", F::Text, false, 1200},
              {"txtName", "Name", "Item Name", F::Text, true, 4070},
              {"txtBatch", "Batch", "Batch", F::Text, false, 1500},
              {"txtSTP", "STP", "S.Price", F::Decimal, false, 1200},
              {"txtQty", "Qty", "Quantity", F::Whole, false, 1200},
              {"txtBonus", "Bon", "Bonus", F::Whole, false, 1100},
              {"txtStax", "Stax", "S.Tax", F::Decimal, true, 1000},
              {"txtDisc", "Disc", "Disc", F::Decimal, false, 1000},
              {"txtNet", "Net", "Net Amount", F::Decimal, true, 1500}};
  c.stripHeadings = false;
  c.newestOnTop = true;
  using C = FrameColumn;
  // Cost, Profit and TP have width 0: they ride along unseen, and takeLineState and CalcTotals
  // read them back from the grid.
  c.columns = {{"S.No", "sno", 800, 800},
               {"Code", "code", 1200, 1200},
               {"Item Name", "Name", 4070, 4070},
               {"Batch", "Batch", 1500, 1500},
               {"S.Price", "STP", 1200, 1200, C::Amount},
               {"Quantity", "Qty", 1200, 1200, C::Number, true},
               {"Bonus", "Bon", 1100, 1100, C::Number, true},
               {"S.Tax", "Stax", 1000, 1000, C::Cents},
               {"Disc", "Disc", 1000, 1000, C::Cents},
               {"Net Amount", "Net", 1500, 1500, C::Amount},
               {"Cost", "Cost", 0, 0, C::Amount},
               {"Profit", "Profit", 0, 0, C::Number},
               {"TP", "TP", 0, 0, C::Amount}};
  c.chain = {"txtCode", "txtBatch", "txtSTP", "txtQty", "txtBonus", "txtDisc"};
  c.zeroWhenEmpty = {"Disc", "Qty"};
  c.editFocus = "txtSTP";
  c.upLoadsNext = false;
  c.f4SavesOnly = false;
  c.deleteByCode = kDeleteQuestion;
  c.deleteInGrid = "Do you want to delete this item?";
  c.deleteInList = kDeleteQuestion;
  c.restoreQuestion = "The current invoice is not saved. Do you want to load unsaved invoice?";
  return c;
}

// A window whose object name has been emptied does not count as open, even while the object still
// exists.
frmInvR* frmInvR::current() { return g_open && !g_open->objectName().isEmpty() ? g_open.data() : nullptr; }

frmInvR::frmInvR(QWidget* parent) : EntryFrame(Config(), parent) {
  g_open = this;
  // Has to come before the lines below, which use Check1, Command6 and other widgets that
  // buildHeader creates.
  setUp();  // ClearAll runs inside
  StatusBar1->hide();
  entrylook::popSettingsOnRightPress(this);
  procedures::run("LoadThemeSRet", this);
  Command4->setEnabled(HasRight(SectInvoice.Edt));
  Check1->setChecked(InfoNum(InfoCell::UseTrackRate) != 0);
  // The value is cut to a whole number and just 1 ticks the box, while for the track rate above
  // any value but 0 does.
  Check3->setChecked(qint64(InfoNum(InfoCell::ApplyAdvTaxDefault)) == 1);
  Command6->setEnabled(HasRight(SectCreditDebit.Rpt));
  LbDate->setText(Clock::dateText());
  LbTime->setText(Clock::timeText());

  Timer3 = new QTimer(this);
  Timer3->setObjectName("Timer3");
  Timer3->setInterval(1000);
  // Once a second the clock label is refreshed and the shared GridExitUp is put back to 0.
  connect(Timer3, &QTimer::timeout, this, [this] {
    LbTime->setText(Clock::timeText());
    App().GridExitUp = 0;
  });
  Timer3->start();
  resize(1200, 720);
}

frmInvR::~frmInvR() {
  // The boxes still tell of their focus while the window is taken down,
  // when the descriptor their handlers read is gone.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

std::optional<qint64> frmInvR::customerId() const { return BoxCode(Text1->text()); }

// A staff box holding no code stamps and stores 0 (General), never what Val
// makes of "1e5"; the save refuses such a box before anything is stored.
qint64 frmInvR::salesmanId() const { return BoxCode(Text7->text()).value_or(0); }
qint64 frmInvR::srepId() const { return BoxCode(Text11->text()).value_or(0); }

// ---- building ---------------------------------------------------------------

void frmInvR::buildHeader(QGridLayout* h) {
  QGridLayout* g = headerFrame(h);
  Frame1 = static_cast<QFrame*>(g->parentWidget());
  Frame1->installEventFilter(this);
  // Boxes made here report to eventFilter, which is how Enter in the salesman or representative
  // box reaches headerKey. Text1, Text4 and Text5 are not made here but come from the frame.
  const auto box = [this](const char* name, bool locked = false) {
    QLineEdit* e = named::lineEdit(Frame1, name);
    e->setReadOnly(locked);
    e->installEventFilter(this);
    return e;
  };
  const auto caption = [this](const char* name, const char* text) { return named::label(Frame1, name, text); };
  Text2 = box("Text2", true);
  Text12 = box("Text12");
  Text3 = box("Text3", true);
  Text7 = box("Text7");
  Text8 = box("Text8");
  Text11 = box("Text11");
  Text10 = box("Text10");
  Text9 = box("Text9");
  AttachKeyFilter(Text9, KeyFilterKind::Valid);
  Label1_1 = named::label(Frame1, "Label1(1)", "Balance:");
  Label12 = named::label(Frame1, "Label12", QString(), 0, true);
  Label17 = named::label(Frame1, "Label17", QString());
  Shape6 = named::widget<QFrame>(Frame1, "Shape6");
  Shape6->setFixedSize(16, 16);
  Shape6->setFrameShape(QFrame::Box);
  Check1 = named::checkBox(Frame1, "Check1", "Use Track Rate");
  Command6 = named::button(Frame1, "Command6", "");
  Command7 = named::button(Frame1, "Command7", "");
  Command6->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  Command6->setToolTip("Customer Ledger");
  Command7->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  Command7->setToolTip("Customer Accounts");

  // The advance tax of the frame, under the sale return's names.
  QWidget* tax = advanceTaxFrame(Frame1);
  // Just the object names change. In the code Option3 remains the filer choice and Option4 the
  // non-filer one, but a lookup by name has to ask for Option1 and Option2.
  Option3->setObjectName("Option1");
  Option4->setObjectName("Option2");

  g->addWidget(caption("Label1(0)", "Customer:"), 0, 0);
  g->addWidget(Text1, 0, 1);
  g->addWidget(Text2, 0, 2, 1, 3);
  g->addWidget(Command6, 0, 5);
  g->addWidget(Command7, 0, 6);
  g->addWidget(caption("Label1(2)", "Address:"), 1, 0);
  g->addWidget(Text12, 1, 1, 1, 4);
  g->addWidget(Label1_1, 2, 0);
  g->addWidget(Text3, 2, 1);
  g->addWidget(caption("Label1(7)", "Terms:"), 2, 2);
  g->addWidget(Label12, 2, 3);
  g->addWidget(Shape6, 2, 5);
  g->addWidget(Label17, 3, 0, 1, 5);
  g->addWidget(caption("Label1(3)", "Invoice No:"), 0, 7);
  g->addWidget(Text4, 0, 8);
  g->addWidget(Label6, 0, 9);
  g->addWidget(caption("Label1(4)", "Date:"), 1, 7);
  g->addWidget(Text5, 1, 8);
  g->addWidget(caption("Label1(8)", "Ref No:"), 2, 7);
  g->addWidget(Text9, 2, 8);
  g->addWidget(Check1, 3, 7, 1, 3);
  g->addWidget(caption("Label1(5)", "Salesman:"), 0, 10);
  g->addWidget(Text7, 0, 11);
  g->addWidget(Text8, 0, 12);
  g->addWidget(caption("Label1(6)", "S. Rep"), 1, 10);
  g->addWidget(Text11, 1, 11);
  g->addWidget(Text10, 1, 12);
  g->addWidget(tax, 2, 10, 2, 3);
  g->setColumnStretch(2, 2);
  g->setColumnStretch(12, 2);

  // CustomerSearchPanel: over the window, under the customer box
  Frame2 = new QGroupBox("Search", this);
  Frame2->setObjectName("Frame2");
  new QVBoxLayout(Frame2);
  // The panel is closed before the customer is taken, so the choice ends with the list out of the
  // way and the header filled, just as when FindCustomer finds a single match.
  Customers = std::make_unique<CustomerPick>(Frame2, Text1, [this](const documents::CustomerRow& c) {
    closeCustomerList(nullptr);
    takeCustomer(c);
  });
  // Lets eventFilter see the focus leave the list, upon which the list is closed.
  Customers->grid()->installEventFilter(this);
  Frame2->hide();

  // StaffPickList
  List1 = named::widget<QListWidget>(this, "List1");
  List1->installEventFilter(this);
  List1->resize(260, 180);
  List1->hide();
  Staff = std::make_unique<StaffPick>(this, StaffPick::Boxes{Text7, Text8, Text11, Text10, List1},
                                      [this] { focusBox("txtCode"); });

  // Connected to clicked, which setChecked does not emit, so setting the box from the stored
  // option in the constructor does not write the option back.
  connect(Check1, &QCheckBox::clicked, this, [](bool on) {
    try {
      InfoSet(InfoCell::UseTrackRate, on ? 1 : 0);
    } catch (const db::Error& e) {
      showError(e.message());
    }
  });
  connect(Command6, &QPushButton::clicked, this, [this] { CustomerLedger(); });
  connect(Command7, &QPushButton::clicked, this, [this] { OpenCustomerAccounts(); });
}

void frmInvR::buildLines(QVBoxLayout* v) {
  Frame3 = framedLines(v);
  Frame3->installEventFilter(this);
  auto* l = static_cast<QVBoxLayout*>(Frame3->layout());
  // Mouse and similar events of a grid go to its viewport, so the filter is installed there and
  // not on the grid itself.
  MSF->viewport()->installEventFilter(this);

  // the item's stock beside the net
  Label13 = named::label(Frame3, "Label13", QString(), 0, true);
  Label13->setMinimumWidth(60);
  strip_->addAfter(Label13);

  // ItemInfoPanels under the grid
  SB1 = new PanelBar("SB1", {"Cst:", "Prof:", "Qty:", "Disc:", "Retail:", "Comp :"}, Frame3);
  SB2 = new PanelBar("SB2", {"Track:", "", "", "", "", ""}, Frame3);
  SB2->panel(1)->setToolTip("Prvious Sale Details of this item to this customer.");
  // Counted from the grid's place in the layout, so the two bars land directly beneath it, SB1
  // above SB2.
  const int at = l->indexOf(MSF) + 1;
  l->insertWidget(at, SB1);
  l->insertWidget(at + 1, SB2);

  // the received amount after the grand total
  Label16 = named::label(Frame3, "Label16", "Paid:", 0, true);
  Text13 = named::lineEdit(Frame3, "Text13");
  AttachNumberBox(Text13, NumberBox::WholeAmount);
  Text13->installEventFilter(this);
  paidColours(false);
  // The row is recognised by holding the grand total box Text19, so the payment label and box
  // follow that box wherever the frame has placed it.
  for (int i = 0; i < l->count(); ++i)
    if (auto* row = qobject_cast<QBoxLayout*>(l->itemAt(i)->layout()); row && row->indexOf(Text19) >= 0) {
      row->addWidget(Label16);
      row->addWidget(Text13);
    }

  // ImportLinesPanel: the filter over the invoice list, and its counts.
  Text14 = named::lineEdit(Frame8, "Text14");
  AttachKeyFilter(Text14, KeyFilterKind::Valid);
  Label5 = named::label(Frame8, "Label5", "Load");
  LBLd = named::label(Frame8, "LBLd", "1");
  LBLd->hide();  // which list the panel serves: the sale invoices alone here
  auto* filter = new QHBoxLayout;
  filter->addWidget(Text14, 1);
  filter->addWidget(Label5);
  filter->addWidget(LBLd);
  static_cast<QVBoxLayout*>(Frame8->layout())->insertLayout(0, filter);
  connect(Text14, &QLineEdit::textChanged, this, [this] { FilterInvoiceList(); });
  connect(Command11, &QPushButton::clicked, this, [this] { focusBox("txtCode"); });

  // The name follows the code box as it is left (empty for no such item).
  QLineEdit* code = box("txtCode");
  // The earlier handlers on this signal are removed first; otherwise they would run beside the one
  // connected next.
  disconnect(code, &QLineEdit::editingFinished, this, nullptr);
  connect(code, &QLineEdit::editingFinished, this, [this] {
    try {
      box("txtName")->setText(items::NameOf(box("txtCode")->text().trimmed()));
    } catch (const db::Error&) {
      box("txtName")->clear();
    }
  });
  // Recalculates the net while the discount is being typed. A change of price or quantity alone
  // does not come through here; lineChecks works the net out again before the line is accepted.
  connect(box("txtDisc"), &QLineEdit::textChanged, this, [this] {
    box("txtNet")->setText(Amount(money::LineNet(Val(box("txtSTP")->text()), Val(box("txtDisc")->text()),
                                                 Val(box("txtQty")->text()), Val(box("txtBonus")->text()),
                                                 Val(box("txtStax")->text()))));
  });
  // The grid's row shows its item's figures.
  const auto track = [this](int r) {
    // Row 0 holds the headings and a row without a code has no item, so both are passed over.
    if (r > 0 && r < MSF->rows() && !cell(r, "Code").trimmed().isEmpty()) ShowItemTrack(cell(r, "Code"));
  };
  connect(MSF, &FlexGrid::cellClicked, this, [track](int r, int) { track(r); });
  // Moving sideways within a row keeps the same item, so the queries of ShowItemTrack are run just
  // when the row changes.
  connect(MSF, &FlexGrid::currentCellChanged, this, [track](int r, int, int previous, int) {
    if (r != previous) track(r);
  });

  // The list keys of a sale return, before the frame's.
  auto frameKeys = DGp2->keyHook;
  // The frame's own hook is captured by copy and asked second, so a key itemListKey claims does
  // not reach it and the rest still work.
  DGp2->keyHook = [this, frameKeys](QKeyEvent* e) { return itemListKey(e) || frameKeys(e); };
}

void frmInvR::addButtons(QHBoxLayout* buttons) {
  // The frame has to add its buttons first, since the lines below relabel and rewire them.
  EntryFrame::addButtons(buttons);
  Command5->setText("&Clear  (F12)");
  Command9->setText("&Load Inv");
  // Replaces the handler the frame connected; left in place, it would clear the window a second
  // time beside clearButton.
  disconnect(Command5, &QPushButton::clicked, this, nullptr);
  connect(Command5, &QPushButton::clicked, this, [this] { clearButton(); });
}

// ---- clear ------------------------------------------------------------------

void frmInvR::clearHeader() {
  // Remembers the number on screen so that restoreHeader can put it back when unsaved work is
  // reloaded. Setting storedNo_ to 0 then marks that no stored return is shown.
  shownNo_ = Text4->text();
  storedNo_ = 0;
  {
    // Clearing the filter box would otherwise run FilterInvoiceList, which queries and refills the
    // invoice list.
    const QSignalBlocker quiet(Text14);
    Text14->clear();
  }
  Label5->setText("Load");
  LBLd->setText("1");
  for (QLineEdit* e : {Text2, Text12, Text7, Text8, Text11, Text10}) e->clear();
  Text3->setText("0");
  Text9->setText("0");
  Text13->setText("0.00");
  Label1_1->setText("Prev. Balance");
  // More than a caption: PrintReturn compares this label with "Optional" to decide whether a
  // payment has to be entered before printing.
  switch (Opt().cashRecovery()) {
    case CashRecovery::AlwaysOnCredit: Label12->setText("Credit"); break;
    case CashRecovery::AlwaysOnCash: Label12->setText("Cash"); break;
    case CashRecovery::OnPermission: Label12->setText("Optional"); break;
  }
  closeCustomerList(nullptr);
  Staff->close();
  SourceInvoiceList.clear();
  PrintWaiting = false;
  PaidEntered = false;
}

void frmInvR::clearLines(bool byUser) {
  EntryFrame::clearLines(byUser);
  // Dropped with the lines, so that the next item does not inherit the cost, TP or profit of the
  // last one.
  LineCost = LineTP = LineProfit = 0;
  Label13->clear();
  SB2->setText(2, QString());
  Label3->setText("0.00");
  for (QLineEdit* e : {Text18, Text19}) e->setText("0.00");
}

qint64 frmInvR::nextDocNo() {
  try {
    return NewID("InvR", "InvNo");
  } catch (const db::Error&) {
    return 0;  // the window still clears; the number box stays without a return
  }
}

void frmInvR::clearButton() {
  // The window is cleared first and the work rows after it. If deleting the rows fails, the
  // message appears over an already empty window and the rows stay in the table.
  ClearAll(true);
  try {
    linework::Clear(frameTable(), owner());
  } catch (const db::Error& e) {
    showError(e.message());
  }
  Text1->setFocus();
}

// ---- the header ---------------------------------------------------------------

void frmInvR::FindCustomer() {
  std::vector<documents::CustomerRow> rows;
  try {
    // One match fills the header at once, several open the search panel, and none leaves the
    // header as it was apart from the balance caption.
    rows = documents::FindCustomers(Text1->text());
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  Label1_1->setText("Prev. Balance");
  if (rows.size() == 1) {
    takeCustomer(rows.front());
  } else if (rows.size() > 1) {
    // Frame2 is a child of the window while Text1 sits inside Frame1, so the position is converted
    // to window coordinates to open the panel two pixels below the box.
    const QPoint at = Text1->mapTo(this, QPoint(0, Text1->height() + 2));
    Frame2->setGeometry(at.x(), at.y(), 640, 260);
    Customers->open(Text1->text());
  }
}

void frmInvR::takeCustomer(const documents::CustomerRow& c) {
  // Typed text gives way to the customer's number, so a search by name also leaves a code that
  // customerId can read.
  Text1->setText(QString::number(c.cid));
  Text2->setText(c.name);
  Text12->setText(c.address);
  Text3->setText(FixedFigure(c.balance, 0));
  Staff->afterCustomer(true);
  (c.filer == 0 ? Option4 : Option3)->setChecked(true);
  paint(Shape6, c.filer == 0 ? "#ffc0c0" : "#00c000");
  Label17->setText(c.cnic + " / " + c.ntn);
  Label1_1->setText("Prev. Balance");
  // Comes after the option buttons are set, because the tax rate differs between filers and
  // non-filers.
  CalcAdvTax();
}

void frmInvR::closeCustomerList(QWidget* focus) {
  Customers->close();
  if (focus) focus->setFocus();
}

void frmInvR::FindSalesman() { Staff->lookup(true); }

void frmInvR::FindSaleRep() { Staff->lookup(false); }

void frmInvR::CustomerLedger() {
  try {
    documents::ShowCustomerLedger(Text1->text(), Text2->text(), QString());
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

void frmInvR::OpenCustomerAccounts() {
  if (!documents::CustomerAccountsAllowed()) return;
  windows::unload(QStringLiteral("frmInv"));
  if (QWidget* w = windows::open(QStringLiteral("frmCustAcc"))) w->raise();
}

// ---- the item -------------------------------------------------------------------

bool frmInvR::doubleItem(const QString& code) const {
  // True means the item is refused. The code is brought to its stored form and compared without
  // regard to case, so retyping the open line's own item in other letters is not taken for a
  // second entry.
  if (Opt().AllowDoubleItem()) return false;
  // the line being changed may keep its own item
  if (LineEditMode && cell(LineEditRow, "Code").compare(items::StoredCode(code.trimmed()), Qt::CaseInsensitive) == 0)
    return false;
  return ItemInGrid(code);
}

bool frmInvR::repeatSaleAllowed(const QString& code) {
  const items::Item item = items::Find(code);
  const std::optional<qint64> cid = customerId();
  // Only short items of a known customer raise the question; an unknown code or a box without a
  // customer code passes here and is left to the other checks.
  if (!item.found || !item.isShort || !cid) return true;
  const documents::RepeatSales r =
      documents::RecentSales(*cid, code, Clock::today().addDays(-documents::ShortItemWindow()));
  if (r.count == 0) return true;
  // The second button, No, is the default, so a hasty Enter does not allow the repeat.
  return ui::MsgBox(documents::RepeatSaleQuestion(r), ui::YesNo | ui::Question | ui::DefaultButton2) == ui::Yes;
}

void frmInvR::applyTrackRate(const QString& code, const QString& price) {
  // a box holding no customer code ("1e5") has no track rate: never customer 1's
  const std::optional<qint64> cid = customerId();
  // With the box ticked and a track on file, price and discount both come from it. In the other
  // cases the given price is used and the discount box is left as it stands.
  if (Check1->isChecked() && cid)
    if (const auto t = documents::NewestTrack(*cid, code)) {
      box("txtSTP")->setText(plain(ValNum(t->tp)));
      box("txtDisc")->setText(plain(ValNum(t->disc)));
      return;
    }
  box("txtSTP")->setText(price);
}

void frmInvR::FindItem() {
  QLineEdit* code = box("txtCode");
  const QString typed = code->text().trimmed();
  // An empty code goes on to the search when the option allows it, and then lists items without a
  // repeat-sale question; otherwise the focus simply returns to the box.
  if (typed.isEmpty() && !Opt().SearchOnEmptyCode()) {
    code->setFocus();
    return;
  }
  if (!Command2->isEnabled()) return;
  try {
    if (!typed.isEmpty() && !repeatSaleAllowed(typed)) return;
    const std::vector<items::Item> found = items::OfferedMatches(typed, items::OptionMatch());
    if (found.empty()) return;
    if (found.size() > 1) {
      // Signals are held back while the text is carried over, so the change handlers do not run
      // for it; the list is filled once by the call below.
      Text6->blockSignals(true);
      Text6->setText(typed);
      Text6->blockSignals(false);
      // The panel must be visible before refreshItemList is called, as that method returns at once
      // for a hidden panel.
      Frame4->show();
      Frame4->raise();
      refreshItemList();
      Text6->setFocus();
      Timer2->start();
      return;
    }
    const items::Item& it = found.front();
    // Tested on the code that was found, not on the typed text, which may match in another form.
    if (doubleItem(it.code)) {
      ui::MsgBox("This Item is already entered.", ui::OkOnly | ui::Critical, "Double");
      code->setFocus();
      code->selectAll();
      return;
    }
    // Called with the item's own price as the fallback. The batch, tax and cost that follow are
    // the item's own, whichever price was chosen.
    applyTrackRate(it.code, Amount(it.stp));
    code->setText(it.code);
    box("txtName")->setText(it.name);
    box("txtStax")->setText(Cents(it.stax));
    // TP and cost are kept here because no box shows them; extraCells and extraWork write them out
    // when the line is accepted.
    LineTP = it.tp;
    LineCost = it.cost;
    Label13->setText(QString::number(it.qty + it.bonus));
    box("txtBatch")->setText(it.batch.trimmed().isEmpty() ? QString("0") : it.batch);
    setMark(false);
    const qint64 net = UpdateStockQty(it.code);
    SB1->setText(3, "Qty : " + QString::number(net) + " (" + QString::number(it.bonus) +
                        ") =" + QString::number(it.qty + it.bonus));
    ShowItemTrack(it.code);
    focusBox(Opt().FocusQty() ? "txtQty" : "txtSTP");
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

void frmInvR::refreshItemList() {
  if (!Frame4->isVisible()) return;
  try {
    // A failed query is reported, and the cost column is still adjusted on whatever the list then
    // holds.
    DGp2->bind(QString(), "Code", items::ReturnSearchQuery(Text6->text(), items::OptionMatch()));
  } catch (const db::Error& e) {
    showError(e.message());
  }
  showCostColumn();
}

void frmInvR::showCostColumn() {
  const int c = DGp2->column("Cost");
  // Width 0 hides the cost from users without the profit and cost right. It is called after both
  // places that bind the list, so a fresh set of columns does not reveal it.
  if (c >= 0) DGp2->setColWidth(c, HasRight(SectProfitCost.SV) ? 1000 : 0);
}

bool frmInvR::PickItem(int r) {
  // Columns are found by name and a missing one reads as empty, so the method works with whichever
  // query filled the list.
  const auto text = [&](const char* column) {
    const int c = DGp2->column(column);
    return c < 0 ? QString() : DGp2->text(r, c);
  };
  const QString code = text("Code").trimmed();
  if (doubleItem(code)) {
    ui::MsgBox("This Item is already entered.", ui::OkOnly | ui::Critical, "Double");
    DGp2->setFocus();
    return false;
  }
  try {
    const items::Item it = items::Find(code);
    box("txtCode")->setText(code);
    box("txtName")->setText(text("Name"));
    box("txtStax")->setText(Cents(Val(text("Stax"))));
    // Passed through Cents and back, so the line starts from figures of two decimals, unlike
    // FindItem, which takes them as stored.
    LineTP = Val(Cents(it.tp));
    applyTrackRate(code, Cents(Val(text("STP"))));
    // A line open for change keeps the cost it was entered at, unless
    // profits follow the edit; a new line takes the item's.
    if (!(LineEditMode && EditMode && !Opt().UpdateProfitOnEdit())) LineCost = Val(Cents(Val(text("Cost"))));
    // Answering No returns false before the panel is hidden, so the list stays open with the focus
    // on its current row.
    if (!repeatSaleAllowed(code)) {
      DGp2->setFocus();
      DGp2->setCell(std::max(DGp2->row(), 0), 1);
      return false;
    }
    const qint64 net = UpdateStockQty(code);
    SB1->setText(3, "Qty : " + QString::number(net) + " (" + QString::number(items::Find(code).bonus) + ")");
    const QString batch = text("Batch").trimmed();
    box("txtBatch")->setText(batch.isEmpty() ? QString("0") : batch);
    setMark(false);
  } catch (const db::Error& e) {
    showError(e.message());
    return false;
  }
  hideItemPanel();
  Text6->clear();
  // The distribution style stops at the batch first; the other styles go straight to quantity or
  // price as the option says.
  if (Opt().softwareStyle() == SoftwareStyle::Distribution)
    focusBox("txtBatch");
  else
    focusBox(Opt().FocusQty() ? "txtQty" : "txtSTP");
  ShowItemTrack(code);
  return true;
}

void frmInvR::ShowItemTrack(const QString& code) {
  try {
    const gridwork::ItemTrackTexts t = gridwork::ItemTrack(code, customerId().value_or(-1));  // -1: no one's track
    if (!t.track.isEmpty()) SB2->setText(1, "S.Track : " + t.track);
    // The cost is looked up just for users with the right, and for the others the panel is blanked
    // so that an earlier cost does not stay on view.
    SB1->setText(1, HasRight(SectProfitCost.SV)
                        ? "Cst : " + plain(ValNum(GetValue("Stock", "Cost", db::Query("Code = ?", {code}))))
                        : QString());
    SB1->setText(3, "Qty : " + t.qty);
    SB1->setText(4, "Disc : " + t.disc);
    SB1->setText(5, "Retail : " + t.retail);
    SB1->setText(6, "Comp : " + t.comp);
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

bool frmInvR::CheckStockQty(const QString& code) {
  // Bonus units count as stock too: quantity 10 with bonus 2 against a stock of 11 asks the
  // question, while 9 with 2 passes because equal is enough.
  const double wanted = Val(box("txtQty")->text()) + Val(box("txtBonus")->text());
  const double stock = ValNum(GetValue("Stock", "Qty", db::Query("Code = ?", {code})));
  if (wanted <= stock) return true;
  return ui::MsgBox("The item does not have sufficient stock. It has only : " + plain(stock) +
                        " quantity. Do you want to continue?",
                    ui::YesNo | ui::Question | ui::DefaultButton2, "Less Quantity") != ui::No;
}

// ---- the line ---------------------------------------------------------------------

bool frmInvR::QuantityGiven() {
  const double qty = Val(box("txtQty")->text()), bon = Val(box("txtBonus")->text());
  // Quantity 0 with bonus 5 passes just when the option allows bonus alone. A sum of 0 is refused
  // in either case, and so is 5 with a bonus of -5.
  if ((Opt().AllowBonusNoQty() || qty != 0) && qty + bon != 0) return true;
  ui::MsgBox("Enter Quantity please.", ui::OkOnly | ui::Critical, "Quantity");
  focusBox("txtQty");
  return false;
}

bool frmInvR::lineChecks() {
  QLineEdit* disc = box("txtDisc");
  // Rounded to two decimals before it is used, so net and profit are worked from the same discount
  // the box shows and the line keeps.
  disc->setText(Cents(Val(disc->text())));
  const double stp = Val(box("txtSTP")->text()), d = Val(disc->text());
  const double qty = Val(box("txtQty")->text()), bon = Val(box("txtBonus")->text());
  // the profit over all the line hands back, bonus units at their cost too
  LineProfit = money::LineProfit(stp, d, qty, bon, LineCost) * (qty + bon);
  box("txtNet")->setText(Amount(money::LineNet(stp, d, qty, bon, Val(box("txtStax")->text()))));
  // A profit of exactly 0 asks as well. The question is skipped altogether when bonus without
  // quantity is allowed, and a refusal puts the focus in the discount box.
  if (LineProfit <= 0 && !Opt().AllowBonusNoQty() &&
      ui::MsgBox("There is loss of Rs: " + Cents(LineProfit) + ". Do you want to continue?",
                 ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Yes) {
    focusBox("txtDisc");
    return false;
  }
  return true;
}

void frmInvR::extraCells(int row, bool) {
  // Fills the zero-width columns of the grid row. takeLineState reads Cost and TP back when the
  // line is opened, and CalcTotals adds up Profit.
  setCell(row, "Cost", Amount(LineCost));
  setCell(row, "Profit", plain(LineProfit));
  setCell(row, "TP", Amount(LineTP));
}

void frmInvR::extraWork(QStringList& columns, QVariantList& values, bool) {
  // Names and values must be appended in the same order. The return's key goes on the row too, as
  // it does on the rows WriteSaleWorkLines writes.
  columns << "TP" << "Cost" << "Profit" << "RNDT";
  values << LineTP << LineCost << LineProfit << Rndt;
}

void frmInvR::stampWork() {
  // Writes the header onto the owner's work rows; restoreHeader later reads customer and staff
  // back from them. A customer box without a code is stamped 0.
  linework::Stamp(frameTable(), owner(), {"CID", "SMID", "SRID", "Dat"},
                  {customerId().value_or(0), salesmanId(), srepId(), DocDate});
}

void frmInvR::takeLineState(int row) {
  // Takes the cost at which the line was entered, which PickItem then keeps during an edit unless
  // profits are set to follow it. The profit is not read, as lineChecks works it out anew.
  LineCost = Val(cell(row, "Cost"));
  LineTP = Val(cell(row, "TP"));
}

void frmInvR::CalcTotals() {
  EntryFrame::CalcTotals();
  double profit = 0;
  const int c = gridColumn("Profit");
  // Starts at 1 to skip the heading row. The sum is shown just to users with the profit and cost
  // right.
  for (int r = 1; r < MSF->rows(); ++r) profit += Val(MSF->textMatrix(r, c));
  SB2->setText(2, HasRight(SectProfitCost.SV) ? Cents(profit) : QString());
}

bool frmInvR::enterBox(QLineEdit* b) {
  if (b == box("txtQty") || b == box("txtBonus")) {
    // Checked from the bonus box as well, so that Enter there cannot carry a line without a
    // quantity on to the discount.
    if (Val(box("txtQty")->text()) == 0 && !Opt().AllowBonusNoQty()) {
      ui::MsgBox("Enter Quantity Please", ui::OkOnly | ui::Critical, "Quantity");
      focusBox("txtQty");
      return true;
    }
    if (b == box("txtQty")) {
      focusBox("txtBonus");
    } else {
      if (b->text().trimmed().isEmpty()) b->setText("0");
      focusBox("txtDisc");
    }
    return true;
  }
  if (b == box("txtStax")) {
    focusBox("txtDisc");
    return true;
  }
  return false;
}

void frmInvR::editByCode(const QString& code) {
  // A result of 0 means the code is not in the grid, row 0 being the headings. EditLineNo is given
  // the serial shown in column 0, not the row index.
  if (const int r = RowOfCode(code.trimmed())) EditLineNo(MSF->textMatrix(r, 0));
}

// ---- keys ---------------------------------------------------------------------

bool frmInvR::entryKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F4:
      // F4 is swallowed even while Command2 is disabled, so it does not fall through to another
      // handler.
      if (Command2->isEnabled()) SaveAndPrint();
      return true;
    case Qt::Key_F12:
      Command5->click();  // the Clear button, which takes the work rows too
      return true;
    case Qt::Key_F5:
    case Qt::Key_F8:
    case Qt::Key_End:
      return documentKey(e);
    default:
      return false;
  }
}

bool frmInvR::codeKey(QKeyEvent* e) {
  QLineEdit* code = box("txtCode");
  if (isEnter(e)) {
    FindItem();
    return true;
  }
  if (withCtrl(e) && e->key() == Qt::Key_F) {
    // Ctrl+F here opens the line that already holds the typed code; with an empty box the key is
    // just consumed.
    if (!code->text().trimmed().isEmpty()) editByCode(code->text());
    return true;
  }
  if (withCtrl(e) && e->key() == Qt::Key_Delete) {
    DeleteByCode(code->text().trimmed(), kDeleteQuestion);
    return true;
  }
  // the purchase card's F3 and F9 are not keys of this window
  return e->key() == Qt::Key_F3 || e->key() == Qt::Key_F9;
}

bool frmInvR::itemListKey(QKeyEvent* e) {
  const int r = DGp2->row();
  // Without a current row the code is empty, and the keys below then do nothing but count as
  // handled.
  const QString code = r >= 0 && r < DGp2->rows() ? DGp2->text(r, DGp2->column("Code")).trimmed() : QString();
  if (withCtrl(e) && e->key() == Qt::Key_F) {
    // The panel closes just when the item is on the return already; for another item the list
    // stays open.
    if (!code.isEmpty() && RowOfCode(code) > 0) {
      editByCode(code);
      hideItemPanel();
      Text6->clear();
      focusBox("txtCode");
    }
    return true;
  }
  if (withCtrl(e) && e->key() == Qt::Key_Delete) {
    if (!code.isEmpty()) DeleteByCode(code, kDeleteQuestion);
    return true;
  }
  if (e->key() == Qt::Key_F7) {
    if (!code.isEmpty()) {
      // Replaces the list by the items of the same group. The cost column is set again afterwards
      // because the columns have been bound anew.
      DGp2->bind(QString(), "Code", items::GenericGroupQuery(code));
      showCostColumn();
    }
    return true;
  }
  return e->key() == Qt::Key_F3 || e->key() == Qt::Key_F9;
}

void frmInvR::paidColours(bool focused) {
  Text13->setStyleSheet(focused ? "background-color: #ffff00; color: #000000"
                                : "background-color: #804000; color: #00ffff");
}

bool frmInvR::headerKey(QObject* watched, QKeyEvent* e) {
  const bool enter = isEnter(e);
  if (watched == Text1 && enter) {
    FindCustomer();
    return true;
  }
  if (watched == Text7 && enter) {
    FindSalesman();
    return true;
  }
  if (watched == Text11 && enter) {
    FindSaleRep();
    return true;
  }
  if (watched == Text11 && e->key() == Qt::Key_Up) {
    Text7->setFocus();
    return true;
  }
  // From here on the keys belong to the staff list, so other widgets go back to the caller.
  if (watched != List1) return false;
  if (enter) {
    // When take reports that no row was taken, the list is closed, so Enter does not leave it
    // open.
    if (!Staff->take()) Staff->close();
    return true;
  }
  if (e->key() == Qt::Key_Escape) {
    Staff->cancel(" ");
    Text7->setFocus();
    return true;
  }
  return false;
}

bool frmInvR::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* e = static_cast<QKeyEvent*>(event);
      // The code box is asked before the shared entry keys, since Enter, Ctrl+F and Ctrl+Delete
      // have a meaning of their own there.
      if (watched == box("txtCode") && codeKey(e)) return true;
      for (const char* name : kEntryBoxes)
        if (watched == box(name) && entryKey(e)) return true;
      if (watched == Command3 || watched == Command4 || watched == Command5) {
        if (entryKey(e)) return true;
      } else if ((watched == Text1 || watched == Text4) &&
                 (e->key() == Qt::Key_F4 || e->key() == Qt::Key_F5 || e->key() == Qt::Key_F12 ||
                  e->key() == Qt::Key_End)) {
        // Returning false at this point skips the frame's filter too, so F4, F5, F12 and End in
        // these two boxes do not save, load or clear.
        return false;  // the window's keys act in the line boxes only
      }
      if (headerKey(watched, e)) return true;
      if (watched == Text4 && isEnter(e)) {
        Text4_KeyPress(13);
        return true;
      }
      if (watched == Text13 && isEnter(e)) {
        EnterPaid();
        return true;
      }
      // A key with text typed into an empty tax box first puts a 0 there, and the key itself then
      // goes on to the frame's handling.
      if (watched == box("txtStax") && e->text() != QString() && box("txtStax")->text().trimmed().isEmpty())
        box("txtStax")->setText("0");
      break;
    }
    // The selection is queued with a zero timer so that it happens after the mouse press that
    // brought the focus; made at once, it would be undone when the click places the cursor.
    case QEvent::FocusIn:
      if (watched == Text13) paidColours(true);
      // a box taken by the mouse is typed over, as one reached by Enter
      for (const char* name : {"txtSno", "txtCode", "txtSTP", "txtQty", "txtBonus", "txtStax", "txtDisc", "Text13"})
        if (auto* b = findChild<QLineEdit*>(name); b && watched == b) QTimer::singleShot(0, b, &QLineEdit::selectAll);
      break;
    // Customers is tested for null because buildHeader installs event filters on boxes before it
    // creates the list.
    case QEvent::FocusOut:
      if (watched == Text13) paidColours(false);
      // a list left open behind the user's back would take the next Enter
      if (Customers && watched == Customers->grid() && Customers->isOpen()) closeCustomerList(nullptr);
      break;
    default:
      break;
  }
  return EntryFrame::eventFilter(watched, event);
}

// ---- lines of sale invoices ----------------------------------------------------

void frmInvR::listInvoices(const QStringList& entries) {
  List2->clear();
  // Check boxes start unticked, so a refilled list forgets earlier ticks and the user has to
  // choose again.
  for (const QString& e : entries) {
    auto* item = new QListWidgetItem(e, List2);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  LBLd->setText("1");
}

// Presses the button instead of filling the list itself, so code and user go through the same
// handler.
void frmInvR::LoadInvoiceList() { Command9->click(); }

void frmInvR::fillImportList(QListWidget*) {
  try {
    listInvoices(returns::NewestInvoiceEntries());
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

void frmInvR::FilterInvoiceList() {
  // Stays empty if the query fails, so the list is emptied and the count shows 0. A filter of 120
  // lists up to ten invoices, from 120 downwards.
  QStringList entries;
  try {
    // a number no invoice can have lists none
    entries = returns::InvoiceEntriesUpTo(BoxCode(Text14->text(), CodeColumn::Number).value_or(0));
  } catch (const db::Error& e) {
    showError(e.message());
  }
  listInvoices(entries);
  Label5->setText(QString::number(entries.size()));
}

void frmInvR::LoadInvoiceLines() { Command10->click(); }

void frmInvR::showParties(qint64 smid, qint64 srid) {
  Text7->setText(QString::number(smid));
  Text8->setText(ValText(GetValue("Salesman", "Name", db::Query("SMID = ?", {smid}))));
  Text11->setText(QString::number(srid));
  Text10->setText(ValText(GetValue("SRep", "Name", db::Query("SRID = ?", {srid}))));
}

void frmInvR::placeLines(const std::vector<returns::SaleReturnLine>& lines) {
  // The column names pair by position with the values pushed below, twelve of each. The order
  // differs from that of SaleReturnLine, so a new column has to go in both places.
  const linework::Table t{
      "TempSR", {"code", "Name", "Batch", "STP", "Qty", "Bon", "Stax", "Disc", "Net", "Cost", "Profit", "TP"}};
  std::vector<linework::Row> rows;
  rows.reserve(lines.size());
  for (const returns::SaleReturnLine& l : lines)
    rows.push_back({l.sno,
                    {l.code, l.name, l.batch, l.stp, l.qty, l.bon, l.stax, l.disc, l.net, l.cost, l.profit, l.tp}});
  PlaceRows(rows, t);
  if (MSF->rows() > 16) MSF->setColWidth(gridColumn("Net Amount"), 1500);
}

void frmInvR::importChosen(const QStringList& ticked) {
  QList<qint64> numbers;
  for (const QString& t : ticked) numbers << returns::InvoiceEntryNumber(t);
  if (numbers.isEmpty()) {
    ui::MsgBox("No Invice is selected", ui::OkOnly | ui::Information, "Invoice No.");
    return;
  }
  std::vector<returns::SaleReturnLine> lines;
  try {
    // Customer, salesman and representative come from the last ticked invoice, though the lines
    // come from every ticked one.
    const std::optional<returns::InvoiceHead> head = returns::FindInvoiceHead(numbers.last());
    if (!head) {
      ui::MsgBox("Record does not exist", ui::OkOnly | ui::Critical, "Record?");
      return;
    }
    lines = returns::InvoiceLines(numbers);
    Text1->setText(QString::number(head->cid));
    showParties(head->smid, head->srid);
    // Runs on the number just put in the box, so the name, balance and filer choice are refreshed
    // before customerId is read for the work rows.
    FindCustomer();
    // A loaded return keeps its key; a new one draws its own.
    const QString key = EditMode ? Rndt : GenRNDT(20, "InvR", "CustAcc");
    returns::WriteSaleWorkLines(owner(), lines,
                                {key, customerId().value_or(0), salesmanId(), srepId(), DocDate});
    // The window adopts the key after the rows are written with it. If the write fails, the old
    // key stays together with the old rows.
    Rndt = key;
    Label9->setText(Rndt);
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  placeLines(lines);
  QStringList joined;
  for (qint64 n : numbers) joined << QString::number(n);
  // Kept in the order of the ticks and joined by commas, as in "120,118"; saveCard passes it on
  // into the ledger text, where SourceInvoicesOf finds it again.
  SourceInvoiceList = joined.join(',');
  // The imported lines exist as work rows for now, so PrintReturn must not treat the window as
  // showing a stored return.
  SavedState = false;
  setMark(false);
  CalcTotals();
  List2->clear();
  Frame8->hide();
  focusBox("txtCode");
}

// ---- restore ------------------------------------------------------------------

void frmInvR::restoreHeader() {
  // The number shown before stays; the save gives the real one.
  Text4->setText(shownNo_);
  try {
    // The first row is enough, because stampWork and WriteSaleWorkLines put the same customer and
    // staff on the owner's rows together.
    QSqlQuery q = db::exec({"SELECT CID, SMID, SRID FROM TempSR WHERE UID = ? AND compN = ? ORDER BY sno LIMIT 1",
                            {owner().uid, owner().compN}});
    if (!q.next()) return;
    const qint64 cid = q.value(0).toLongLong(), smid = q.value(1).toLongLong(), srid = q.value(2).toLongLong();
    // The query is closed before FindCustomer and the name lookups run queries of their own; the
    // three numbers have been copied by then.
    q.finish();
    Text1->setText(QString::number(cid));
    showParties(smid, srid);
    Text9->setText("0");
    FindCustomer();
  } catch (const db::Error& e) {
    showError(e.message());
  }
}

// ---- save, load ---------------------------------------------------------------

namespace {
// A salesman or representative box names one on file, or is blank (General);
// else the sale window's refusal for a missing code, with the focus in the box.
bool staffOnFile(QLineEdit* box, db::Sql table, db::Sql byCode, const QString& what, const char* title) {
  if (box->text().trimmed().isEmpty()) return true;
  if (RecCount(table, db::Query(byCode, {CodeOf(box->text())})) > 0) return true;
  ui::MsgBox(what + box->text().trimmed() + " does not exist.", ui::OkOnly | ui::Critical, title);
  box->setFocus();
  return false;
}
}  // namespace

void frmInvR::Save() {
  // Without a line the save ends quietly, before the frame's own save steps begin.
  if (LineCount < 1) return;
  EntryFrame::Save();
}

bool frmInvR::saveCard() {
  // The checks below run from the customer to the staff, the work rows and the payment, then ask
  // the user. Each failure returns before a document is posted, and those with a box to correct
  // put the focus there.
  if (LineCount < 1) return false;
  if (Text1->text().trimmed().isEmpty()) {
    ui::MsgBox("Enter Customer Code Please", ui::OkOnly | ui::Critical, "Customer");
    Text1->setFocus();
    return false;
  }
  const qint64 cid = customerId().value_or(0);  // checked below
  if (RecCount("Customer", db::Query("CID = ?", {CodeOf(Text1->text())})) == 0) {
    ui::MsgBox(" Customer with code " + Text1->text().trimmed() + " does not exist.", ui::OkOnly | ui::Critical,
               "Customer");
    Text1->setFocus();
    return false;
  }
  if (!staffOnFile(Text7, "Salesman", "SMID = ?", " Salesman with code ", "Salesman") ||
      !staffOnFile(Text11, "SRep", "SRID = ?", " Sale Rep with code ", "SalesRep"))
    return false;
  returns::SaleReturn r;
  // A save of this return whose COMMIT was cut off may have landed (and
  // taken the work rows with it).
  std::optional<qint64> landed;
  try {
    r.lines = returns::SaleWorkLines(owner());
    // Looked into just when the work rows are gone, as a completed save clears them. For a loaded
    // return its number is passed along, so the search concerns that return and not a new one.
    if (r.lines.empty())
      landed = documents::SavedBeforeTheCut(documents::Kind::SaleReturn, Rndt,
                                            EditMode && storedNo_ > 0 ? std::optional(storedNo_) : std::nullopt);
  } catch (const db::Error& e) {
    showError(e.message());
    return false;
  }
  if (r.lines.empty() && !landed) {
    ui::MsgBox("There is no line to save.", ui::OkOnly | ui::Critical, "Empty");
    return false;
  }
  // A payment box that yields no number stops the save here, before the question is asked.
  const std::optional<double> paid = TakeBoxNumber(Text13);
  if (!paid) return false;
  // If the earlier save did land there is nothing left to decide, so the question is skipped.
  if (!landed && ui::MsgBox("Do you want to save the Return?", ui::YesNo | ui::Question, "Accounts") != ui::Yes)
    return false;

  r.cid = cid;
  r.smid = salesmanId();
  r.srid = srepId();
  r.refNo = Text9->text();
  r.advanceTax = Check3->isChecked();
  r.filer = Option3->isChecked();
  r.advTax = Val(Text18->text());
  r.grandTotal = Val(Text19->text());
  r.paid = *paid;
  r.sourceInvoices = SourceInvoiceList;
  r.dat = DocDate;
  r.uid = owner().uid;
  r.compN = owner().compN;
  documents::Posted p;
  int typ = 0;
  try {
    // It is an edit just when the window is in edit mode and also knows a stored number; the
    // return then keeps its old key and is replaced under its number.
    if (EditMode && storedNo_ > 0) {
      r.editing = storedNo_;
      r.rndt = Rndt;
    } else {
      // the key drawn when the window was cleared, the same at every
      // try: a save whose COMMIT was cut off is found by it
      r.rndt = EditMode || Rndt.isEmpty() ? GenRNDT(20, "InvR", "CustAcc") : Rndt;
    }
    // Takes over the number of the return already stored instead of posting the same goods and
    // ledger amount a second time.
    if (landed)
      p.number = *landed;
    else
      p = returns::SaveSaleReturn(r);
  } catch (const documents::Refused& e) {
    ui::MsgBox(e.refusal.text, ui::OkOnly | ui::Critical, e.refusal.title);
    return false;
  } catch (const db::Error& e) {
    showError(e.message());
    return false;
  }
  // Stored: the window shows the return as it now stands.
  DocNo = p.number;
  // From here on EnterPaid posts to this return, and a later save in edit mode replaces it.
  storedNo_ = p.number;
  Text4->setText(QString::number(p.number));
  Rndt = r.rndt;
  Label9->setText(Rndt);
  Label3->setText(FixedFigure(Val(Label3->text()), 0) + ".00");
  MSEdt->clear();
  MSEdt->setRows(1);
  try {
    // If this lookup fails, typ stays 0 and the focus goes to the code box instead of the payment
    // box.
    typ = int(ValNum(GetValue("Customer", "Typ", db::Query("CID = ?", {cid}))));
    Text3->setText(
        FixedFigure(ValNum(GetValue("Customer", "Balance", db::Query("CID = ?", {cid}))), 0));
  } catch (const db::Error& e) {
    showError(e.message());  // the return stays saved
  }
  Label1_1->setText("New Balance");
  // Under optional cash recovery, a customer whose Typ is not 0 is offered the payment next, since
  // the return now has a row to post it to.
  if (Opt().cashRecovery() == CashRecovery::OnPermission && typ != 0)
    Text13->setFocus();
  else
    focusBox("txtCode");
  return true;
}

std::optional<int> frmInvR::loadCard(qint64 no) {
  std::optional<returns::StoredSaleReturn> s;
  std::vector<returns::SaleReturnLine> lines;
  try {
    s = returns::FindSaleReturn(no);
    // Nothing has been changed in the window yet, so an unknown number leaves the current card as
    // it was.
    if (!s) return std::nullopt;
    lines = returns::StoredSaleReturnLines(no);
    Text1->setText(QString::number(s->cid));
    showParties(s->smid, s->srid);
    Text9->setText(s->refNo);
    Check3->setChecked(s->advanceTax);
    // Sets the filer choice from the customer as he is today, so it has to run before the line
    // below puts the saved choice back. FLRTyp 1 selects the filer; 0 and 2 select the other
    // button.
    FindCustomer();
    // the rate the return was saved with, whatever the customer is now
    (s->flrTyp == 1 ? Option3 : Option4)->setChecked(true);
    Rndt = s->rndt;
    Label9->setText(Rndt);
    DocDate = s->dat;
    Text5->setText(QLocale::c().toString(s->dat, QStringLiteral("dd-MMM-yyyy")));
    // The loaded lines become the owner's work rows, replacing those he had, because a later save
    // reads its lines from there.
    returns::WriteSaleWorkLines(
        owner(), lines, {Rndt, customerId().value_or(0), salesmanId(), srepId(), DocDate});
    FillGrid(db::Query("SELECT Code, Batch FROM InvoiceR WHERE Invno = ? ORDER BY SNO", {no}), MSEdt);
  } catch (const db::Error& e) {
    showError(e.message());
    return std::nullopt;
  }
  // Set after the reads and the work rows have succeeded; a failure above returns without the
  // window claiming to show a stored return.
  storedNo_ = no;
  SourceInvoiceList = s->sourceInvoices;
  Text13->setText(plain(s->debit));
  placeLines(lines);
  // Needs the placed lines and the restored filer choice, from which the totals and the advance
  // tax are worked out.
  CalcTotals();
  return int(lines.size());
}

void frmInvR::Text4_KeyPress(int key) {
  if (key != 13) return;
  OpenNumber();
  // The focus moves to the code box when the window is in edit mode after the number was opened;
  // otherwise it is left alone.
  if (EditMode) focusBox("txtCode");
}

// ---- paid back, print -------------------------------------------------------------

void frmInvR::EnterPaid() {
  // An emptied box means nothing was paid, so it becomes 0 instead of failing the number check.
  if (Text13->text().trimmed().isEmpty()) Text13->setText("0");
  const std::optional<double> paid = TakeBoxNumber(Text13);
  if (!paid) return;
  // Nothing is stored to post to before the first save, which posts the box.
  if (storedNo_ <= 0 || !HasRight(SectInvoice.SV)) {
    focusBox("txtCode");
    return;
  }
  try {
    const std::optional<qint64> cid = returns::PostPaidBack(storedNo_, Val(Text19->text()), *paid, salesmanId(),
                                                            owner().uid, owner().compN);
    // Without a ledger row nothing was posted, so the balance shown and PaidEntered stay as they
    // were.
    if (!cid) {
      focusBox("txtCode");
      return;
    }
    Text3->setText(
        FixedFigure(ValNum(GetValue("Customer", "Balance", db::Query("CID = ?", {*cid}))), 0));
  } catch (const db::Error& e) {
    showError(e.message());
    return;
  }
  Label1_1->setText("New Balance");
  // Must be set before the waiting print is resumed; PrintReturn would otherwise send the user
  // back to the payment box.
  PaidEntered = true;
  if (PrintWaiting) PrintReturn();
  focusBox("txtCode");
}

void frmInvR::PrintReturn() {
  // Raised before the payment test, so that leaving for the payment box keeps the print waiting
  // and EnterPaid can take it up again. It is lowered at the end, once the print call has
  // returned.
  PrintWaiting = true;
  try {
    const int typ = int(ValNum(GetValue("Customer", "Typ", db::Query("CID = ?", {CodeOf(Text1->text())}))));
    // The print pauses when three things meet: the label says "Optional", no payment has been
    // entered yet, and the customer's Typ is above 0. A Typ of 0 prints straight away.
    if (Label12->text() == QLatin1String("Optional") && !PaidEntered && typ > 0) {
      Text13->setFocus();
      return;
    }
    SaleReturnPrint p;
    // An unsaved card is printed under DocNo with the owner passed along, a saved one under its
    // stored number. Lines imported since the last save make it count as unsaved.
    p.stored = SavedState && storedNo_ > 0;
    p.number = p.stored ? storedNo_ : DocNo;
    p.owner = owner();
    p.customer = Text1->text() + " / " + Text2->text();
    p.date = Text5->text();
    p.salesman = QString::number(salesmanId()) + "/" + Text8->text();
    p.cnicNtn = "CNIC / NTN : " + Label17->text();
    p.advTax = Cents(Val(Text18->text()));
    p.grandTotal = Cents(Val(Text19->text()));
    PrintSaleReturn(p);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
    return;
  }
  PrintWaiting = false;
}
