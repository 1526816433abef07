/*
 * Shows cash movements for a period and takes two kinds of input: the opening capital, entered
 * once, and later adjustments up or down. The radio buttons are the single source of the period;
 * period() turns them into the value used by the list, the summary, the adjustments grid and the
 * report. Today and this month are summed at once, while a free range waits for Refresh before its
 * summary is worked out. The queries and sums come from the cashbook namespace. The summary labels
 * are filled by position, so their order in build() and in showFigures has to stay the same.
 */
#include "accounts/frmCashTr.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "accounts/NumberedRegister.h"
#include "accounts/PayrollUi.h"
#include "core/ActsInDoubt.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "core/TextValues.h"
#include "core/ReportDisplay.h"
#include "platform/clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "shell/TitleBand.h"
#include "platform/numbers.h"
#include "platform/ui/BusyPointer.h"

using namespace cashbook;

namespace {
// Becomes null by itself when the window is destroyed, so current() never returns a dead window.
QPointer<frmCashTr> g_open;

// A box that selects its text when it takes the focus.
class SelectOnFocus : public QObject {
 public:
  using QObject::QObject;
  // The selection waits for the next turn of the event loop, because the mouse press that brought
  // the focus would otherwise place the cursor and undo it. The box is the timer's context, so
  // nothing runs if it is destroyed first. Returning false lets the event go on to the box.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn)
      if (auto* e = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, e, &QLineEdit::selectAll);
    return false;
  }
};

QDateEdit* datePicker(QWidget* parent, const char* name, const QDate& d) {
  auto* p = named::widget<QDateEdit>(parent, name);
  p->setDisplayFormat("dd-MMM-yyyy");
  p->setCalendarPopup(true);
  p->setMinimumWidth(130);
  p->setDate(d);
  return p;
}

// A caption and its value label in one row of a summary column.
QLabel* addValue(QGridLayout* g, QWidget* parent, const QString& caption, const char* name) {
  // rowCount() is the first row after those in use, so each call adds its pair below the one
  // before.
  const int row = g->rowCount();
  g->addWidget(new QLabel(caption, parent), row, 0);
  auto* v = named::label(parent, name, "0");
  v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  v->setMinimumWidth(110);
  g->addWidget(v, row, 1);
  return v;
}
}  // namespace

frmCashTr* frmCashTr::current() { return g_open.data(); }

frmCashTr::frmCashTr(QWidget* parent) : QWidget(parent) {
  g_open = this;
  setObjectName("frmCashTr");
  setWindowTitle("Cash Transactions");
  build();
  // The window starts on Today, and the date range belongs to Duration alone. optionChosen keeps
  // this in step later.
  Frame3->setVisible(false);
  // Opening capital is entered once; when it exists, its box and button are locked from the start
  // and corrections go through the adjustments.
  if (HasOpeningCapital()) {
    Text2->setEnabled(false);
    Command8->setEnabled(false);
  }
  ShowList();
  CGRDFill();
  showFigures(SummaryPeriod(Period::Today, Clock::today(), {}, {}));
}

