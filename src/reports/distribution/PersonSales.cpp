/*
 * Turns the choices on the salesman and sale representative pages into sale and cash statements
 * and sends them to a printed report, a list window or the spreadsheet. The personsale functions
 * assemble the SQL and the heading texts from plain criteria, while the two tabs read their
 * widgets into those criteria. AddReports creates the controls and wires the buttons; a press
 * first checks the person, then, for sales, the area choice, and only then builds the statement.
 * Query and headings are built in the same pass, so the printed headings describe the conditions
 * used. Exports pass through the window's grid MSG instead of running straight from the query.
 */
#include "reports/distribution/PersonSales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/ListWindow.h"
#include "core/ReportDisplay.h"
#include "documents/FlexExcel.h"
#include "documents/ReportQuery.h"
#include "documents/ui/ReportFilters.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ui.h"
#include "reports/distribution/DistPages.h"
#include "reports/distribution/SalesLayouts.h"

namespace personsale {

namespace {

db::Query inList(db::Sql column, const QList<qint64>& ids) {
  // An empty list has to match nothing, and "IN ()" is not valid standard SQL, so a condition that
  // is false for each row takes its place.
  if (ids.isEmpty()) return db::Query("1 = 0");
  // Puts one mark per id: three ids give two repeats of "?, " and a final "?", so "IN (?, ?, ?)".
  // The column name goes into the text as it stands, while the ids are bound in the same order as
  // the marks.
  db::Query q = db::Query::trusted(column.str() + " IN (" + QStringLiteral("?, ").repeated(ids.size() - 1) + "?)");
  for (qint64 id : ids) q.bind(id);
  return q;
}

}  // namespace

// Picks one of eight base selects, then adds the conditions that are set. Each select gives the
// same seven columns in the same order, so a layout or list can take any of them; only the last
// one changes its source and name. For a representative the basis is ignored and NET is used. On
// the Retail basis, a price of 50 and a quantity of 3 give 150.
db::Query SaleSql(const SaleCriteria& c) {
  const bool rep = c.representative;
  db::Query base;
  if (!c.withReturns) {
    // the line's own trade price
    base = rep ? db::Query("SELECT Dat, InvNo, CID, CName AS Cname, Name, Qty, NET AS Net FROM StockSale")
           : c.basis == Basis::Retail
               ? db::Query("SELECT Dat, InvNo, CID, CName AS Cname, Name, Qty, Retail * Qty AS NetVal FROM StockSale")
           : c.basis == Basis::TradePrice
               ? db::Query("SELECT Dat, InvNo, CID, CName AS Cname, Name, Qty, TP * Qty AS NetVal FROM StockSale")
               : db::Query("SELECT Dat, InvNo, CID, CName AS Cname, Name, Qty, NET AS NetVal FROM StockSale");
  } else {
    // the item's current trade price
    base = rep ? db::Query("SELECT Dat, InvNo, CID, CName AS Cname, Name, Qty, NET AS Net FROM SaleAndReturn")
           : c.basis == Basis::Retail
               ? db::Query(
                     "SELECT Dat, InvNo, CID, CName AS Cname, Name, Qty, Retail * Qty AS NetVal FROM SaleAndReturn")
           : c.basis == Basis::TradePrice
               ? db::Query("SELECT Dat, InvNo, CID, CName AS Cname, Name, Qty, TP * Qty AS NetVal FROM SaleAndReturn")
               : db::Query("SELECT Dat, InvNo, CID, CName AS Cname, Name, Qty, NET AS NetVal FROM SaleAndReturn");
  }
  documents::ReportQuery q(base);
  // With returns included no category is filtered out; categ then leads the sort instead, which
  // keeps each category's rows together, by invoice number.
  if (!c.withReturns) q.where({"categ = 1"});
  // A text that is no number would become 0 here, so CheckPerson has to have accepted the code
  // beforehand.
  q.where(rep ? db::Query("SRID = ?", {c.person.toLongLong()}) : db::Query("SMID = ?", {c.person.toLongLong()}));
  if (c.period) q.where({"Dat >= ? AND Dat <= ?", {c.period->first, c.period->second}});
  if (!c.company.isEmpty()) q.where({"cmp = ?", {c.company.toLongLong()}});
  // No value means no area condition at all, whereas a present but empty list yields no rows.
  if (c.areas) q.where(inList("AID", *c.areas));
  q.orderBy(c.withReturns ? db::Sql("categ, InvNo") : db::Sql("InvNo"));
  return q.query();
}

// Lists a salesman's customer entries with an amount in Debit. The inner join drops entries whose
// customer is missing, while the left join keeps customers without an area, with a null ArName.
// COALESCE makes a null Debit count as zero, so both are left out.
db::Query CashSql(const CashCriteria& c) {
  documents::ReportQuery q({"SELECT a.Dat, a.CID, c.Name, ar.Name AS ArName, a.Details, a.UID, a.Debit AS Net "
                            "FROM CustAcc a INNER JOIN Customer c ON c.CID = a.CID "
                            "LEFT JOIN Area ar ON ar.AID = c.AID"});
  q.where({"a.SMID = ?", {c.salesman.toLongLong()}})
      .where({"a.Dat >= ? AND a.Dat <= ?", {c.from, c.to}})
      .where({"COALESCE(a.Debit, 0) <> 0"});
  // A null or zero BillTot marks the entries kept here. An entry with Debit 500 and BillTot 2000
  // is listed only when withInvoices is set.
  if (!c.withInvoices) q.where({"COALESCE(a.BillTot, 0) = 0"});
  q.orderBy("a.Dat, a.CID");
  return q.query();
}

QString PeriodText(bool on, const QDate& from, const QDate& to) {
  if (!on) return QStringLiteral(" ");
  return "From : " + from.toString(QStringLiteral("dd/MM/yyyy")) + "  To : " + to.toString(QStringLiteral("dd/MM/yyyy"));
}

bool CheckPerson(QComboBox* combo, db::Sql table, db::Sql idColumn, const char* missing, const char* title,
                 const char* unknown) {
  // The item text carries the code, which ItemId extracts. No code at all gets its own titled
  // message; a code that can't be read and one that isn't in the table share the second message.
  const QString id = ItemId(combo->currentText());
  if (id.isEmpty()) {
    ui::MsgBox(QString::fromUtf8(missing), ui::Critical, QString::fromUtf8(title));
    combo->setFocus();
    return false;
  }
  const std::optional<qint64> n = BoxCode(id);
  // The test for a value comes first, because *n is read only when the code could be parsed.
  if (!n || RecCount(table, db::Query::trusted(idColumn.str() + " = ?", {*n})) == 0) {
    ui::MsgBox(QString::fromUtf8(unknown));
    combo->setFocus();
    return false;
  }
  return true;
}

// Keeps "no restriction" (no value) apart from "restricted to nothing" (an empty list). "Select
// All" gives no value instead of a list of every area, so sales with a null AID are kept too,
// which an IN condition would drop.
std::optional<QList<qint64>> AreaChoice::ids() const {
  if (!use->isChecked() || all->isChecked()) return std::nullopt;
  QList<qint64> out;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) out << ItemId(list->item(i)->text()).toLongLong();
  return out;
}

