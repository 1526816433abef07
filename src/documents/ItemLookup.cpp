#include "documents/ItemLookup.h"

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Options.h"

namespace items {
namespace {

QString pattern(const QString& typed, Match m) {
  return m == Match::Anywhere ? LikeContaining(typed) : LikeBeginning(typed);
}

double num(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

}  // namespace

Match OptionMatch() { return Opt().ItemSearchAnywhere() ? Match::Anywhere : Match::Beginning; }

QStringList FindCodes(const QString& typed, Match m, int limit) {
  QStringList found;
  const QString t = typed.trimmed();
  if (t.isEmpty()) return found;
  QSqlQuery q = db::exec(
      db::Query("SELECT Code FROM Stock WHERE Code = ? OR Name LIKE ? ESCAPE '!' LIMIT ?",
                {t, pattern(t, m), limit}));
  while (q.next()) found << q.value(0).toString();
  return found;
}

db::Query SearchQuery(const QString& typed, Match m) {
  return db::Query("SELECT Code, Name, TP, Cost, Stax, Qty, STP "
                   "FROM Stock WHERE Code = ? OR Name LIKE ? ESCAPE '!' ORDER BY Name",
                   {typed.trimmed(), pattern(typed, m)});
}

Item Find(const QString& code) {
  Item it;
  QSqlQuery r = db::exec(db::Query(
      "SELECT Code, Name, Batch, STP, TP, Cost, Stax, Retail, Qty, Bonus, Cdisc, Disc, Pack FROM Stock WHERE Code = ?",
      {code}));
  if (!r.next()) return it;
  it.found = true;
  it.code = r.value(0).toString();
  it.name = r.value(1).toString();
  it.batch = r.value(2).toString();
  it.stp = num(r.value(3));
  it.tp = num(r.value(4));
  it.cost = num(r.value(5));
  it.stax = num(r.value(6));
  it.retail = num(r.value(7));
  it.qty = r.value(8).toLongLong();
  it.bonus = r.value(9).toLongLong();
  it.cdisc = num(r.value(10));
  it.disc = num(r.value(11));
  it.pack = r.value(12).toString();
  return it;
}

QStringList FindOfferedCodes(const QString& typed, Match m, int limit) {
  QStringList found;
  QSqlQuery q = db::exec(db::Query("SELECT Code FROM Stock WHERE COALESCE(isNA, 0) = 0 "
                                   "AND (Code = ? OR Name LIKE ? ESCAPE '!') LIMIT ?",
                                   {typed.trimmed(), pattern(typed.trimmed(), m), limit}));
  while (q.next()) found << q.value(0).toString();
  return found;
}

db::Query OfferedSearchQuery(const QString& typed, Match m) {
  return db::Query("SELECT Code, Name, Retail, Cdisc AS CDisc, Cost, TP, Stax, "
                   "COALESCE(Qty, 0) + COALESCE(Bonus, 0) AS Qty, STP, Batch FROM Stock "
                   "WHERE COALESCE(isNA, 0) = 0 AND (Code = ? OR Name LIKE ? ESCAPE '!') ORDER BY Name",
                   {typed.trimmed(), pattern(typed, m)});
}

db::Query SameGenericQuery(const QString& code) {
  return db::Query("SELECT Code, Name, Retail, Cost, Stax, Qty, STP, Batch, Pack, Location FROM Stock "
                   "WHERE COALESCE(isNA, 0) = 0 AND GID = (SELECT GID FROM Stock WHERE Code = ?) ORDER BY Name",
                   {code});
}

std::vector<Batch> Batches(const QString& code, bool all) {
  std::vector<Batch> out;
  db::Query q("SELECT Batch, ExpDate, Qty, Bon, STP, TP, Cost, Retail FROM BatchExpiry WHERE Code = ?", {code});
  if (!all) q.append(" AND COALESCE(Qty, 0) + COALESCE(Bon, 0) > 0");
  QSqlQuery r = db::exec(q.append(" ORDER BY Batch"));
  while (r.next())
    out.push_back({r.value(0).toString(), r.value(1).toDate(), r.value(2).toLongLong(), r.value(3).toLongLong(),
                   num(r.value(4)), num(r.value(5)), num(r.value(6)), num(r.value(7))});
  return out;
}

std::optional<Batch> FindBatch(const QString& code, const QString& batch) {
  QSqlQuery r = db::exec(db::Query(
      "SELECT Batch, ExpDate, Qty, Bon, STP, TP, Cost, Retail FROM BatchExpiry WHERE Code = ? AND Batch = ?",
      {code, batch}));
  if (!r.next()) return std::nullopt;
  return Batch{r.value(0).toString(), r.value(1).toDate(), r.value(2).toLongLong(), r.value(3).toLongLong(),
               num(r.value(4)), num(r.value(5)), num(r.value(6)), num(r.value(7))};
}

}  // namespace items
