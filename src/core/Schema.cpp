#include "core/Schema.h"

#include <QSqlQuery>

#include "core/DatabaseUpdate.h"
#include "core/GeneralRows.h"
#include "core/SchemaCatalog.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace schema {
namespace {

void run(const QString& sql) { db::exec(db::Query::trusted(sql)); }

// Info rows 1 to 20 (the update adds 21 to 26). Empty cells stay Null:
// the code that owns a setting writes its default where the cell is empty.
void insertInfoRows() {
  QSqlQuery ins = db::prepare(db::Query("INSERT INTO Info (NBR, Details, Vallu, Valu2, Valu3) VALUES (?, ?, ?, ?, ?)"));
  const QVariant null;
  for (int nbr = 1; nbr <= 20; ++nbr) {
    QVariantList row{nbr, null, null, null, null};
    if (nbr == 17) row = {17, "0", "-1", null, null};  // short-item window: no restriction
    if (nbr == 18) row = {18, "Signature Address", "C:\\Sig1.jpg", null, null};
    db::execPrepared(ins, row);
  }
  db::exec(db::Query("UPDATE Info SET Valu2 = '0' WHERE NBR = 7"));
}

}  // namespace

void RegisterSchemaNames() { db::registerNames(AllNames()); }

void CreateSchema() {
  const db::LongAct creation;
  RegisterSchemaNames();
  for (const QString& s : db::dialect::databaseSetup()) run(s);
  db::Transaction tx;
  for (const Table& t : Tables()) run(CreateTableSql(t));
  for (const Index& i : Indexes()) run(CreateIndexSql(i));
  EnsureAllGeneralRows();
  insertInfoRows();
  tx.commit();
  // A new database is brought to the current level by the same update that
  // carries an older one: every step runs and finds its tables in place.
  RunDatabaseUpdate();
}

bool EnsureSchema() {
  QSqlQuery r = db::exec(db::dialect::listTables());
  if (r.next()) return false;
  CreateSchema();
  return true;
}

}  // namespace schema
