/*
 * Turns the page's criteria into SQL for sale and return summaries, then prints a result or
 * exports it through the grid. A click reads the controls with criteria() and hands them to
 * summary::Build, which composes the whole set of statements and heading texts; the caller picks
 * the statement it needs and binds it to a layout or passes it to Export(). The location summary
 * stands apart: it goes by the invoice numbers alone and prints from scratch rows written just
 * before. The scope options are shared state that decides which statements read sales, returns or
 * both.
 */
#include "reports/distribution/DistSummary.h"

#include <cmath>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "core/DataHelpers.h"
#include "core/ReportDisplay.h"
#include "core/Views.h"
#include "documents/FlexExcel.h"
#include "documents/ReportQuery.h"
#include "documents/ScratchRows.h"
#include "documents/ui/ReportFilters.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NamedWidgets.h"
#include "reports/distribution/DistPages.h"
#include "reports/distribution/SummaryLayouts.h"
#include "platform/numbers.h"

namespace summary {
namespace {

// An id that was not chosen gives an empty condition, so conditions() can pass salesman and area
// on without testing them. The id is bound as a value; only the column name goes into the text.
db::Query equals(const QString& column, const std::optional<qint64>& id) {
  if (!id) return {};
  return db::Query::trusted(column + " = ?", {*id});
}

// BETWEEN includes both ends: 5 to 9 finds 5 and 9 as well. A range given backwards finds nothing.
db::Query between(const QString& column, const QVariant& from, const QVariant& to) {
  return db::Query::trusted(column + " BETWEEN ? AND ?", {from, to});
}

// The document number, salesman, area and date conditions on a statement
// whose columns are named `number`, `salesman`, `area`, `date`.
documents::ReportQuery& conditions(documents::ReportQuery& q, const Criteria& c, const QString& number,
                                   const QString& salesman, const QString& area, const QString& date) {
  q.where(between(number, c.from, c.to)).where(equals(salesman, c.salesman)).where(equals(area, c.area));
  // The dates narrow the number range and do not replace it: a document must lie within both.
  if (c.byDate) q.where(between(date, c.dateFrom, c.dateTo));
  return q;
}

// Sale lines (Invoice of InvM) or sale-return lines (InvoiceR of InvR) with
// their header and customer.
QString lines(bool returns, const QString& select, bool stock) {
  const QString l = returns ? "InvoiceR" : "Invoice", h = returns ? "InvR" : "InvM";
  QString from = QString(" FROM %1 l INNER JOIN %2 h ON h.InvNo = l.Invno INNER JOIN Customer c ON c.CID = h.CID")
                     .arg(l, h);
  // Joined only for statements that need the Stock name and price. As an inner join it drops lines
  // whose Code is not in Stock, which the quantity summaries, without the join, still count.
  if (stock) from += " INNER JOIN Stock s ON s.Code = l.Code";
  return "SELECT " + select + from;
}

// Values the quantities at the price held in Stock, not at one from the line, and leaves the bonus
// out of the value. Qty 10, Bon 2 and TP 15.5 give a Total of 12 and a TPVal of 155.00.
db::Query stockSql(const Criteria& c, bool returns) {
  documents::ReportQuery q(db::Query::trusted(lines(
      returns,
      "l.Code, s.Name, s.TP, SUM(l.Qty) AS QTY, SUM(l.Bon) AS Bon, SUM(COALESCE(l.Qty, 0) + COALESCE(l.Bon, 0)) "
      "AS Total, " + db::dialect::roundFigure("SUM(l.Qty * s.TP)", 2) + " AS TPVal",
      true)));
  conditions(q, c, "h.InvNo", "h.SMID", "c.AID", "h.Dat").groupBy("l.Code, s.Name, s.TP").orderBy("s.Name, l.Code");
  return q.query();
}

// Reads one side only, the return lines for any scope but Sale. ScopeChanged() therefore disables
// the quantity buttons while both sides are selected. The item and batch forms share the same
// conditions, so the batch rows of an item add up to its summary row.
db::Query quantitySql(const Criteria& c, bool batches) {
  const bool returns = c.scope != Scope::Sale;
  documents::ReportQuery q(db::Query::trusted(
      lines(returns,
            QString("l.Code, l.Name, SUM(COALESCE(l.Qty, 0) + COALESCE(l.Bon, 0)) AS Qty") +
                (batches ? ", l.Batch" : ""),
            false)));
  conditions(q, c, "h.InvNo", "h.SMID", "c.AID", "h.Dat");
  if (batches)
    q.groupBy("l.Code, l.Name, l.Batch").orderBy("l.Name, l.Code, l.Batch");
  else
    q.groupBy("l.Code, l.Name").orderBy("l.Name, l.Code");
  return q.query();
}

db::Query itemSql(const Criteria& c) {
  // The issue rows (sales) and the return rows, each filtered and grouped
  // per item on its own tables, then added: the union view would build
  // every line of every document before its filter applies. An issue row
  // returns nothing, a return row issues nothing; the net quantity and its
  // value are the lines' own (negative on returns) in both.
  db::Query q = db::Query::trusted(
      "SELECT Code, Name, TP, SUM(Qty) AS Qty, SUM(Bon) AS Bon, SUM(TIssue) AS TIssue, SUM(Ret) + SUM(BRet) AS Ret, "
      "SUM(NtQt) AS NtQt, SUM(TPVal) AS TPVal FROM (");
  bool first = true;
  for (const bool returns : {false, true}) {
    // Sale scope skips the return half and Return scope the sale half; with All both stay and
    // UNION ALL goes between them.
    if (c.scope == (returns ? Scope::Sale : Scope::Return)) continue;
    if (!first) q.appendTrusted(QStringLiteral(" UNION ALL "));
    first = false;
    // Return lines carry negative quantities, so Ret and BRet turn the sign while NtQt and TPVal
    // keep it. At TP 5, a sale of 10 plus 2 bonus and a return of 3 plus 1 give TIssue 12, Ret 3 +
    // 1 = 4, NtQt 12 - 4 = 8 and TPVal 60 - 20 = 40.
    documents::ReportQuery half(db::Query::trusted(
        QString(returns ? "SELECT Code, Name, TP, 0 AS Qty, 0 AS Bon, 0 AS TIssue, SUM(-1 * s.Qty) AS Ret, "
                          "SUM(-1 * s.Bon) AS BRet"
                        : "SELECT Code, Name, TP, SUM(s.Qty) AS Qty, SUM(s.Bon) AS Bon, SUM(s.Qty + s.Bon) AS TIssue, "
                          "0 AS Ret, 0 AS BRet") +
        ", SUM(s.Qty + s.Bon) AS NtQt, SUM((s.Qty + s.Bon) * s.TP) AS TPVal FROM (" + SaleAndReturnHalf(returns) +
        ") s"));
    conditions(half, c, "InvNo", "SMID", "AID", "Dat").groupBy("Code, Name, TP");
    q.append(half.query());
  }
  q.appendTrusted(QStringLiteral(") h GROUP BY Code, Name, TP ORDER BY Name, Code"));
  return q;
}

// Gives one row per document with its net total. Because categ is part of the grouping, a sale and
// a return with the same number stay two rows, and the ordering puts sales (1) before returns (2).
db::Query invoiceSql(const Criteria& c) {
  documents::ReportQuery q(db::Query::trusted("SELECT InvNo, Dat, CID, CName, AreaName, " +
                                              db::dialect::roundFigure("SUM(NET)") + " AS Net FROM StockSale"));
  if (c.scope != Scope::All) q.where(db::Query("categ = ?", {c.scope == Scope::Sale ? 1 : 2}));
  conditions(q, c, "InvNo", "SMID", "AID", "Dat")
      .groupBy("InvNo, Dat, categ, CID, CName, AreaName")
      .orderBy("categ, InvNo");
  return q.query();
}

}  // namespace

// Composes every statement from the same criteria, whichever one the caller wants. forReturns
// affects nothing but the wording of the period caption; the SQL is the same either way.
Statements Build(const Criteria& c, bool forReturns) {
  Statements s;
  // With All this reads the sale lines, which is why its callers first move the choice to Sale.
  // returnStock below reads returns whatever the scope is.
  s.saleStock = stockSql(c, c.scope == Scope::Return);
  s.returnStock = stockSql(c, true);
  s.qtySumm = quantitySql(c, false);
  s.batchDetail = quantitySql(c, true);
  s.itemSumm = itemSql(c);
  s.invSumm = invoiceSql(c);
  s.invRange = " From Inv # " + QString::number(c.from) + "  To Inv # " + QString::number(c.to);
  const auto dmy = [](const QDate& d) { return d.toString(QStringLiteral("dd-MMM-yyyy")); };
  s.period = c.byDate ? "From : " + dmy(c.dateFrom) + "  To : " + dmy(c.dateTo) : QStringLiteral(" ");
  if (c.salesman) {
    if (forReturns)
      s.period += ", Salesman : " + c.salesmanText;
    else
      s.period = "Salesman : " + c.salesmanText;
  }
  s.area = c.area ? "Area : " + c.areaText : QStringLiteral(" ");
  return s;
}

// Without the code, items of one company that share name and location merge into one row.
// WriteLocationRows reads that form by position: name, quantity, net, location.
db::Query LocationSql(qint64 from, qint64 to, bool withCode) {
  const QString item = withCode ? "Code, Name" : "Name";
  return db::Query::trusted("SELECT " + item + ", SUM(Qty) AS " + (withCode ? "Qty" : "Qty1") +
                                ", SUM(NET) AS NT, Location FROM InvoiceDet WHERE InvNo BETWEEN ? AND ? "
                                "GROUP BY cmp, CompName, " + item + ", Location ORDER BY CompName, cmp, " + item +
                                ", Location",
                            {from, to});
}

// Numbers the rows from 1 in the statement's order. LocationSummary() sorts by that SNO, which is
// how the company, item and location order survives the scratch table.
void WriteLocationRows(qint64 from, qint64 to) {
  documents::ScratchRows rows("General", "SNO, Des, A1, B1, Detail", {"SNO"});
  db::Statement r(LocationSql(from, to, false));
  while (r.next())
    rows.add({rows.count() + 1, r.value(0), r.value(1).toDouble(), RoundFigure(r.value(2).toDouble(), 2),
              r.value(3)});
  rows.replace();
}

}  // namespace summary

