#pragma once
#include <QDate>
#include <functional>

#include "platform/db/sql.h"

// The company-wise statements of "Distribution Reports".
namespace companysale {

// This computer's General rows replaced by one row per company (SNO id,
// Detail name, A1 purchases, B1 purchase returns (negative), C1 net sale,
// D1 stock at cost, E1 profit; D1 and E1 whole), in one transaction; the
// figures come from one grouped read per source. `progress(done, total)`
// after each company, total being 5 per company. Gives the period's profit
// of every sale and return, unrounded (each such row has its company, so
// the companies' sums add up to it). Throws db::Error.
double PrepareRows(const QDate& from, const QDate& to, const std::function<void(int, int)>& progress = {});
// The rows as cmpDet takes them: SNO, Detail, prch, PR, NP, NS, profit,
// closing, by SNO.
db::Query SummaryRows();
// Sum of Exp.Amount dated from..to.
double Expenses(const QDate& from, const QDate& to);

}  // namespace companysale