void frmCashTr::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  band_ = new TitleBand("Cash Transaction", this);
  outer->addWidget(band_);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(10, 6, 10, 6);
  outer->addLayout(body, 1);
  SST = named::widget<QTabWidget>(this, "SST");
  body->addWidget(SST, 1);
  auto* selectOnFocus = new SelectOnFocus(this);

  // ---- "&Adjustment"
  auto* adj = new QWidget;
  auto* adjLayout = new QVBoxLayout(adj);
  auto* boxes = new QHBoxLayout;
  auto* capital = named::widget<QGroupBox>(adj, "Frame1");
  capital->setTitle("Opening Capital");
  auto* cg = new QHBoxLayout(capital);
  Text2 = named::lineEdit(capital, "Text2");
  AttachNumberBox(Text2, NumberBox::WholeAmount);
  Command8 = named::button(capital, "Command8", "Save");
  cg->addWidget(Text2);
  cg->addWidget(Command8);
  boxes->addWidget(capital, 1);
  auto* adjustments = named::widget<QGroupBox>(adj, "Frame2");
  adjustments->setTitle("Adjustments");
  auto* ag = new QGridLayout(adjustments);
  Text1 = named::lineEdit(adjustments, "Text1");
  Text3 = named::lineEdit(adjustments, "Text3");
  ag->addWidget(new QLabel("+", adjustments), 0, 0);
  ag->addWidget(Text1, 0, 1);
  ag->addWidget(new QLabel("+ (Add the amount to final Cash)", adjustments), 0, 2);
  ag->addWidget(new QLabel("-", adjustments), 1, 0);
  ag->addWidget(Text3, 1, 1);
  ag->addWidget(new QLabel("- (Deduct the amount from final Cash)", adjustments), 1, 2);
  Command2 = named::button(adjustments, "Command2", "Save");
  // Both amounts start without a value, so there is nothing to save yet; amountsChanged below
  // enables the button.
  Command2->setEnabled(false);
  ag->addWidget(Command2, 0, 3, 2, 1);
  boxes->addWidget(adjustments, 2);
  adjLayout->addLayout(boxes);
  CGRD = named::widget<FlexGrid>(adj, "CGRD");
  adjLayout->addWidget(CGRD, 1);
  for (QLineEdit* e : {Text1, Text2, Text3}) e->installEventFilter(selectOnFocus);
  for (QLineEdit* e : {Text1, Text3}) AttachNumberBox(e, NumberBox::Amount);
  SST->addTab(adj, "&Adjustment");

  // ---- "&Details"
  auto* det = new QWidget;
  auto* detLayout = new QVBoxLayout(det);
  auto* choose = new QHBoxLayout;
  Option1 = named::radio(det, "Option1", "Today", true);
  Option2 = named::radio(det, "Option2", "This Month");
  Option3 = named::radio(det, "Option3", "Duration");
  for (QRadioButton* o : {Option1, Option2, Option3}) choose->addWidget(o);
  Frame3 = named::widget<QGroupBox>(det, "Frame3");
  auto* fg = new QHBoxLayout(Frame3);
  // The range starts as the past week: on the 17th it runs from the 10th to the 17th.
  DTP1 = datePicker(Frame3, "DTP1", Clock::today().addDays(-7));
  DtP2 = datePicker(Frame3, "DtP2", Clock::today());
  Command9 = named::button(Frame3, "Command9", "Refresh");
  fg->addWidget(new QLabel("From", Frame3));
  fg->addWidget(DTP1);
  fg->addWidget(new QLabel("To", Frame3));
  fg->addWidget(DtP2);
  fg->addWidget(Command9);
  choose->addWidget(Frame3);
  choose->addStretch(1);
  cmdSummary = named::button(det, "Command3", "Show Summary");
  cmdList = named::button(det, "Command4", "Show List");
  cmdPrint = named::button(det, "Command5", "Print Report");
  for (QPushButton* b : {cmdSummary, cmdList, cmdPrint}) choose->addWidget(b);
  detLayout->addLayout(choose);
  SST2 = named::widget<QTabWidget>(det, "SST2");
  MSF = named::widget<FlexGrid>(det, "MSF");
  SST2->addTab(MSF, "List");
  auto* summary = new QWidget;
  auto* columns = new QHBoxLayout(summary);
  // Makes one titled column of the summary and returns both the box, as parent for the labels, and
  // its grid, which addValue extends.
  const auto column = [&](const QString& title) {
    auto* box = new QGroupBox(title, summary);
    auto* g = new QGridLayout(box);
    columns->addWidget(box, 1, Qt::AlignTop);
    return std::pair{box, g};
  };
  auto [ends, eg] = column("End Points");
  lbOpening = addValue(eg, ends, "Opening Amount:", "LbOpening");
  lbClosing = addValue(eg, ends, "Closing Amount:", "LbClosing");
  auto [in, ig] = column("Cash In");
  // The order of these six captions is the order of ins[] in showFigures. A caption moved here
  // without its value there would label the wrong amount.
  const char* inCaptions[] = {"Received from Sale:",     "Received from Customer:", "Bank Withdrawal:",
                              "Received from Supplier:", "Loan Received:",          "Adjustment:"};
  int n = 0;
  // The labels are named LbIn1 to LbIn6. The Latin-1 bytes are a temporary that lives to the end
  // of the statement, so the pointer holds throughout the call.
  for (const char* c : inCaptions) inValues_ << addValue(ig, in, c, QString("LbIn%1").arg(++n).toLatin1());
  lbCashIn = addValue(ig, in, "Cash In", "LbCashIn");
  auto [out, og] = column("Cash Out");
  // Eight captions, in the same order as outs[] in showFigures.
  const char* outCaptions[] = {"Paid To Suppliers:", "Bank Deposite:", "Paid To Customers:", "Expenses:",
                               "Employee Loan:",     "Emp Salaries:",  "Assets Purchase:",   "Adjustemnt"};
  n = 0;
  for (const char* c : outCaptions) outValues_ << addValue(og, out, c, QString("LbOut%1").arg(++n).toLatin1());
  lbCashOut = addValue(og, out, "Cash Out", "LbCashOut");
  for (QLabel* l : {lbCashIn, lbCashOut, lbOpening, lbClosing}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  SST2->addTab(summary, "Summary");
  detLayout->addWidget(SST2, 1);
  SST->addTab(det, "&Details");

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  Command1 = named::button(this, "Command1", "Close");
  bottom->addWidget(Command1);
  body->addLayout(bottom);
  EnterAsTab(this);

  connect(Command8, &QPushButton::clicked, this, &frmCashTr::SaveCapital);
  connect(Command2, &QPushButton::clicked, this, &frmCashTr::SaveAdjustment);
  const auto amountsChanged = [this] {
    // The sum is tested, so one amount is enough: 500 and 0 give 500 and enable the button, 0 and
    // 0 do not.
    Command2->setEnabled(Val(Text1->text()) + Val(Text3->text()) > 0);
  };
  connect(Text1, &QLineEdit::textChanged, this, amountsChanged);
  connect(Text3, &QLineEdit::textChanged, this, amountsChanged);
  // clicked is raised just for the button pressed. toggled would also come from the button being
  // released and run optionChosen twice.
  for (QRadioButton* o : {Option1, Option2, Option3})
    connect(o, &QRadioButton::clicked, this, &frmCashTr::optionChosen);
  connect(Command9, &QPushButton::clicked, this, &frmCashTr::Refresh);
  connect(cmdSummary, &QPushButton::clicked, this, &frmCashTr::ShowSummary);
  connect(cmdList, &QPushButton::clicked, this, [this] {
    SST2->setCurrentIndex(0);
    ShowList();
  });
  connect(cmdPrint, &QPushButton::clicked, this, &frmCashTr::PrintReport);
  connect(Command1, &QPushButton::clicked, this, [this] { ui::CloseWindow(this); });
}

