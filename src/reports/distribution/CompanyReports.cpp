/*
 * Produces two company reports: the sales of one company customer by customer, and a purchase,
 * sale, stock and profit summary over all companies. For the summary, PrepareRows gathers the
 * figures by company id in memory, stores one row per company, and SummaryRows then selects those
 * rows for printing, so it must run second. The CompanyTab methods add the buttons, read the dates
 * and fill the captions. Each report has its own pair of dates.
 */
#include "reports/distribution/CompanyReports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <algorithm>
#include <array>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

#include "core/DataHelpers.h"
#include "core/Views.h"
#include "core/ReportDisplay.h"
#include "documents/ScratchRows.h"
#include "documents/ui/ReportFilters.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/ui/NamedWidgets.h"
#include "reports/distribution/DistPages.h"
#include "reports/distribution/SalesLayouts.h"
#include "platform/numbers.h"

namespace companysale {

namespace {

// Writing and reading both go through this definition, so they can't drift apart in table or
// columns.
documents::ScratchRows companyRows() {
  return documents::ScratchRows("General", "SNO, Detail, A1, B1, C1, D1, E1", {"D1", "E1"});
}

// Company id -> the figures of one grouped read.
template <int N>
using ByCompany = QHash<qint64, std::array<double, N>>;

template <int N>
void addGrouped(ByCompany<N>& out, const db::Query& q) {
  db::Statement r(q);
  while (r.next()) {
    // The query must give the company id first and then N figures. A company seen for the first
    // time starts at zeros, and adding lets a second query build on the first.
    std::array<double, N>& v = out[r.value(0).toLongLong()];
    for (int i = 0; i < N; ++i) v[size_t(i)] += r.value(i + 1).toDouble();
  }
}

// The figures of a union view (`half` gives its two parts) for the period,
// each part grouped on its own tables and the two added: the union itself
// would be built row by row, every column of it, before it is grouped.
// Grouped without the company index, so the date index narrows the rows.
template <int N>
ByCompany<N> byCompany(QString (*half)(bool), const QString& sums, const QDate& from, const QDate& to) {
  ByCompany<N> out;
  // Both halves add into the same entries: a company with 100 in one and -20 in the other ends at
  // 80.
  for (const bool returns : {false, true})
    addGrouped<N>(out, db::Query::trusted("SELECT cmp, " + sums + " FROM (" + half(returns) +
                                              ") s WHERE Dat >= ? AND Dat <= ? GROUP BY " +
                                              db::dialect::unindexed("cmp"),
                                          {from, to}));
  return out;
}

}  // namespace

double PrepareRows(const QDate& from, const QDate& to, const std::function<void(int, int)>& progress) {
  const auto purchases = byCompany<2>(StockPurchaseHalf,
                                      "SUM(CASE WHEN categ = 1 THEN Net ELSE 0 END), "
                                      "SUM(CASE WHEN categ = 2 THEN Net ELSE 0 END)",
                                      from, to);
  const auto sales = byCompany<2>(SaleAndReturnHalf, "SUM(NET), SUM(Profit)", from, to);
  ByCompany<1> stock;
  // The stock is the present one and takes no notice of the period.
  addGrouped<1>(stock, {"SELECT CMP, SUM(Cost * Qty) FROM Stock GROUP BY CMP"});
  std::vector<std::pair<qint64, QString>> companies;
  {
    // The rows are driven by the company list, so a company without any movement in the period is
    // listed too.
    db::Statement r({"SELECT ID, Name FROM Company ORDER BY ID"});
    while (r.next()) companies.emplace_back(r.value(0).toLongLong(), r.value(1).toString());
  }
  documents::ScratchRows rows = companyRows();
  const int total = 5 * int(companies.size());
  int done = 0;
  for (const auto& [id, name] : companies) {
    // A company missing from a source yields zeros here, without being added to it.
    const auto p = purchases.value(id), s = sales.value(id);
    rows.add({id, name, p[0], p[1], s[0], stock.value(id)[0], s[1]});
    done += 5;
    if (progress) progress(done, total);
  }
  // Written only now, when all the figures have been gathered.
  rows.replace();
  double profit = 0;
  // Added from the unrounded figures, because E1 is stored whole: two profits of 10.4 make 20.8
  // here, but 20 from the rows.
  for (const auto& s : sales) profit += s[1];
  return profit;
}

db::Query SummaryRows() {
  // Purchase returns are negative, so adding nets them: 500 and -80 give an NP of 420.
  return companyRows().select(
      "SNO, Detail, A1 AS prch, B1 AS PR, A1 + B1 AS NP, C1 AS NS, E1 AS profit, D1 AS closing", "SNO");
}

double Expenses(const QDate& from, const QDate& to) {
  return SumQry({"SELECT SUM(Amount) FROM Exp WHERE Dat >= ? AND Dat <= ?", {from, to}}).toDouble();
}

}  // namespace companysale