QString AreaChoice::heading() const {
  // The same test as in ids(); the two have to change together, or the heading would name other
  // areas than the query uses.
  if (!use->isChecked() || all->isChecked()) return QStringLiteral("Areas : All");
  QStringList names;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) names << list->item(i)->text();
  return "Area : " + (names.isEmpty() ? QStringLiteral(" ") : names.join(QStringLiteral(",  ")));
}

// Has to be called before the statement is built: an empty selection would otherwise run as "1 =
// 0" and show an empty result without a reason.
bool AreaChoice::Ready() const {
  const auto chosen = ids();
  if (chosen && chosen->isEmpty()) {
    ui::MsgBox(QStringLiteral("No Area is selected"), ui::Information, QStringLiteral("Area"));
    return false;
  }
  return true;
}

}  // namespace personsale

namespace {

using personsale::AreaChoice;

// The list grid MSG of the window's "Summary" page, which the list
// exports of these pages fill.
FlexGrid* summaryGrid(QWidget* page) {
  // The grid is on another page, so the search climbs to the enclosing ReportWindow and looks down
  // from there by object name. The result is null when the page has no such ancestor or the window
  // no such grid.
  QWidget* w = page;
  while (w && !qobject_cast<ReportWindow*>(w)) w = w->parentWidget();
  return w ? w->findChild<FlexGrid*>(QStringLiteral("MSG")) : nullptr;
}

void exportList(QWidget* page, const db::Query& query, QProgressBar* bar) {
  FlexGrid* grid = summaryGrid(page);
  if (!grid) return;
  // FlexExcel takes its rows from the grid, so the grid has to be filled first.
  FillGrid(query, grid);
  FlexExcel(grid, bar);
}

// "Use Area" enables its "Select All" box and its list.
void areaBoxes(QGroupBox* frame, QCheckBox* use, QCheckBox* all, QListWidget* list) {
  // The cast is unchecked, so the frame has to have a QVBoxLayout. Indexes 0 and 1 put both boxes
  // above what it already holds.
  auto* v = static_cast<QVBoxLayout*>(frame->layout());
  v->insertWidget(0, use);
  v->insertWidget(1, all);
  // The toggled signal comes only on a change, so the state that goes with an unchecked "Use Area"
  // is set by hand. Unchecking it later disables the others but keeps their choices, which is why
  // ids() and heading() test it first.
  all->setEnabled(false);
  list->setEnabled(false);
  QObject::connect(use, &QCheckBox::toggled, all, &QWidget::setEnabled);
  QObject::connect(use, &QCheckBox::toggled, list, &QWidget::setEnabled);
}

QString companyText(const QCheckBox* on, const QComboBox* combo) {
  return on->isChecked() ? "Company : " + combo->currentText() : QStringLiteral("Company : All");
}

}  // namespace