// Today is the fallback, so the result is valid even if no button is checked.
Period frmCashTr::period() const {
  if (Option2->isChecked()) return Period::ThisMonth;
  if (Option3->isChecked()) return Period::Duration;
  return Period::Today;
}

void frmCashTr::optionChosen() {
  Frame3->setVisible(period() == Period::Duration);
  ShowList();
  // For a free range the summary keeps its former figures until Refresh, since the user may still
  // be setting the dates. The list above has already been read with the dates as they stand.
  if (period() != Period::Duration) showFigures(SummaryPeriod(period(), Clock::today(), {}, {}));
}

void frmCashTr::ShowList() {
  // The two dates are passed for every period; ListPeriod gets the period along with them and
  // works out the range.
  FillGrid(ListQuery(ListPeriod(period(), Clock::today(), DTP1->date(), DtP2->date())), MSF);
  const int widths[] = {705, 0, 1335, 8730, 1275, 1275};
  for (int c = 0; c < MSF->cols() && c < 6; ++c) MSF->setColWidth(c, widths[c]);
  accounts::ShowDates(MSF, 2, "dd-MMM-yyyy");
  // Set row by row after the fill, and from fixedRows() on, so the heading keeps its own
  // alignment.
  for (int r = MSF->fixedRows(); r < MSF->rows(); ++r) MSF->setCellAlignment(r, 3, Qt::AlignLeft | Qt::AlignVCenter);
}

void frmCashTr::showFigures(const Range& r) {
  try {
    // Both results are read before the first label changes, so an error leaves the former figures
    // whole and not a mixture of two periods.
    const Ends e = EndPoints(r.from, r.to);
    const Summary s = CashSummary(r.from, r.to);
    lbOpening->setText(WholeUnits(e.opening));
    lbClosing->setText(WholeUnits(e.closing));
    // Matched by index to inCaptions and outCaptions in build(). The loops below run over the
    // labels, so these arrays need at least as many values as there are labels: six and eight.
    const double ins[] = {s.sale, s.customers, s.bankWithdrawal, s.suppliers, s.loanReceived, s.adjustmentIn};
    const double outs[] = {s.paidSuppliers, s.bankDeposit, s.paidCustomers, s.expenses,
                           s.employeeLoan,  s.salaries,    s.assets,        s.adjustmentOut};
    for (int i = 0; i < inValues_.size(); ++i) inValues_[i]->setText(Cents(ins[i]));
    for (int i = 0; i < outValues_.size(); ++i) outValues_[i]->setText(Cents(outs[i]));
    lbCashIn->setText(Cents(s.cashIn()));
    lbCashOut->setText(Cents(s.cashOut()));
  } catch (const db::Error& e) {
    payrollui::showError(e.message());
  }
}

