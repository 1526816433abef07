#pragma once
#include <QDate>
#include <QString>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

namespace report {
class Preview;
}

// The printed purchase card: company header, "PURCHASE REPORT", supplier,
// card number and date, builty and bill number; the lines; the total, the
// advance tax and the grand total. Built afresh on each call.
//
// Detail text boxes, in the order the lines query binds them:
//   SNO, Code, Name, TP, qty, Bon, Disc, STax, Net, Batch, Expiry
report::Layout rptPurch();

namespace purchasing {

// What the card's print shows beside its stored lines.
struct PurchasePrint {
  qint64 crd = 0;
  QString supplier;  // code + " / " + name
  QDate date;
  QString builty, refNo;
  double advTax = 0, grandTotal = 0;
};

// The stored lines of a card as rptPurch binds them, in line order.
db::Query PurchasePrintQuery(qint64 crd);

// Shows the card in a preview window. Throws what the query and the report
// layer throw; nothing is shown then.
report::Preview* PrintPurchase(const PurchasePrint& p);

}  // namespace purchasing
