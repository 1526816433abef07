#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "platform/db/sql.h"

class QCheckBox;
class QComboBox;
class QListWidget;

// The salesman and sale-representative statements of "Distribution
// Reports", apart from the pages that gather their criteria.
namespace personsale {

enum class Basis { Net, Retail, TradePrice };

struct SaleCriteria {
  bool representative = false;  // SRID and Net; else SMID and the basis
  QString person;               // the id
  std::optional<std::pair<QDate, QDate>> period;
  QString company;              // the id; empty: every company
  bool withReturns = true;      // "Sale and Return"
  Basis basis = Basis::Net;
  std::optional<QList<qint64>> areas;  // set: AID among them
};

// Dat, InvNo, CID, Cname, Name, Qty and NetVal (Net for a representative):
// sale lines of StockSale ("Only Sale", by InvNo) or the rows of
// SaleAndReturn (returns first, negative, then by InvNo).
db::Query SaleSql(const SaleCriteria& c);

struct CashCriteria {
  QString salesman;
  QDate from, to;
  bool withInvoices = false;  // "Enclude Recovery on invoices"
};
// Dat, CID, Name, ArName, Details, UID, Net: the amounts a salesman's
// ledger rows received, by date, then customer.
db::Query CashSql(const CashCriteria& c);

// "From : 01/12/2026  To : 16/12/2026", or a single blank when off.
QString PeriodText(bool on, const QDate& from, const QDate& to);

// The person of a page's combo: an empty box says `missing` (critical,
// under `title`), an id without its row `unknown` (plain); both put the
// focus back on the box and give false.
bool CheckPerson(QComboBox* combo, db::Sql table, db::Sql idColumn, const char* missing, const char* title,
                 const char* unknown);

// The "Area Selection" of a page: "Use Area", "Select All" and the list.
struct AreaChoice {
  QCheckBox *use, *all;
  QListWidget* list;
  // With "Use Area" ticked and "Select All" not, the selected ids.
  std::optional<QList<qint64>> ids() const;
  // "Areas : All", or "Area : " and the selected items joined by ",  ".
  QString heading() const;
  // "Use Area" ticked, "Select All" not, nothing selected: says "No Area
  // is selected" and gives false.
  bool Ready() const;
};

}  // namespace personsale

namespace personsale {

// A sale statement with the heading texts of its report.
struct Statement {
  db::Query query;
  QString period, company, areas, basis;
};

}  // namespace personsale
