#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/sql.h"

// The queries of the search window: the code lookups of its three pages,
// their lists with totals, the net positions and the print queries. Every
// list and every set of totals is one query, summed and grouped in SQL;
// typed texts reach it only as bound values. No widgets.
namespace search {

enum class Page { Item, Customer, Supplier };

// The kind of a list, which also sets its column widths (SearchKind).
enum Kind {
  ItemSale = 11, ItemReturn, ItemPurchase, ItemPurchReturn, ItemNet,
  CustSale = 21, CustReturn, CustLedger, CustNet,
  SuppPurchase = 25, SuppReturn, SuppPayments, SuppNet,
};
Page PageOf(int kind);
bool IsNet(int kind);

// The rows a typed code or name beginning finds: items (code, Name, cost,
// STP, Qty with the bonus), customers (CID, Name, Address, AID, Balance),
// suppliers (SID, Name, Address, Balance); the code or id first, the name
// second.
db::Query LookupQuery(Page page, const QString& typed);

// The criteria (QFR): the code box's text and the period, both days
// included.
struct Criteria {
  QString code;
  QDate from, to;
};

// The list of a kind other than a net position, and its print query (the
// customer lists print their columns in another order).
db::Query ListQuery(int kind, const Criteria& c);
db::Query PrintQuery(int kind, const Criteria& c);

// The totals under a list, as the labels show them: the item lists'
// "Quantity : " and "Amount  :     " lines; the customer's and supplier's
// one amount line (the second text empty).
QStringList ListTotals(int kind, const Criteria& c);

// A net position, without date limit, as its summary shows it: the item's
// opening balance, purchase, purchase return, sale, sale return, net
// position, transfer out and transfer in; the customer's sale, return, cash
// received and net balance; the supplier's purchase, purchase return, cash
// paid and net balance.
QStringList NetPosition(Page page, const QString& code);

// The title of a printed list ("S A L E" ...).
QString PrintTitle(int kind);

}  // namespace search
