/*
 * Collects the column values of one test row and writes them as a single INSERT. Constructors set
 * defaults through the same setters a test chains afterwards, so a later value replaces the
 * default. The row is written only by add().
 */
#include "support/Builders.h"

#include <QStringList>

#include "core/DataHelpers.h"
#include "platform/db/database.h"

namespace build {

namespace detail {

void Row::set(db::Sql column, const QVariant& value) {
  const QString c = column.str();
  // Replacing in place keeps a column from appearing twice in the INSERT: opening(50).qty(30)
  // leaves OpQty 50 and Qty 30.
  for (auto& [name, v] : values_)
    if (name == c) {
      v = value;
      return;
    }
  values_.emplace_back(c, value);
}

bool Row::has(db::Sql column) const {
  for (const auto& [name, v] : values_)
    if (name == column.str()) return true;
  return false;
}

void Row::insert() const {
  QStringList columns, marks;
  QVariantList args;
  // The three lists grow together, so each mark binds its own column's value.
  for (const auto& [name, v] : values_) {
    columns << name;
    marks << QStringLiteral("?");
    args << v;
  }
  // Table and column names are literals of the tests; values are bound.
  db::exec(db::Query::trusted(
      "INSERT INTO " + table_.str() + " (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")", args));
}

}  // namespace detail

Item::Item(const QString& code) : RowBuilder("Stock"), code_(code) {
  set("Code", code).name("Item " + code);
}

QString Item::add() {
  // A serial drawn here stays in the row, so a second add() would reuse it.
  if (!row_.has("SNO")) sno(NewID("Stock", "SNO"));
  row_.insert();
  return code_;
}

Batch::Batch(const QString& code, const QString& batch) : RowBuilder("BatchExpiry") {
  set("Code", code).set("Batch", batch);
}

void Batch::add() {
  if (!row_.has("SNO")) sno(NewID("BatchExpiry", "SNO"));
  row_.insert();
}

// area(0) also sets RID to 0, by its default argument.
Customer::Customer(qint64 cid) : RowBuilder("Customer"), cid_(cid) {
  set("CID", cid).name(QString("Customer %1").arg(cid)).type(1).area(0).balance(0);
}

qint64 Customer::add() {
  row_.insert();
  return cid_;
}

Supplier::Supplier(qint64 sid) : RowBuilder("Supplier"), sid_(sid) {
  set("SID", sid).name(QString("Supplier %1").arg(sid)).address("").contact("").balance(0);
}

qint64 Supplier::add() {
  row_.insert();
  return sid_;
}

}  // namespace build