// Brings the summary up to date for the chosen period. A free range goes through Refresh and ends
// with its "Completed" message; the others take the path of a click on their radio button, which
// reads the list again too.
void frmCashTr::ShowSummary() {
  if (period() == Period::Duration)
    Refresh();
  else
    optionChosen();
}

void frmCashTr::Refresh() {
  {
    // The inner block ends the busy pointer before the message box opens, so the user does not
    // answer it under a wait cursor.
    ui::BusyPointer busy;
    showFigures(SummaryPeriod(Period::Duration, Clock::today(), DTP1->date(), DtP2->date()));
    ShowList();
  }
  ui::MsgBox("Completed", ui::OkOnly | ui::Information, "Refresh");
}

void frmCashTr::CGRDFill() {
  // Follows the period chosen on the Details tab, though the grid itself stands on the Adjustment
  // tab.
  FillGrid(AdjustmentsQuery(period(), Clock::today(), DTP1->date(), DtP2->date()), CGRD);
  const int widths[] = {0, 600, 1500, 8100, 1400, 1400};
  for (int c = 0; c < CGRD->cols() && c < 6; ++c) CGRD->setColWidth(c, widths[c]);
  accounts::ShowDates(CGRD, 2, "dd/MM/yy");
}

// Saves the opening capital if there is none. An empty box, an unusable number or a database error
// returns early and leaves the controls open for another try. The remaining branches mean that a
// capital now exists, so they run on to the lines that lock the box and the button.
void frmCashTr::SaveCapital() {
  try {
    if (HasOpeningCapital()) {
      ui::MsgBox("Opening capital already saved. Try the adjustment section Please.", ui::OkOnly | ui::Exclamation,
                 "Record exists");
    } else if (Text2->text().trimmed().isEmpty()) {
      ui::MsgBox("Enter a reasonable amount plz.", ui::OkOnly | ui::Exclamation, "Amount?");
      Text2->setFocus();
      return;
    } else if (const std::optional<double> capital = TakeBoxNumber(Text2); !capital) {
      return;
    } else if (SaveOpeningCapital(*capital, Clock::today(), App().CurUID) == CapitalSave::AlreadySaved) {
      // another station saved one between the test and the save
      ui::MsgBox("Opening capital already saved. Try the adjustment section Please.", ui::OkOnly | ui::Exclamation,
                 "Record exists");
    } else {
      // Reached only when the save went through, so the new record appears in the adjustments
      // grid.
      CGRDFill();
    }
  } catch (const db::Error& e) {
    payrollui::showError(e.message());
    return;
  }
  Command8->setEnabled(false);
  Text2->setEnabled(false);
}

void frmCashTr::SaveAdjustment() {
  const std::optional<double> plus = TakeBoxNumber(Text1);
  if (!plus) return;
  const std::optional<double> minus = TakeBoxNumber(Text3);
  // The button is already disabled for a sum of zero, but the test is repeated on the numbers
  // actually taken: 200 and 0 pass, 0 and 0 stop here.
  if (!minus || *plus + *minus <= 0) return;
  try {
    // The namespace is needed: inside this method the plain name would find the method itself. The
    // key is emptied only after success, so a repeat after an error carries the same key.
    cashbook::SaveAdjustment(*plus, *minus, Clock::today(), App().CurUID, indoubt::EntryKey(adjustmentKey_));
  } catch (const db::Error& e) {
    payrollui::showError(e.message());
    return;
  }
  adjustmentKey_.clear();
  // Setting the boxes to 0 raises textChanged, which disables the Save button again through
  // amountsChanged.
  Text1->setText("0");
  Text3->setText("0");
  CGRDFill();
}

void frmCashTr::PrintReport() {
  try {
    ui::BusyPointer busy;
    // Read once, so the caption and the rows speak of the same day even if midnight passes in
    // between.
    const QDate today = Clock::today();
    report::Layout r = rptCashTransaction();
    r.setCaption("Label7", ReportPeriodText(period(), today, DTP1->date(), DtP2->date()));
    // Uses the same range as ShowList, worked out anew, so the report follows the current choice
    // of period and dates without a Refresh.
    ShowReport(std::move(r), ReportQuery(ListPeriod(period(), today, DTP1->date(), DtP2->date())), true, false);
  } catch (const std::exception& e) {
    payrollui::showError(QString::fromStdString(e.what()));
  }
}
