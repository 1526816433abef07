#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "documents/WorkRows.h"
#include "platform/db/sql.h"
#include "platform/report/Layout.h"

namespace report {
class Preview;
}

// Orders to suppliers, callable without a window: the work rows they are
// typed into (TempSO, copied every 15 seconds to AutoSaveSO), their save
// (header SuppOM, lines SuppOrder, the ordered items' cost and sale price),
// loading a saved one and its print rptSuppO. An order moves no stock and
// posts nothing to the supplier ledger.
namespace suppliers {

// The data-grid kind of the order window's lines.
gridwork::Kind OrderWorkKind();

struct OrderHeader {
  std::optional<qint64> editing;  // the stored order being replaced
  QString rndt;                   // the order's key (20 characters)
  QDate dat;
  qint64 sid = 0;
  QString refNo;
};

// Saves the owner's finished work rows (Net set) under the header, in one
// transaction: header inserted or updated (an older header without a key
// gets this one), lines replaced with their unit cost, and each item whose
// line is new or changed (TP, Disc, Qty, Bon or STP against the replaced
// line) given its averaged Cost and the line's STP; then the owner's work
// rows and timed copy deleted. The order number. Throws
// documents::Refused (an edited order that is gone) or db::Error; nothing
// is written then.
qint64 SaveOrder(const OrderHeader& header, const gridwork::Owner& owner);

struct StoredOrder {
  qint64 crd = 0;
  QString rndt;  // empty for an older header without a key
  QDate dat;
  qint64 sid = 0;
  QString supplierName;
  QString refNo;
  std::vector<gridwork::Line> lines;  // by SNO
};
// The stored order, nothing when there is no such number.
std::optional<StoredOrder> LoadOrder(qint64 crd);

// "Load Order" of the purchase windows: the 50 newest orders (CRD, the
// supplier's Name and Address), newest first.
db::Query NewestOrdersQuery();

// The print layout "PURCHASE ORDER" (preview "Purchase Report") and its
// query: SNO, Code, Name, TP, qty, Bon, Disc, Net of the stored lines.
report::Layout rptSuppO();
db::Query OrderPrintQuery(qint64 crd);
// Shows order `crd` as stored, with the supplier line, number and date as
// the window shows them. Throws db::Error or report::Error.
report::Preview* PrintOrder(qint64 crd, const QString& supplier, const QString& number, const QString& date);

}  // namespace suppliers
