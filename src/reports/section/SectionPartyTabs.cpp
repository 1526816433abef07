/*
 * Builds four pages of the report section: salesman or sale representative, employee, salary and
 * bank, plus the layout the party pages print on. On each page Init fills the lists, the controls
 * narrow a query, and a button hands the choice to a report. The party and employee grids carry
 * the id in column 1 and the name in column 2, which queries and captions read back from the
 * current row. Init has to run before a page is used, because the constructors leave the lists
 * unfilled.
 */
#include "reports/section/SectionPartyTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounts/BankReports.h"
#include "accounts/NumberedRegister.h"
#include "accounts/Staff.h"
#include "accounts/StaffReports.h"
#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "core/Rights.h"
#include "documents/ReportColumns.h"
#include "documents/ui/ReportFilters.h"
#include "reports/section/DocumentReportTabs.h"
#include "platform/clock.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "platform/numbers.h"

namespace {

FlexGrid* listGrid(QWidget* parent, const char* name) {
  auto* g = named::widget<FlexGrid>(parent, name);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  return g;
}

// Sets widths from column 1 on and leaves column 0 as it is. Widths beyond the last column are
// dropped, so {500, 2500, 1200} on a grid of three columns sets 500 and 2500 and ignores 1200.
void widths(FlexGrid* g, std::initializer_list<int> twips) {
  int c = 1;
  for (int w : twips)
    if (c < g->cols()) g->setColWidth(c++, w);
}

QString slash(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// The detail columns follow the select list of PartyItemTab::QryDes one for one, while the footer
// finds its fields by the names InvNo and Net. A change to the query's order or aliases has to be
// matched here.
report::Layout rptsalemanSale2() {
  report::Layout r("rptsalemanSale2");
  r.caption = "Salesman Sale";
  auto& h = r.reportHeader();
  h.height = 1560;
  AddCompanyHeader(h);
  h.label("Label2", {0, 1180, 10400, 320}, "SALESMAN REPORT").size(12).bold().center();
  auto& ph = r.pageHeader();
  ph.label("Label1", {0, 0, 6400, 240}, QString()).bold();
  ph.label("Label3", {0, 250, 7400, 240}, QString());
  ph.label("LabelDate", {7700, 0, 2700, 240}, "%D").right();
  ph.pageNumber("LabelPage", {7700, 250, 2700, 240}, "Page: %p /%P").right();
  static constexpr ReportColumn cols[] = {
      {"Date", 0, 950, "dd-MMM-yy"}, {"Inv #", 950, 700, "0"},     {"Code", 1650, 900, ""},
      {"Item Name", 2550, 3000, ""}, {"STP", 5550, 800, "0.00"},    {"Qty", 6350, 650, "0"},
      {"UNT", 7000, 550, "0"},       {"Bon", 7550, 600, "0"},       {"Net Amount", 8150, 2250, "#,##0.00"}};
  static constexpr int place[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  AddReportColumns(r, cols, place, 540, 800);
  auto& f = r.reportFooter();
  f.height = 420;
  f.hline("LineTotal", 30, 0, 10400);
  f.label("LabelTotal", {0, 80, 1200, 240}, "TOTAL:").bold();
  f.count("FunctionCount", {1200, 80, 900, 240}, "InvNo").bold().fmt("0");
  AddColumnSum(f, "Function1", cols[8], "Net");
  return r;
}

// --- Salesman and sale representative

const PartyItemTab::Config PartyItemTab::kSalesman{"Salesman", false, "MSDW", "Text7", "Check5", "DTDW1", "DTDw2",
                                                   "Check6", "Combo1", "Check8", "Text8", "Text9", "Command7"};
// The values go by position into Config's members, so their order is that of the struct. The true
// in second place is the rep flag, which picks the table, key column and wording in Fill, QryDes
// and Report.
const PartyItemTab::Config PartyItemTab::kRep{"&Sale Representative", true, "MSDr", "Text15", "Check9", "DTSR1",
                                              "DTSr2", "Check10", "Combo5", "Check11", "Text14", "Text13",
                                              "Command8"};

PartyItemTab::PartyItemTab(const Config& c, QWidget* parent) : ReportTab(QString::fromUtf8(c.caption), parent), c_(c) {
  list_ = listGrid(this, c.list);
  search_ = named::lineEdit(this, c.search);
  dates_ = new DateRange(this, c.dateCheck, c.from, c.to);
  company_ = new MasterCombo(this, c.companyCheck, "Company", c.company, nullptr, [](const QString& t) {
    return db::Query("SELECT ID, Name FROM Company WHERE Name LIKE ? ESCAPE '!' ORDER BY Name, ID",
                     {LikeContaining(t)});
  });
  numbers_ = new NumberRange(this, c.numberCheck, c.numberFrom, c.numberTo, "Invoice", "From", "To");
  // The representative's report takes the salesman report's right.
  QPushButton* report = addButton(c.report, "Report", SectOtherAccounts.Rpt, [this] { Report(); });
  connect(search_, &QLineEdit::textChanged, this, &PartyItemTab::Fill);
  auto* party = new QGroupBox(QString::fromUtf8(c.rep ? "Sale Representative" : "Salesman"), this);
  auto* pv = new QVBoxLayout(party);
  pv->addWidget(search_);
  pv->addWidget(list_, 1);
  auto* g = new QGridLayout(this);
  g->addWidget(party, 0, 0, 5, 1);
  g->addWidget(dates_, 0, 1);
  g->addWidget(company_, 1, 1);
  g->addWidget(numbers_, 2, 1);
  g->addWidget(report, 3, 1, Qt::AlignLeft);
  g->setRowStretch(4, 1);
  g->setColumnStretch(0, 1);
}

void PartyItemTab::Init() {
  dates_->Reset();
  company_->Fill();
  Fill(search_->text());
  SetTodaysInvoiceNumbers(numbers_);
}

// Both tables' keys are aliased to ID, so the grid has one shape for either party: ID, Name and
// Contact in columns 1 to 3. QryDes relies on that order.
void PartyItemTab::Fill(const QString& containing) {
  if (c_.rep)
    FillGrid(db::Query("SELECT SRID AS ID, Name, Contact FROM SRep WHERE Name LIKE ? ESCAPE '!' ORDER BY Name",
                       {LikeContaining(containing)}),
             list_);
  else
    FillGrid(db::Query("SELECT SMID AS ID, Name, Contact FROM Salesman WHERE Name LIKE ? ESCAPE '!' ORDER BY Name",
                       {LikeContaining(containing)}),
             list_);
  widths(list_, {500, 2500, 1200});
  if (list_->rows() > 1) list_->setCurrentCell(1, 1);
}

// Builds the query for the selected party, or returns nullopt after telling the user to select
// one. The id is looked up in its table again, so a party deleted since the list was filled is
// refused as well.
std::optional<documents::ReportQuery> PartyItemTab::QryDes() {
  const int row = list_->currentRow();
  const QString id = row >= 1 && row < list_->rows() ? list_->textMatrix(row, 1) : QString();
  bool known = false;
  if (!id.isEmpty()) {
    db::Statement r(c_.rep ? db::Query("SELECT SRID FROM SRep WHERE SRID = ?", {id.toLongLong()})
                           : db::Query("SELECT SMID FROM Salesman WHERE SMID = ?", {id.toLongLong()}));
    known = r.next();
  }
  if (!known) {
    ui::MsgBox(QString::fromUtf8(c_.rep ? "Select a sale rep Please." : "Select a salesman Please."), ui::Critical,
               QString::fromUtf8(c_.rep ? "Sale Rep?" : "Salesman?"));
    return std::nullopt;
  }
  documents::ReportQuery q({"SELECT Dat, InvNo, Code, Name, STP, Qty, UNT, Bon, NET AS Net FROM SaleAndReturn"});
  // categ sorts before the date, so the lines run by date and invoice number within each categ
  // value and not across the whole report.
  q.where(c_.rep ? db::Query("SRID = ?", {id.toLongLong()}) : db::Query("SMID = ?", {id.toLongLong()}))
      .where(company_->condition("cmp"))
      .where(dates_->condition("Dat"))
      .where(numbers_->condition("InvNo"))
      .orderBy("categ, Dat, InvNo");
  q.say(QString::fromUtf8(c_.rep ? "Sale Rep:" : "SalesMan:") + id + "/" + list_->textMatrix(row, 2));
  return q;
}

// An empty result means QryDes has already shown its message, so nothing more is said here. The
// line for Label3 is put together from the filters that are switched on; with all of them off it
// stays blank.
void PartyItemTab::Report() {
  auto q = QryDes();
  if (!q) return;
  QString line;
  if (dates_->on()) line = "From :" + slash(dates_->from()) + "  To : " + slash(dates_->to());
  if (company_->on()) line += ", Comp:" + company_->combo()->currentText();
  if (numbers_->on())
    line += "   From Inv# : " + QString::number(numbers_->from()) + " To:" + QString::number(numbers_->to());
  report::Layout r = rptsalemanSale2();
  r.setCaption("Label1", q->criteria());
  r.setCaption("Label3", line);
  if (c_.rep) r.setCaption("Label2", "Sale Representative Report");
  ShowReport(std::move(r), q->query(), true, false, false);
}

// --- Employee

EmployeeReportTab::EmployeeReportTab(QWidget* parent) : ReportTab(QStringLiteral("Employee"), parent) {
  Option1 = named::radio(this, "Option1", "Active Only", true);
  Option2 = named::radio(this, "Option2", "In Active");
  Option3 = named::radio(this, "Option3", "All employees");
  MSE = listGrid(this, "MSE");
  QPushButton* report = addButton("Command9", "Employee Report", SectEmployee.Rpt,
                                  [this] { ShowReport(rptEmp(), report_, true, false, false); });
  balance_ = addButton("Command10", "Balance Sheet", SectEmployee.Rpt, [this] { BalanceSheet(); });
  // clicked is emitted for the button the user presses, whereas toggled would also fire for the
  // one being switched off and fill the list twice.
  for (QRadioButton* o : {Option1, Option2, Option3})
    connect(o, &QRadioButton::clicked, this, &EmployeeReportTab::FillList);
  auto* g = new QGridLayout(this);
  g->addWidget(Option1, 0, 0);
  g->addWidget(Option2, 0, 1);
  g->addWidget(Option3, 0, 2);
  g->addWidget(report, 0, 3);
  g->addWidget(balance_, 0, 4);
  g->addWidget(MSE, 1, 0, 1, 6);
  g->setColumnStretch(5, 1);
}

void EmployeeReportTab::Init() { FillList(); }

// Keeps two queries in step: list fills the grid, and report_ is kept for the Employee Report
// button to print later. A condition added to one has to be added to the other, or the printout
// will differ from the screen.
void EmployeeReportTab::FillList() {
  db::Query list("SELECT EID AS ID, Name, Fname, Desg, Address, DOA FROM Emp");
  report_ = db::Query::trusted("SELECT EID, Name, FName, Desg, PhNo, " + accounts::ListDateText("DOA") + " AS DOA FROM Emp");
  if (!Option3->isChecked()) {
    // Option2 is not tested: when neither All nor Active is checked, the choice is In Active and
    // act is 0.
    const int act = Option1->isChecked() ? 1 : 0;
    list.append(" WHERE Act = ?", {act});
    report_.append(" WHERE Act = ?", {act});
  }
  list.append(" ORDER BY EID");
  report_.append(" ORDER BY EID");
  FillGrid(list, MSE);
  // DOA is the sixth field of the list query and so column 6; Address before it is column 5 and
  // gets the wide column. Reordering the select means changing both numbers.
  accounts::ShowDates(MSE, 6, "dd-MM-yy");
  if (MSE->cols() > 5) MSE->setColWidth(5, 3500);
  if (MSE->rows() > 1) MSE->setCurrentCell(1, 1);
  // The right is tested again because a test of the rows alone would enable the button for a user
  // without it.
  balance_->setEnabled(HasRight(SectEmployee.Rpt) && MSE->rows() > 1);
}

// Name, Fname and Address come from the grid's columns 2, 3 and 5, while the net figure and the
// pay lines are obtained from the id in column 1. Nothing happens when no data row is current.
void EmployeeReportTab::BalanceSheet() {
  const int row = MSE->currentRow();
  if (row < 1 || row >= MSE->rows()) return;
  const qint64 eid = MSE->textMatrix(row, 1).toLongLong();
  report::Layout r = rptEmpSal();
  r.setCaption("Label5", MSE->textMatrix(row, 2));
  r.setCaption("Label6", MSE->textMatrix(row, 3));
  // DOA is read from Emp and not from the grid, where it is shown with a two-digit year; the
  // statement prints four digits. An invalid or missing date leaves the caption blank.
  const QDate doa = GetValue("Emp", "DOA", {"EID = ?", {eid}}).toDate();
  r.setCaption("Label7", doa.isValid() ? QLocale::c().toString(doa, "dd/MM/yyyy") : QString());
  r.setCaption("Label8", MSE->textMatrix(row, 5));
  r.setCaption("Label17", FixedFigure(staff::PaySlipNet(eid), 2));
  ShowReport(std::move(r), staff::PaySlipQuery(eid), true, false, false);
}

// --- Salary

SalaryReportTab::SalaryReportTab(QWidget* parent) : ReportTab(QStringLiteral("Salary"), parent) {
  month_ = named::checkBox(this, "Check12", "Month");
  Combo2 = named::widget<QComboBox>(this, "Combo2");
  Combo3 = named::widget<QComboBox>(this, "Combo3");
  employee_ = named::checkBox(this, "Check13", "Employee");
  Option7 = named::radio(this, "Option7", "Active", true);
  Option8 = named::radio(this, "Option8", "All");
  Text3 = named::lineEdit(this, "Text3");
  MSS = listGrid(this, "MSS");
  auto* fromLabel = new QLabel(QStringLiteral("From"), this);
  auto* toLabel = new QLabel(QStringLiteral("To"), this);
  auto* nameLabel = new QLabel(QStringLiteral("Name"), this);
  // The lambdas copy the label pointers, because the local variables are gone by the time a box is
  // toggled. The labels themselves live on as children of the page.
  auto monthOn = [this, fromLabel, toLabel](bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Combo2, Combo3, fromLabel, toLabel}) w->setEnabled(on);
  };
  auto employeeOn = [this, nameLabel](bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{MSS, Option7, Option8, Text3, nameLabel}) w->setEnabled(on);
  };
  monthOn(false);
  employeeOn(false);
  connect(month_, &QCheckBox::toggled, this, monthOn);
  connect(employee_, &QCheckBox::toggled, this, employeeOn);
  for (QRadioButton* o : {Option7, Option8}) connect(o, &QRadioButton::clicked, this, &SalaryReportTab::FillEmployees);
  connect(Text3, &QLineEdit::textChanged, this, &SalaryReportTab::FillEmployees);
  // Its failures say so under "Printer" rather than "Error".
  auto* report = named::button(this, "Command11", "Report");
  report->setEnabled(HasRight(SectOtherAccounts.Rpt));
  connect(report, &QPushButton::clicked, this, &SalaryReportTab::Report);
  auto* g = new QGridLayout(this);
  g->addWidget(month_, 0, 0);
  g->addWidget(fromLabel, 0, 1);
  g->addWidget(Combo2, 0, 2);
  g->addWidget(toLabel, 0, 3);
  g->addWidget(Combo3, 0, 4);
  g->addWidget(employee_, 1, 0);
  g->addWidget(Option7, 1, 1);
  g->addWidget(Option8, 1, 2);
  g->addWidget(nameLabel, 1, 3);
  g->addWidget(Text3, 1, 4);
  g->addWidget(MSS, 2, 0, 1, 6);
  g->addWidget(report, 3, 0);
  g->setColumnStretch(5, 1);
}

