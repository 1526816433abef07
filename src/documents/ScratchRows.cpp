/*
 * Buffers report rows in memory and writes them to a shared table under this computer's name. Rows
 * enter through add(), which rounds the whole-number columns, replace() swaps them in, and
 * select() builds the query that reads them back by the same CompN key.
 */
#include "documents/ScratchRows.h"

#include "core/AppState.h"
#include "core/Rounding.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

namespace documents {

ScratchRows::ScratchRows(db::Sql table, db::Sql columns, std::initializer_list<const char*> whole)
    : table_(table.str()) {
  for (const QString& c : columns.str().split(QLatin1Char(','))) columns_ << c.trimmed();
  for (const char* w : whole) {
    // Positions are stored so that add() needs no name lookup for each row; a name not among the
    // columns is ignored.
    const int at = int(columns_.indexOf(QString::fromLatin1(w), 0));
    if (at >= 0) whole_.push_back(at);
  }
}

void ScratchRows::add(QVariantList values) {
  for (int at : whole_)
    if (at < values.size() && !values[at].isNull()) values[at] = qint64(RoundHalfAway(values[at].toDouble()));
  rows_.push_back(std::move(values));
}

void ScratchRows::clear() const {
  // Table and column names are the program's own (db::Sql literals).
  db::exec(db::Query::trusted("DELETE FROM " + table_ + " WHERE CompN = ?", {App().LocalPCName}));
}

void ScratchRows::replace() const {
  db::Transaction tx;
  clear();
  if (!rows_.empty()) {
    const QString pc = App().LocalPCName;
    std::vector<QVariantList> rows;
    rows.reserve(rows_.size());
    for (QVariantList v : rows_) {
      // Short rows are padded with nulls and long ones cut, so that the computer name always lands
      // under CompN, the last column.
      v.resize(columns_.size());
      v << pc;
      rows.push_back(std::move(v));
    }
    db::insertRows(table_, columns_ + QStringList{QStringLiteral("CompN")}, rows);
  }
  tx.commit();
}

db::Query ScratchRows::select(db::Sql columns, db::Sql order) const {
  return db::Query::trusted(
      "SELECT " + columns.str() + " FROM " + table_ + " WHERE CompN = ? ORDER BY " + order.str(),
      {App().LocalPCName});
}

}  // namespace documents
