#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/sql.h"

// The expiry report's query and the batch expiry entry, callable without a
// window. Typed texts reach SQL only as bound values.
namespace expiry {

// The ticked criteria of the report; an unset one limits nothing.
struct Criteria {
  std::optional<QDate> upto;  // the month shown: batches expiring by its last day
  std::optional<QString> batch;
  std::optional<qint64> company;
  std::optional<QString> code;
};
// Code, Name, Company, Batch, Qty, Bon, Expiry ("dd-mm-yy") of the batches
// with their item and company, by expiry, item name and batch.
db::Query BuildExpirySql(const Criteria& c);

// The entry page's list: the same columns for the codes and batches that
// contain the typed texts (a blank text limits nothing), by batch and item
// name.
db::Query BatchListQuery(const QString& code, const QString& batch);

// What the entry boxes take from an item's first stored batch (by serial).
struct FirstBatch {
  QString name;
  double retail = 0, tp = 0, stp = 0;
  QDate expiry;
};
std::optional<FirstBatch> ItemFirstBatch(const QString& code);

// "Add": the prices and expiry of an item's batch, the batch added (serial
// drawn, quantities 0) when the item has no such batch yet; the batch's cost
// taken from the item's when it has none. One transaction; code and batch
// trimmed and not blank.
struct BatchEntry {
  QString code, batch;
  double retail = 0, tp = 0, stp = 0;
  QDate expiry;
};
enum class Saved { Added, Updated, NoItem };
Saved SaveBatchExpiry(const BatchEntry& e);

}  // namespace expiry