// Each combo has its own try, so a database error while filling one empties that one and the
// set-up goes on. An error in FillEmployees is not caught here.
void SalaryReportTab::Init() {
  for (QComboBox* c : {Combo2, Combo3}) {
    try {
      FillCombo({"SELECT SNO, Mont FROM MonthCrt ORDER BY SNO"}, c, true, false);
    } catch (const db::Error&) {
      c->clear();
    }
  }
  FillEmployees();
}

void SalaryReportTab::FillEmployees() {
  db::Query q("SELECT EID AS ID, Name, Desg FROM Emp WHERE 1 = 1");
  if (Option7->isChecked()) q.append(" AND Act = 1");
  if (!Text3->text().trimmed().isEmpty())
    q.append(" AND Name LIKE ? ESCAPE '!'", {LikeContaining(Text3->text().trimmed())});
  q.append(" ORDER BY EID");
  FillGrid(q, MSS);
  widths(MSS, {500, 3500});
  if (MSS->rows() > 1) MSS->setCurrentCell(1, 1);
}

// Both filters are optional: with neither box checked the query takes all of MonthSalary. This
// version returns a query on every path, which is why Report uses the result without testing it.
std::optional<documents::ReportQuery> SalaryReportTab::QryDes() {
  documents::ReportQuery q({"SELECT EID, Name, Pay, PrevC, Pother, Dsec, DAdv, DOP, Dother, Total, Dys, GPay, PrevT, "
                            "Paid, Bal, Mont FROM MonthSalary"});
  // The month is the text after the serial and its blanks.
  auto month = [](const QComboBox* c) {
    const QString t = c->currentText().trimmed();
    // "3  March" has its first blank at 1, and the rest trimmed is "March". An entry without a
    // blank, such as an empty combo, gives an empty name.
    const qsizetype gap = t.indexOf(QLatin1Char(' '));
    return gap < 0 ? QString() : t.mid(gap).trimmed();
  };
  if (month_->isChecked()) {
    // Both ends are included. They are not swapped, so a From of 5 with a To of 3 matches no
    // month.
    q.where({"MCNo >= ? AND MCNo <= ?", {ItemId(Combo2->currentText().trimmed()).toLongLong(),
                                         ItemId(Combo3->currentText().trimmed()).toLongLong()}});
    q.say("From :" + month(Combo2) + "  To : " + month(Combo3));
  }
  if (employee_->isChecked()) {
    const int row = MSS->currentRow();
    const QString id = row >= 1 && row < MSS->rows() ? MSS->textMatrix(row, 1) : QString();
    // Without a current row id is empty and converts to 0, so the filter stays in force and asks
    // for EID 0.
    q.where({"EID = ?", {id.toLongLong()}});
    q.say("  Employee : " + id + " / " + (row >= 1 && row < MSS->rows() ? MSS->textMatrix(row, 2) : QString()));
  }
  q.orderBy("SNO");
  return q;
}

