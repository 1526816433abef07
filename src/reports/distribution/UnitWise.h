#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "documents/ReportQuery.h"

// The unit-wise stock and sale statements of the distribution reports: per
// item of the chosen company and groups, its opening, the movements of the
// period and its closing. Each movement table is read once, grouped by item
// with a sum per window of time (since the period's start, in the period,
// after it), and joined to Stock.
//
// Every statement agrees with itself: opening = current stock less every
// movement since the start, closing = current stock less every movement
// after the period, transfers included in both. Without a period the
// statements cover all time (closing is the current stock). Quantities are
// valued at the chosen price of the item, which is also the price column.
namespace unitwise {

enum class Price { Trade, Sale, Cost };

struct Criteria {
  bool byDate = false;
  QDate from, to;
  std::optional<qint64> company;  // none: every company
  QString companyText;            // the chosen item's text ("1      Getz")
  bool byGroup = false;
  QString groupFrom, groupTo;
  Price price = Price::Trade;
};

struct Statements {
  documents::ReportQuery list;     // "&Show List": 20 columns
  documents::ReportQuery unitWise; // statements 1 and 2 and its export: 25 columns
  documents::ReportQuery current;  // statement 3, closing = current stock and bonus: 24 columns
  QString periodLine, companyLine, groupLine;
  QString priceHeading;            // "TP", "STP", "Cost"
};

// The condition on Stock that picks the listed items; empty for all.
db::Query ItemCondition(const Criteria& c);
Statements BuildUnitWiseSql(const Criteria& c);
// The export statement: 20 columns.
documents::ReportQuery BuildUnitWiseExportSql(const Criteria& c);

// "Group Sale": the net sale of every item sold or returned under the
// ticked period, company and group range (summed from SaleAndReturn as the
// view CompanySale sums), parent rows (cmp, CompName, Grp) and child rows
// (cmp, Grp, Code, Name, NetSale, Net, Closing, ClVal), both ordered by
// company name, group and item; the heading lines of the ticked conditions.
struct GroupSaleQueries {
  db::Query parent, child;
  QString companyLine, periodLine, groupLine;
};
GroupSaleQueries BuildGroupSaleSql(const Criteria& c);

}  // namespace unitwise
