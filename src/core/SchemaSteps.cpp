/*
 * Runs the catalogue's definitions as single repeatable statements. Most helpers look a name up in
 * the schema catalogue, build the SQL through it or the dialect, and hand it to Try, whose result
 * they mostly drop. A name the catalogue lacks does nothing.
 */
#include "core/SchemaSteps.h"

#include "core/DataHelpers.h"
#include "core/SchemaCatalog.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace schemasteps {
namespace d = db::dialect;

bool Try(const QString& sql) { return !sql.isEmpty() && db::tryExecIsolated(db::Query::trusted(sql)); }
bool Try(const db::Query& q) { return db::tryExecIsolated(q); }

void addColumn(const QString& table, const QString& column) {
  const schema::Column* c = schema::FindColumn(table, column);
  if (!c) return;
  // The declaration starts with the column's name, while the dialect wants the type apart: for
  // "Batch", mid(6) drops the name and the blank after it.
  Try(d::addColumn(table, c->name, schema::ColumnDecl(*c).mid(c->name.size() + 1)));
}

void addColumns(const QString& table, const QStringList& columns) {
  for (const QString& c : columns) addColumn(table, c);
}

void fillEmpty(const QString& table, const QString& column, const QString& value, bool text) {
  Try(QString("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL%4")
          .arg(table, column, value, text ? QString(" OR %1 = ''").arg(column) : QString()));
}

void createTable(const QString& name) {
  if (ObjectType(name) != 0) return;  // made before: asked, not tried
  if (const schema::Table* t = schema::FindTable(name)) {
    // Indexes follow only a table made just now.
    if (Try(schema::CreateTableSql(*t)))
      for (const schema::Index& i : schema::Indexes())
        if (i.table == t->name) Try(schema::CreateIndexSql(i));
  }
}

void addKey(const QString& name) {
  if (const schema::ForeignKey* k = schema::FindForeignKey(name)) d::addForeignKey(k->key, k->checkExisting);
}

}  // namespace schemasteps