void SalaryReportTab::Report() {
  if (!HasRight(SectOtherAccounts.Rpt)) return;
  try {
    const auto q = QryDes();
    report::Layout r = rptSalary();
    r.setCaption("Label2", q->criteria());
    ShowReport(std::move(r), q->query(), true, false, true);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("Printer"));
  }
}

// --- Bank

BankReportTab::BankReportTab(QWidget* parent) : ReportTab(QStringLiteral("Bank"), parent) {
  Combo4 = named::widget<QComboBox>(this, "Combo4");
  DTB1 = DatePicker(this, "DTB1", DateRange::FirstOfMonth());
  DTB2 = DatePicker(this, "DTB2", Clock::today());
  Option11 = named::radio(this, "Option11", "All", true);
  Option10 = named::radio(this, "Option10", "Deposite");
  Option9 = named::radio(this, "Option9", "Withdrawal");
  MSR = listGrid(this, "MSR");
  // Reads the radio buttons when called, so List and Report both use the choice of that moment.
  // All is what remains when neither of the other two is checked.
  auto typeOf = [this] {
    return Option10->isChecked() ? bank::TransType::Deposits
           : Option9->isChecked() ? bank::TransType::Withdrawals
                                  : bank::TransType::All;
  };
  list_ = [this, typeOf] { ListBankStatement(Combo4->currentText(), DTB1->date(), DTB2->date(), typeOf(), MSR); };
  QPushButton* list = addButton("Command12", "List", SectBank.Rpt, list_);
  QPushButton* report = addButton("Command13", "Report", SectBank.Rpt, [this, typeOf] {
    ShowBankStatement(Combo4->currentText(), DTB1->date(), DTB2->date(), typeOf());
  });
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Bank"), this), 0, 0);
  g->addWidget(Combo4, 0, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("From"), this), 1, 0);
  g->addWidget(DTB1, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("To"), this), 1, 2);
  g->addWidget(DTB2, 1, 3);
  g->addWidget(Option11, 2, 1);
  g->addWidget(Option10, 2, 2);
  g->addWidget(Option9, 2, 3);
  g->addWidget(list, 3, 1);
  g->addWidget(report, 3, 2);
  g->addWidget(MSR, 4, 0, 1, 5);
  g->setColumnStretch(4, 1);
}

// The bank names and dates are set before list_ runs, because it reads them from the controls. If
// the banks can't be read the combo is emptied and the listing still runs, with an empty bank
// name.
void BankReportTab::Init() {
  try {
    FillCombo({"SELECT BSNO, Name FROM Bank ORDER BY BSNO"}, Combo4, true, false);
  } catch (const db::Error&) {
    Combo4->clear();
  }
  DTB1->setDate(DateRange::FirstOfMonth());
  DTB2->setDate(Clock::today());
  list_();
}