namespace {

using summary::Scope;

// A report of the page: the heading labels, the layout bound to the
// statement, shown with the company header.
void show(report::Layout r, const db::Query& q, const summary::Statements& s, const char* first) {
  // The digits after "Label" give the first of three consecutive labels: "Label10" puts the range,
  // period and area on Label10, Label11 and Label12. A layout shown this way must have its
  // headings numbered so.
  const int n = QString(first).mid(5).toInt();
  r.setCaption(QString("Label%1").arg(n), s.invRange);
  r.setCaption(QString("Label%1").arg(n + 1), s.period);
  r.setCaption(QString("Label%1").arg(n + 2), s.area);
  SetReportLogo(r);
  ShowReport(std::move(r), q);
}

}  // namespace

SummaryReports::SummaryReports(SummaryTab* tab) : QObject(tab), tab_(tab) {
  QGroupBox* frame = tab->Frame4;
  tab->dates->box()->setChecked(true);
  Option16 = named::radio(frame, "Option16", "Sale", true);
  Option15 = named::radio(frame, "Option15", "Return");
  Option17 = named::radio(frame, "Option17", "All (Sale+Return)");
  auto* scopes = new QButtonGroup(this);  // one choice, whatever the page's visibility
  for (QRadioButton* o : {Option16, Option15, Option17}) scopes->addButton(o);
  // A change of choice toggles two buttons, one off and one on; reacting to the one going on calls
  // ScopeChanged() once.
  for (QRadioButton* o : {Option16, Option15, Option17})
    connect(o, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ScopeChanged();
    });
  auto button = [&](const char* name, const char* caption, void (SummaryReports::*run)()) {
    QPushButton* b = named::button(frame, name, caption);
    connect(b, &QPushButton::clicked, this, [this, run] { ReportWindow::Run([this, run] { (this->*run)(); }); });
    return b;
  };
  // Looks up an export button already on the page instead of making one, so those buttons must
  // exist before this constructor runs. The statement is built at the click, from the criteria as
  // they stand then.
  auto excel = [&](const char* name, std::function<db::Query()> statement) {
    auto* b = tab_->findChild<QPushButton*>(name);
    connect(b, &QPushButton::clicked, this, [this, statement] { ReportWindow::Run([&] { Export(statement()); }); });
    return b;
  };
  QPushButton* c6 = button("Command6", "Sale Stock Summary", &SummaryReports::SaleStockSummary);
  Command9 = button("Command9", "Quantity Summary", &SummaryReports::QuantitySummary);
  Command45 = button("Command45", "Batch wise Quantity Summary", &SummaryReports::BatchSummary);
  QPushButton* c12 = button("Command12", "Invoice Summary", &SummaryReports::InvoiceSummary);
  QPushButton* c32 = button("Command32", "Item wise Summary", &SummaryReports::ItemSummary);
  QPushButton* c33 = button("Command33", "Return Summary", &SummaryReports::ReturnSummary);
  QPushButton* c34 = button("Command34", "Sale and Return Invoice Summary", &SummaryReports::SaleReturnInvoices);
  QPushButton* c41 = button("Command41", "Sale Inv Location Summary", &SummaryReports::LocationSummary);
  const auto built = [this](bool forReturns) { return summary::Build(criteria(), forReturns); };
  excel("Command22", [this, built] {
    if (Option17->isChecked()) Option16->setChecked(true);
    return built(false).saleStock;
  });
  Command23 = excel("Command23", [built] { return built(false).qtySumm; });
  excel("Command24", [built] { return built(false).invSumm; });
  excel("Command35", [built] { return built(false).itemSumm; });
  excel("Command36", [built] { return built(true).returnStock; });
  excel("Command37", [built] { return built(true).invSumm; });
  // Exports straight from the query and with the item code, while the printed location report has
  // no code and goes through the scratch rows.
  excel("Command40", [this] {
    return summary::LocationSql(tab_->numbers->from(), tab_->numbers->to(), true);
  });

  // The cast needs Frame4 to have a grid layout already; the options go into its row 5 and the
  // report buttons into row 6.
  auto* g = static_cast<QGridLayout*>(frame->layout());
  auto* scope = new QHBoxLayout;
  for (QRadioButton* o : {Option16, Option15, Option17}) scope->addWidget(o);
  scope->addStretch(1);
  g->addLayout(scope, 5, 0, 1, 3);
  auto* buttons = new QGridLayout;
  // Counts through the eight buttons to fill two rows of four: index 6 lands in row 1, column 2.
  int at = 0;
  for (QPushButton* b : {c6, Command9, Command45, c12, c32, c33, c34, c41}) {
    buttons->addWidget(b, at / 4, at % 4);
    ++at;
  }
  g->addLayout(buttons, 6, 0, 1, 3);
}

