#pragma once
#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

#include "platform/db/sql.h"

class SummaryTab;
class QPushButton;
class QRadioButton;

// The sale and return summaries of the "Summary" page: the statements and
// heading texts built from the page's criteria, and the page's scope,
// report and export buttons.
namespace summary {

enum class Scope { Sale, Return, All };

struct Criteria {
  qint64 from = 0, to = 0;  // document numbers, both included
  bool byDate = false;
  QDate dateFrom, dateTo;
  std::optional<qint64> area;
  QString areaText;  // the area box's item text
  std::optional<qint64> salesman;
  QString salesmanText;
  Scope scope = Scope::Sale;
};

struct Statements {
  db::Query saleStock;    // SaleStockSql ("Sale" or "Return"; "All" reads as "Sale")
  db::Query qtySumm;      // QtySummSql
  db::Query batchDetail;  // BatchDetailSql
  db::Query itemSumm;     // ItemSummSql
  db::Query invSumm;      // InvSummSql
  db::Query returnStock;  // ReturnStockSql
  QString invRange, period, area;  // InvRangeText, PeriodText, AreaText
};

// SummQry (forReturns false) and RetSummQry (true): the same statements;
// they differ in how a chosen salesman shows in the period text.
Statements Build(const Criteria& c, bool forReturns);

// The location list of the sale invoices numbered from `from` to `to`:
// with the item code (the list) or without it (the scratch rows).
db::Query LocationSql(qint64 from, qint64 to, bool withCode);
// Writes this computer's location rows of General (SNO, Des, A1, B1,
// Detail) from the location list, replacing the ones it had.
void WriteLocationRows(qint64 from, qint64 to);

}  // namespace summary

// The scope choice and the buttons of the "Summary" page, made inside its
// criteria frame.
class SummaryReports : public QObject {
  Q_OBJECT
 public:
  explicit SummaryReports(SummaryTab* tab);

  summary::Criteria criteria() const;
  summary::Scope scope() const;

  void SaleStockSummary();   // Command6
  void QuantitySummary();    // Command9
  void BatchSummary();       // Command45
  void InvoiceSummary();     // Command12
  void ItemSummary();        // Command32
  void ReturnSummary();      // Command33
  void SaleReturnInvoices(); // Command34
  void LocationSummary();    // Command41
  // Fills MSG from a statement and hands it to the spreadsheet.
  void Export(const db::Query& q);

 private:
  void ScopeChanged();
  SummaryTab* tab_;
  QRadioButton *Option15, *Option16, *Option17;
  QPushButton *Command9, *Command23, *Command45;
};
