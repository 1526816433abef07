/*
 * Merges the monthly sales shown in a grid with the sale returns from the database and writes the
 * result to both the scratch rows and the same grid. A map keyed by year and month joins the two
 * sources, so a month found in either one gets a row.
 */
#include "reports/MonthWiseRows.h"

#include <QLocale>
#include <map>

#include "core/DataHelpers.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/numbers.h"

documents::ScratchRows MonthWiseRows() {
  return documents::ScratchRows("General", "SNO, Detail, RefNo, A1, B1, C1, D1, E1, F1", {"D1", "E1", "F1"});
}

namespace {
// A year or month as either engine gives it ("3", "3.0").
int number(const QString& text) { return qRound(text.toDouble()); }
}  // namespace

void MonthWiseSummary(FlexGrid* grid) {
  struct Month {
    double sale = 0, profit = 0, ret = 0, retProfit = 0;
  };
  // The year comes first in the key so that the map runs in calendar order, with December 2023
  // before January 2024.
  std::map<std::pair<int, int>, Month> months;  // (year, month)
  for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
    // Sales need columns 1 to 4. A narrower grid adds no sales, and the summary then holds returns
    // only.
    if (grid->cols() < 5) break;
    Month& m = months[{number(grid->textMatrix(r, 2)), number(grid->textMatrix(r, 1))}];
    m.sale = ValNum(grid->value(r, 3));
    m.profit = ValNum(grid->value(r, 4));
  }
  namespace d = db::dialect;
  const QString y = d::year("InvR.Dat"), mo = d::month("InvR.Dat");
  // Dialect fragments only.
  db::Statement returns(db::Query::trusted(
      QString("SELECT %1, %2, SUM(InvoiceR.NET), SUM(InvoiceR.Profit) FROM InvR "
              "INNER JOIN InvoiceR ON InvR.InvNo = InvoiceR.Invno GROUP BY %1, %2")
          .arg(y, mo)));
  while (returns.next()) {
    // Creates the month when it had no sales. Returns of 500 with a profit of 80 then give a net
    // sale of -500 and a net profit of -80.
    Month& m = months[{number(returns.value(0).toString()), number(returns.value(1).toString())}];
    m.ret = returns.value(2).toDouble();
    m.retProfit = returns.value(3).toDouble();
  }

  documents::ScratchRows rows = MonthWiseRows();
  std::vector<QString> cells = {"S.NO", "mont", "year", "Net", "Profit", "SRet", "ProfRet", "NetSale", "NetProfit"};
  int n = 0;
  for (const auto& [key, m] : months) {
    ++n;
    const double netSale = m.sale - m.ret, netProfit = m.profit - m.retProfit;
    for (const QString& c : {QString::number(n), QString::number(key.second), QString::number(key.first),
                             Cents(m.sale), Cents(m.profit), Cents(m.ret), Cents(m.retProfit), Cents(netSale),
                             Cents(netProfit)})
      cells.push_back(c);
    rows.add({n, QLocale().standaloneMonthName(key.second), QString::number(key.first), m.sale, m.profit, m.ret,
              m.retProfit, netSale, netProfit});
  }
  // The stored rows are replaced before the grid is touched, so an exception here leaves the old
  // list on screen.
  rows.replace();
  // One heading row plus n months, nine cells each: three months make 36 cells.
  grid->setContents(n + 1, 9, std::move(cells));
  // Hides the serial number column, though its cells stay in the grid.
  grid->setColWidth(0, 0);
}