summary::Scope SummaryReports::scope() const {
  return Option17->isChecked() ? Scope::All : Option15->isChecked() ? Scope::Return : Scope::Sale;
}

summary::Criteria SummaryReports::criteria() const {
  summary::Criteria c;
  c.from = tab_->numbers->from();
  c.to = tab_->numbers->to();
  c.byDate = tab_->dates->on();
  c.dateFrom = tab_->dates->from();
  c.dateTo = tab_->dates->to();
  // A ticked box with nothing chosen in its list leaves the id unset, so it filters nothing. The
  // salesman below follows the same rule.
  if (tab_->Check4->isChecked() && tab_->Combo4->currentIndex() >= 0) {
    c.area = ItemId(tab_->Combo4->currentText()).toLongLong();
    c.areaText = tab_->Combo4->currentText();
  }
  if (tab_->Check7->isChecked() && tab_->Combo5->currentIndex() >= 0) {
    c.salesman = ItemId(tab_->Combo5->currentText()).toLongLong();
    c.salesmanText = tab_->Combo5->currentText();
  }
  c.scope = scope();
  return c;
}

void SummaryReports::ScopeChanged() {
  const bool quantities = !Option17->isChecked();
  for (QPushButton* b : {Command9, Command23, Command45}) b->setEnabled(quantities);
}