void CompanyTab::AddReports() {
  // Shown ticked; both reports always apply their periods.
  Check19 = named::checkBox(Frame16, "Check19", "Date", true);
  PGC = named::widget<QProgressBar>(Frame16, "PGC");
  PGC->hide();
  QPushButton* customers =
      addButton("Command43", "Customer Wise Sale Report", std::nullopt, [this] { CustomerWiseSale(); });
  QPushButton* summary = addButton("Command30", "Purchase and Sale Report", std::nullopt, [this] { PurchaseAndSale(); });
  auto* g = static_cast<QGridLayout*>(Frame16->layout());
  // Row 3 now holds the check box, so its stretch is taken away and given to row 6, which keeps
  // the spare space below the new controls.
  g->setRowStretch(3, 0);
  g->addWidget(Check19, 3, 0);
  g->addWidget(customers, 4, 0);
  g->addWidget(summary, 4, 1, Qt::AlignLeft);
  g->addWidget(PGC, 5, 0, 1, 2);
  g->setRowStretch(6, 1);
}

void CompanyTab::CustomerWiseSale() {
  const QString text = Combo18->currentText();
  const QString id = ItemId(text);
  // The text starts with the id, so cutting off that many characters leaves the name: "12 Acme"
  // gives "Acme".
  const QString name = text.mid(id.size()).trimmed();
  const QDate from = saleDates->from(), to = saleDates->to();
  const qint64 company = id.toLongLong();
  report::Layout r = rptCompSale();
  SetReportHeader(r);
  SetReportLogo(r);
  r.setCaption("Label2", "Company : " + name);
  // The C locale keeps the month names in English whatever the system's language.
  const QLocale c = QLocale::c();
  r.setCaption("Label4", "From : " + c.toString(from, QStringLiteral("dd-MMM-yyyy")) + " To : " +
                             c.toString(to, QStringLiteral("dd-MMM-yyyy")));
  // The first query gives one row per customer, the second that customer's lines, joined on CID.
  // Both need the same period and company, or customers would appear without lines or lines
  // without a customer.
  r.setData(report::Rowset::fromQuery({"SELECT CID, CName, CAddress AS Address FROM SaleAndReturn "
                                       "WHERE Dat >= ? AND Dat <= ? AND cmp = ? "
                                       "GROUP BY CID, CName, CAddress ORDER BY CID",
                                       {from, to, company}}),
            report::Rowset::fromQuery({"SELECT CID, Dat, SaleType, InvNo, Code, Name, STP, Qty, Bon, NET "
                                       "FROM SaleAndReturn WHERE Dat >= ? AND Dat <= ? AND cmp = ? "
                                       "ORDER BY Dat, SaleType DESC, InvNo",
                                       {from, to, company}}),
            {{"CID", "CID"}});
  ShowReportSafe(std::move(r), false);
}

void CompanyTab::PurchaseAndSale() {
  const QDate from = dates->from(), to = dates->to();
  PGC->setValue(0);
  PGC->show();
  const double profit = companysale::PrepareRows(from, to, [this](int done, int total) {
    // A maximum of 0 would turn the bar into a busy indicator, hence at least 1.
    PGC->setMaximum(std::max(total, 1));
    PGC->setValue(done);
  });
  PGC->hide();
  PGC->setValue(0);
  report::Layout r = cmpDet();
  r.setCaption("Label21", "From : " + from.toString(QStringLiteral("dd/MM/yyyy")) + " To : " +
                              to.toString(QStringLiteral("dd/MM/yyyy")));
  const double expenses = companysale::Expenses(from, to);
  r.setCaption("Label2", FixedFigure(expenses, 2));
  // Profit less the period's expenses: 5000 and 1200 print as 3800.00. The profit is the unrounded
  // one that PrepareRows returned.
  r.setCaption("Label3", FixedFigure(profit - expenses, 2));
  ShowReport(std::move(r), companysale::SummaryRows());
}
