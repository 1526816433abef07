/*
 * Stores generic names and links them to stock items through Stock.GID, where 0 means no link. The
 * saving and deleting functions test and write inside one transaction; the list functions run
 * nothing and only return a query with its values bound, for the caller to run. Each typed text
 * reaches LIKE through a pattern helper whose escape sign has to agree with the ESCAPE '!' in the
 * statement.
 */
#include "masters/GenericNames.h"

#include "core/DataHelpers.h"
#include "core/TextValues.h"
#include "masters/StockItems.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace generics {

void SaveGenericName(qint64 gid, const QString& name) {
  db::Transaction tx;
  if (RecCount("GenericNames", {"GID = ?", {gid}}) == 0)
    db::exec({"INSERT INTO GenericNames (GID, GName) VALUES (?, ?)", {gid, name.trimmed()}});
  else
    db::exec({"UPDATE GenericNames SET GName = ? WHERE GID = ?", {name.trimmed(), gid}});
  tx.commit();
}

DeleteResult DeleteGenericName(qint64 gid) {
  db::Transaction tx;
  // Returns before anything has been changed.
  if (RecExists("Stock", "Code", {"GID = ?", {gid}})) return DeleteResult::InUse;
  // Between the test and the delete another station may give an item this
  // name; it is unlinked, never deleted along with it.
  db::exec({"UPDATE Stock SET GID = 0 WHERE GID = ?", {gid}});
  db::exec({"DELETE FROM GenericNames WHERE GID = ?", {gid}});
  tx.commit();
  return DeleteResult::Deleted;
}

// Replaces any earlier link. A code that no item has changes no row and raises no error.
void AllotGenericName(const QString& code, qint64 gid) {
  db::exec({"UPDATE Stock SET GID = ? WHERE Code = ?", {gid, code}});
}

db::Query NamesContaining(const QString& text) {
  return {"SELECT GID, GName FROM GenericNames WHERE GName LIKE ? ESCAPE '!' ORDER BY GName",
          {LikeContaining(text)}};
}

db::Query ItemsOfGeneric(qint64 gid) {
  return {"SELECT Code, Name FROM Stock WHERE GID = ? ORDER BY Name", {gid}};
}

db::Query ItemsToAllot(qint64 gid, bool byCode, const QString& text) {
  // Unlinked items hold GID 0 and so pass this test; in SQL a null GID would not.
  db::Query q("SELECT Code, Name, GID FROM Stock WHERE GID <> ? AND ", {gid});
  if (byCode)
    q.append(db::Query::trusted(db::dialect::leadingNumber("Code") + " = ? AND Code >= ? AND Code < ?",
                                {Val(text), QStringLiteral("0"), QStringLiteral("a")}));
  else
    q.append("Name LIKE ? ESCAPE '!'", {LikeContaining(text)});
  return q.append(" ORDER BY Name LIMIT 500");
}

namespace {
// Ends in an open WHERE, so each caller must append a condition. The inner joins leave out items
// whose generic name or company has no row.
db::Query itemsWithGeneric() {
  return db::Query(
      "SELECT s.Code, s.Name, s.GID, g.GName, c.Name AS Company FROM Stock s "
      "INNER JOIN GenericNames g ON g.GID = s.GID INNER JOIN Company c ON c.ID = s.CMP WHERE ");
}
}  // namespace

db::Query ItemsWithGeneric(bool byCode, const QString& text) {
  db::Query q = itemsWithGeneric();
  if (byCode)
    q.append("s.Code LIKE ? ESCAPE '!'", {LikeContaining(stock::CodeNumberText(Val(text)))});
  else
    q.append("s.Name LIKE ? ESCAPE '!'", {LikeContaining(text)});
  return q.append(" ORDER BY s.Name");
}

db::Query GenericAlternatives(const QString& text) {
  // Sorted by generic name first, so items that can replace each other stand together.
  return itemsWithGeneric().append("g.GName LIKE ? ESCAPE '!' ORDER BY g.GName, s.Name", {LikeContaining(text)});
}

}  // namespace generics