void SummaryReports::SaleStockSummary() {
  // Must come before criteria() is read, so that the statement and the caption see Sale. Checking
  // the option also fires ScopeChanged(), which enables the quantity buttons again.
  if (Option17->isChecked()) Option16->setChecked(true);
  const summary::Statements s = summary::Build(criteria(), false);
  report::Layout r = rptSaleStockSumm();
  if (scope() == Scope::Return) r.setCaption("Label1", "Sale Return Summary");
  show(std::move(r), s.saleStock, s, "Label3");
}

void SummaryReports::QuantitySummary() {
  const summary::Statements s = summary::Build(criteria(), false);
  report::Layout r = rptSaleSmry();
  if (scope() == Scope::Return) r.setCaption("Label9", "R E T U R N   S U M M A R Y");
  show(std::move(r), s.qtySumm, s, "Label10");
}

void SummaryReports::BatchSummary() {
  const summary::Statements s = summary::Build(criteria(), false);
  report::Layout r = rptSaleSmryBatch();
  SetReportHeader(r);
  r.setCaption("Label10", s.invRange);
  r.setCaption("Label11", s.period);
  r.setCaption("Label12", s.area);
  if (scope() == Scope::Return) r.setCaption("Label9", "R E T U R N   S U M M A R Y");
  // The items are the master rows and the batches their details, matched on Code. Their number is
  // taken for the caption before the set is moved into the layout, as it cannot be relied on
  // afterwards.
  report::Rowset items = report::Rowset::fromQuery(s.qtySumm);
  r.setCaption("CountItems", QString::number(items.rows.size()));
  r.setData(std::move(items), report::Rowset::fromQuery(s.batchDetail), {{"Code", "Code"}});
  ShowReportSafe(std::move(r), false);
}