// --- Salesman

void SalesmanTab::AddReports() {
  saleDates->box()->setChecked(true);
  Option30 = named::radio(Frame25, "Option30", "Net", true);
  Option31 = named::radio(Frame25, "Option31", "Retail");
  Option32 = named::radio(Frame25, "Option32", "TP");
  // Adding the buttons to the frame's layout makes the frame their parent, and Qt keeps radio
  // buttons with one parent exclusive. The basis and the sale or return choice therefore stay
  // independent groups.
  for (QRadioButton* o : {Option30, Option31, Option32}) Frame25->layout()->addWidget(o);
  Option10 = named::radio(Frame7, "Option10", "Only Sale");
  Option9 = named::radio(Frame7, "Option9", "Sale and Return", true);
  for (QRadioButton* o : {Option10, Option9}) Frame7->layout()->addWidget(o);
  Check11 = named::checkBox(Frame8, "Check11", "Use Area");
  Check10 = named::checkBox(Frame8, "Check10", "Select All");
  areaBoxes(Frame8, Check11, Check10, List1);
  // Here "Select All" selects every area, and clearing it clears them.
  connect(Check10, &QCheckBox::toggled, List1, [this](bool on) {
    // Clearing the box also drops areas picked by hand. If "Use Area" is still on, the next sale
    // run stops in Ready() until an area is selected.
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setSelected(on);
  });
  Check12 = named::checkBox(Frame9, "Check12", "Enclude Recovery on invoices");

  // Wraps an action so that it runs only for an existing salesman. The cash buttons use this
  // wrapper alone, since their statement has no area condition.
  const auto checked = [this](std::function<void()> run) {
    return [this, run = std::move(run)] {
      if (personsale::CheckPerson(Combo8, "Salesman", "SMID", "Select a salesman please", "Salesman?",
                                  "The selected Salesman does not exists"))
        run();
    };
  };
  // Adds the area check and builds the statement at the moment of the press, so it holds the
  // current choices. In checked(sale(...)) the person is tested first, then the areas.
  const auto sale = [this](std::function<void(const personsale::Statement&)> run) {
    return [this, run = std::move(run)] {
      if (!AreaChoice{Check11, Check10, List1}.Ready()) return;
      run(BuildSalesmanSaleSql());
    };
  };
  QPushButton* report = addButton("Command11", "Sale Report", std::nullopt,
                                  checked(sale([this](const personsale::Statement& s) {
                                    report::Layout r = rptSalemanSale();
                                    r.setCaption("Label1", "Salman : " + Combo8->currentText());
                                    r.setCaption("Label13", s.company);
                                    r.setCaption("Label3", s.period);
                                    r.setCaption("Label4", s.areas);
                                    // With Retail and "Only Sale" chosen this reads " Based on :
                                    // Retail    , Sale Only".
                                    r.setCaption("Label14", s.basis + "    , " +
                                                                (Option10->isChecked() ? "Sale Only" : "Sale + Return"));
                                    ShowReport(std::move(r), s.query);
                                  })));
  QPushButton* list = addButton("Command10", "Show List", std::nullopt, checked(sale([](const personsale::Statement& s) {
                                  listwindow::Show(s.query);
                                })));
  // This button is looked up by name, so it has to exist before AddReports runs. The wrappers are
  // captured by value because they are locals that end with this method, while the connection
  // lives on.
  connect(findChild<QPushButton*>("Command25"), &QPushButton::clicked, this, [this, checked, sale] {
    ReportWindow::Run(checked(sale([this](const personsale::Statement& s) { exportList(this, s.query, PG4); })));
  });
  QPushButton* cash = addButton("Command13", "Cash Received ", std::nullopt, checked([this] {
                                  report::Layout r = rptSMCash();
                                  r.setCaption("Label3", "Salman : " + Combo8->currentText());
                                  // Passes true because the cash statement has no switch for its
                                  // period: CashSql applies both dates each time.
                                  r.setCaption("Label14", personsale::PeriodText(true, cashDates->from(),
                                                                                  cashDates->to()));
                                  ShowReport(std::move(r), BuildCashReceivedSql());
                                }));
  QPushButton* cashList = addButton("Command15", "Show List", std::nullopt,
                                    checked([this] { listwindow::Show(BuildCashReceivedSql()); }));
  connect(findChild<QPushButton*>("Command26"), &QPushButton::clicked, this, [this, checked] {
    ReportWindow::Run(checked([this] { exportList(this, BuildCashReceivedSql(), PG5); }));
  });

  auto* f6 = static_cast<QGridLayout*>(Frame6->layout());
  auto* saleButtons = new QHBoxLayout;
  saleButtons->addWidget(report);
  saleButtons->addWidget(list);
  saleButtons->addStretch(1);
  f6->addLayout(saleButtons, 6, 0, 1, 2);
  auto* f9 = static_cast<QGridLayout*>(Frame9->layout());
  f9->addWidget(Check12, 3, 0);
  auto* cashButtons = new QHBoxLayout;
  cashButtons->addWidget(cash);
  cashButtons->addWidget(cashList);
  cashButtons->addStretch(1);
  f9->addLayout(cashButtons, 4, 0);
  // Row 3 now holds Check12 and gets no stretch; row 5, below the buttons, takes the spare height
  // and keeps the controls together at the top.
  f9->setRowStretch(3, 0);
  f9->setRowStretch(5, 1);
}

