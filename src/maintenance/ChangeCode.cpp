#include "maintenance/ChangeCode.h"

#include <QSqlQuery>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/db/database.h"

QVariant KeyValue(MasterKey key, const QString& typed) {
  if (key == MasterKey::Item) return typed.trimmed();
  // a text that is no code ("x7", "-5", twenty nines) reads 0, the General
  // record's, so that it is refused as a code in use
  return BoxCode(typed).value_or(0);
}

std::optional<QString> KeyHolder(MasterKey key, const QVariant& value) {
  QSqlQuery q = db::exec(Query::trusted(
      QString("SELECT Name FROM %1 WHERE %2 = ?").arg(MasterTable(key), MasterColumn(key)) + db::dialect::forUpdate(),
      {value}));
  if (!q.next()) return std::nullopt;
  return q.value(0).toString();
}

CodeChange ChangeCode(MasterKey key, const QVariant& present, const QVariant& wanted) {
  // Refused here and not only by the window: every caller would otherwise give
  // the item an empty code that no lookup can find again.
  if (wanted.isNull() || wanted.toString().trimmed().isEmpty()) return {CodeChange::Blank, {}};
  const db::LongAct everyTable;
  db::Transaction tx;
  if (!KeyHolder(key, present)) return {CodeChange::NotFound, {}};
  if (auto holder = KeyHolder(key, wanted)) return {CodeChange::InUse, *holder};
  const QString master = MasterTable(key), column = MasterColumn(key);
  db::exec(Query::trusted(QString("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(master, column), {wanted, present}));
  // Tables that follow by their key have nothing left to change here.
  for (const KeyReference& r : KeyReferences())
    if (r.key == key)
      db::exec(Query::trusted(QString("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r.table, r.column), {wanted, present}));
  // Ledger rows that an earlier party of the new id left behind are now
  // the party's too: its ledger is walked whole.
  if (key == MasterKey::Customer) CustBalance(wanted.toLongLong());
  if (key == MasterKey::Supplier) SuppBalance(wanted.toLongLong());
  tx.commit();
  return {CodeChange::Changed, {}};
}