void SummaryReports::InvoiceSummary() {
  const summary::Statements s = summary::Build(criteria(), false);
  show(rptInvSummary(), s.invSumm, s, "Label3");
}

void SummaryReports::ItemSummary() {
  const summary::Statements s = summary::Build(criteria(), false);
  show(rptSaleReturnSumm(), s.itemSumm, s, "Label3");
}

void SummaryReports::ReturnSummary() {
  const summary::Statements s = summary::Build(criteria(), true);
  show(rptReturnStockSumm(), s.returnStock, s, "Label3");
}

// Uses the same invoice statement as InvoiceSummary(); the layout, the title chosen by scope and
// the period wording differ.
void SummaryReports::SaleReturnInvoices() {
  const summary::Statements s = summary::Build(criteria(), true);
  report::Layout r = rptRetInvSummary();
  const Scope sc = scope();
  r.setCaption("Label1", sc == Scope::All    ? "Customer Sale and Return Summary"
                         : sc == Scope::Sale ? "Customer Sale Summary"
                                             : "Customer Return Summary");
  show(std::move(r), s.invSumm, s, "Label3");
}

// Scope, dates, area and salesman have no effect here. The scratch rows must be written before the
// report selects them, and A1 and B1 are renamed in that select to Qty and NT.
void SummaryReports::LocationSummary() {
  const qint64 from = tab_->numbers->from(), to = tab_->numbers->to();
  report::Layout r = rptSaleSmryLoc();
  r.setCaption("Label12", "From Inv # " + QString::number(from) + "  To Inv # " + QString::number(to));
  summary::WriteLocationRows(from, to);
  documents::ScratchRows rows("General", "SNO");
  ShowReport(std::move(r), rows.select("SNO, Des, A1 AS Qty, B1 AS NT, Detail", "SNO"));
}

// The order matters: the grid is filled, then its dates are formatted, then it goes to Excel. The
// date step runs for every export, though only the invoice summary selects a Dat column. The grid
// keeps the exported rows afterwards.
void SummaryReports::Export(const db::Query& q) {
  FillGrid(q, tab_->MSG);
  // the invoice summaries' dates as their report prints them
  ShowDateColumns(tab_->MSG, QStringLiteral("Dat"), QStringLiteral("d-MMM-yy"));
  FlexExcel(tab_->MSG, tab_->PG3);
}