// Reads the widgets as they are now and changes nothing. A condition whose box is off stays unset
// in the criteria, and SaleSql then leaves it out.
personsale::Statement SalesmanTab::BuildSalesmanSaleSql() const {
  personsale::SaleCriteria c;
  c.person = ItemId(Combo8->currentText());
  if (saleDates->on()) c.period = std::pair{saleDates->from(), saleDates->to()};
  if (Check9->isChecked()) c.company = ItemId(Combo7->currentText());
  c.withReturns = Option9->isChecked();
  // Net is the fallback when neither other button is checked. The same choice is made again for
  // the heading text below, so a new basis has to be added in both places.
  c.basis = Option31->isChecked()   ? personsale::Basis::Retail
            : Option32->isChecked() ? personsale::Basis::TradePrice
                                    : personsale::Basis::Net;
  const AreaChoice areas{Check11, Check10, List1};
  c.areas = areas.ids();
  personsale::Statement s;
  s.query = personsale::SaleSql(c);
  s.period = personsale::PeriodText(saleDates->on(), saleDates->from(), saleDates->to());
  s.company = companyText(Check9, Combo7);
  s.areas = areas.heading();
  s.basis = Option31->isChecked()   ? QStringLiteral(" Based on : Retail")
            : Option32->isChecked() ? QStringLiteral(" Based on : Trade Price")
                                    : QStringLiteral(" Based on : Net");
  return s;
}

db::Query SalesmanTab::BuildCashReceivedSql() const {
  // The criteria are filled by position: salesman, first date, last date, then whether invoice
  // entries are included. Swapping the two dates would still compile.
  return personsale::CashSql(
      {ItemId(Combo8->currentText()), cashDates->from(), cashDates->to(), Check12->isChecked()});
}

// --- Sale representative

void RepTab::AddReports() {
  dates->box()->setChecked(true);
  // Starts checked, so the company picked in Combo10 restricts the sales from the outset.
  Check16 = named::checkBox(Frame13, "Check16", "Company", true);
  static_cast<QGridLayout*>(Frame13->layout())->addWidget(Check16, 1, 2);
  Option11 = named::radio(Frame15, "Option11", "Only Sale");
  Option12 = named::radio(Frame15, "Option12", "Sale and Return", true);
  for (QRadioButton* o : {Option11, Option12}) Frame15->layout()->addWidget(o);
  Check14 = named::checkBox(Frame14, "Check14", "Use Area");
  Check15 = named::checkBox(Frame14, "Check15", "Select All");
  // Here "Select All" changes no selection: it only drops the condition.
  areaBoxes(Frame14, Check14, Check15, List2);

  // One wrapper holds both checks, since each button of this page runs the sale statement. The
  // person comes first, so a missing representative is reported before a missing area.
  const auto sale = [this](std::function<void(const personsale::Statement&)> run) {
    return [this, run = std::move(run)] {
      if (!personsale::CheckPerson(Combo9, "SRep", "SRID", "Select a S.Rep please", "S. Rep?",
                                   "The selected Sales Rep does not exists"))
        return;
      if (!AreaChoice{Check14, Check15, List2}.Ready()) return;
      run(BuildSaleRepSaleSql());
    };
  };
  QPushButton* report = addButton("Command16", "Sale Report", std::nullopt, sale([this](const personsale::Statement& s) {
                                    report::Layout r = rptSaleRepSale();
                                    r.setCaption("Label1", "Sale Rep. : " + Combo9->currentText());
                                    r.setCaption("Label13", s.company);
                                    r.setCaption("Label3", s.period);
                                    r.setCaption("Label4", s.areas);
                                    // No basis is named here, because a representative's amounts
                                    // come from NET in each case.
                                    r.setCaption("Label14", Option11->isChecked() ? "Sale Only" : "Sale + Return");
                                    ShowReport(std::move(r), s.query);
                                  }));
  QPushButton* list = addButton("Command17", "Show List", std::nullopt,
                                sale([](const personsale::Statement& s) { listwindow::Show(s.query); }));
  connect(findChild<QPushButton*>("Command27"), &QPushButton::clicked, this, [this, sale] {
    ReportWindow::Run(sale([this](const personsale::Statement& s) { exportList(this, s.query, PG6); }));
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(report);
  buttons->addWidget(list);
  buttons->addStretch(1);
  static_cast<QGridLayout*>(Frame13->layout())->addLayout(buttons, 5, 0, 1, 2);
}

personsale::Statement RepTab::BuildSaleRepSaleSql() const {
  personsale::SaleCriteria c;
  // Makes SaleSql filter on SRID instead of SMID and ignore the basis, which is why neither
  // c.basis nor s.basis is set here.
  c.representative = true;
  c.person = ItemId(Combo9->currentText());
  if (dates->on()) c.period = std::pair{dates->from(), dates->to()};
  if (Check16->isChecked()) c.company = ItemId(Combo10->currentText());
  c.withReturns = Option12->isChecked();
  const AreaChoice areas{Check14, Check15, List2};
  c.areas = areas.ids();
  personsale::Statement s;
  s.query = personsale::SaleSql(c);
  s.period = personsale::PeriodText(dates->on(), dates->from(), dates->to());
  s.company = companyText(Check16, Combo10);
  s.areas = areas.heading();
  return s;
}
