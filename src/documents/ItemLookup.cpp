/*
 * Looks up stock items and their batches for document lines. Some functions run their statement at
 * once and copy the rows into Item or Batch values; the others only build a db::Query, which the
 * caller runs to fill a search list. The row readers take their columns by position, so a SELECT
 * text and its reader must change together. Fixed SQL fragments are joined into the statement
 * text, while typed text, codes, dates and limits are bound, in the order of the question marks.
 */
#include "documents/ItemLookup.h"

#include <QLocale>
#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "core/Options.h"
#include "platform/db/dialect.h"

namespace items {
namespace {

// Trims nothing itself: FindCodes and OfferedMatches pass trimmed text, whereas the search list
// queries pass the text as typed and trim it only for the code comparison.
QString pattern(const QString& typed, Match m) {
  return m == Match::Anywhere ? LikeContaining(typed) : LikeBeginning(typed);
}

// The item name matched by a typed pattern (bound after the code).
QString nameLike() { return db::dialect::caselessLike("Name"); }

// NULL counts as 0 here, so this is only for amounts where "not set" and 0 mean the same to the
// caller.
double num(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// readItem reads these by index, 0 to 14, so a new column goes at the end. The trailing blank lets
// the callers append their WHERE directly.
const char* const kItemColumns =
    "SELECT Code, Name, Batch, STP, TP, Cost, Stax, Retail, Qty, Bonus, Disc, Pack, GID, IsShort, Cdisc FROM Stock ";

Item readItem(const QSqlQuery& r) {
  Item it;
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
  it.disc = r.value(10);
  // Column 7 is read twice: retail above turns NULL into 0, this one keeps the NULL so that a
  // price never set can be told from a price of 0.
  it.retailStored = r.value(7);
  it.pack = r.value(11).toLongLong();
  it.gid = r.value(12).toLongLong();
  it.isShort = r.value(13).toBool();
  it.cdisc = num(r.value(14));
  return it;
}

// The columns of the sale's item lists; %1 is the quantity column.
const char* const kSaleListColumns =
    "SELECT Code, Name, Retail, Cost, Stax, %1 AS Qty, STP, Batch, Pack, Location FROM Stock ";

// Positions follow kBatchColumns. A NULL quantity or bonus becomes 0, and a NULL expiry becomes an
// invalid QDate.
Batch readBatch(const QSqlQuery& r) {
  Batch b;
  b.sno = r.value(0).toLongLong();
  b.batch = r.value(1).toString();
  b.expiry = r.value(2).toDate();
  b.qty = r.value(3).toLongLong();
  b.bon = r.value(4).toLongLong();
  b.stp = num(r.value(5));
  b.tp = num(r.value(6));
  b.cost = num(r.value(7));
  b.retail = num(r.value(8));
  return b;
}

const char* const kBatchColumns = "SELECT SNO, Batch, ExpDate, Qty, Bon, STP, TP, Cost, Retail FROM BatchExpiry ";

}  // namespace

Match OptionMatch() { return Opt().ItemSearchAnywhere() ? Match::Anywhere : Match::Beginning; }

// The rows have no set order, so the result tells whether none, one or several items match, not
// which of several comes first.
QStringList FindCodes(const QString& typed, Match m, int limit) {
  QStringList found;
  const QString t = typed.trimmed();
  // Without this return a blank text would match by name as it does in OfferedMatches, which has
  // no such check.
  if (t.isEmpty()) return found;
  QSqlQuery q = db::exec(
      db::Query::trusted("SELECT Code FROM Stock WHERE Code = ? OR " + nameLike() + " LIMIT ?",
                         {t, pattern(t, m), limit}));
  while (q.next()) found << q.value(0).toString();
  return found;
}

// Items marked isNA are listed too, unlike in the entry windows' searches. COALESCE is needed in
// the sum because NULL plus a number is NULL: Qty 5 with a Bonus never set gives 5.
db::Query SearchQuery(const QString& typed, Match m, bool qtyWithBonus, bool withBatch) {
  return db::Query::trusted(QString("SELECT Code, Name, TP, Cost, Stax, %1 AS Qty, STP%2 "
                                    "FROM Stock WHERE Code = ? OR %3 ORDER BY Name")
                                .arg(qtyWithBonus ? "COALESCE(Qty, 0) + COALESCE(Bonus, 0)" : "Qty",
                                     withBatch ? ", Batch" : "", nameLike()),
                            {typed.trimmed(), pattern(typed, m)});
}

// An unknown code gives a default Item with all amounts 0, so look at found before using a price.
// Items marked isNA are found as well.
Item Find(const QString& code) {
  QSqlQuery r = db::exec(db::Query::trusted(QString(kItemColumns) + "WHERE Code = ?", {code}));
  return r.next() ? readItem(r) : Item{};
}

// An item whose isNA was never set counts as offered. The parentheses hold the OR together;
// without them a name match alone would bring in items marked isNA.
std::vector<Item> OfferedMatches(const QString& typed, Match m, int limit) {
  std::vector<Item> out;
  const QString t = typed.trimmed();
  QSqlQuery r = db::exec(db::Query::trusted(
      QString(kItemColumns) + "WHERE COALESCE(isNA, 0) = 0 AND (Code = ? OR " + nameLike() + ") LIMIT ?",
      {t, pattern(t, m), limit}));
  while (r.next()) out.push_back(readItem(r));
  return out;
}

// arg() fills %1 before the WHERE text is joined on, so it never scans the appended part for place
// markers.
db::Query SaleSearchQuery(const QString& typed, Match m) {
  return db::Query::trusted(QString(kSaleListColumns).arg("COALESCE(Qty, 0) + COALESCE(Bonus, 0)") +
                                "WHERE COALESCE(isNA, 0) = 0 AND (Code = ? OR " + nameLike() + ") ORDER BY Name",
                            {typed.trimmed(), pattern(typed, m)});
}

// The group is read from the item's own row, so the item itself is in the list when it is offered.
// An unknown code or a NULL GID makes the comparison NULL, which leaves the list empty.
db::Query GenericGroupQuery(const QString& code) {
  return db::Query::trusted(QString(kSaleListColumns).arg("Qty") +
                                "WHERE COALESCE(isNA, 0) = 0 AND GID = (SELECT GID FROM Stock WHERE Code = ?) "
                                "ORDER BY Name",
                            {code});
}

// The database compares codes without regard to case, so a typed ab1 can come back as AB1, the
// spelling to keep on a line.
QString StoredCode(const QString& code) {
  QSqlQuery r = db::exec(db::Query("SELECT Code FROM Stock WHERE Code = ?", {code}));
  return r.next() ? r.value(0).toString() : QString();
}

QString NameOf(const QString& code) {
  QSqlQuery r = db::exec(db::Query("SELECT Name FROM Stock WHERE Code = ?", {code}));
  return r.next() ? r.value(0).toString() : QString();
}

db::Query OfferedSearchQuery(const QString& typed, Match m) {
  return db::Query::trusted("SELECT Code, Name, Retail, Cdisc AS CDisc, Cost, TP, Stax, "
                            "COALESCE(Qty, 0) + COALESCE(Bonus, 0) AS Qty, STP, Batch FROM Stock "
                            "WHERE COALESCE(isNA, 0) = 0 AND (Code = ? OR " + nameLike() + ") ORDER BY Name",
                            {typed.trimmed(), pattern(typed, m)});
}

db::Query ReturnSearchQuery(const QString& typed, Match m) {
  return db::Query::trusted(
      "SELECT Code, Name, TP, Cost, Stax, COALESCE(Qty, 0) + COALESCE(Bonus, 0) AS Qty, STP, Batch, "
      "Pack FROM Stock WHERE COALESCE(isNA, 0) = 0 AND (Code = ? OR " + nameLike() + ") ORDER BY Name",
      {typed.trimmed(), pattern(typed, m)});
}

// The stock condition has to be appended before the ORDER BY. It tests the sum: Qty 0 with Bon 5
// is listed, Qty -5 with Bon 5 is not.
std::vector<Batch> Batches(const QString& code, bool all) {
  std::vector<Batch> out;
  db::Query q = db::Query::trusted(QString(kBatchColumns) + "WHERE Code = ?", {code});
  if (!all) q.append(" AND COALESCE(Qty, 0) + COALESCE(Bon, 0) > 0");
  QSqlQuery r = db::exec(q.append(" ORDER BY Batch"));
  while (r.next()) out.push_back(readBatch(r));
  return out;
}

std::vector<Batch> BatchesBySerial(const QString& code) {
  std::vector<Batch> out;
  QSqlQuery r = db::exec(db::Query::trusted(
      QString(kBatchColumns) + "WHERE Code = ? AND COALESCE(Qty, 0) + COALESCE(Bon, 0) > 0 ORDER BY SNO", {code}));
  while (r.next()) out.push_back(readBatch(r));
  return out;
}

// Tests Qty alone, so a batch holding only bonus units is left out here though BatchesBySerial
// lists it. A batch without an expiry date fails the comparison and is left out too.
std::vector<Batch> NearExpiry(const QString& code, const QDate& until) {
  std::vector<Batch> out;
  QSqlQuery r = db::exec(db::Query::trusted(
      QString(kBatchColumns) + "WHERE Code = ? AND Qty > 0 AND ExpDate <= ? ORDER BY SNO", {code, until}));
  while (r.next()) out.push_back(readBatch(r));
  return out;
}

// The C locale keeps the month names English whatever the desktop's language. Each entry brings
// its own separator, so the text also ends with one.
QString NearExpiryText(const std::vector<Batch>& batches) {
  QString s;
  for (const Batch& b : batches)
    s += "(" + b.batch + " : " + QString::number(b.qty) + " : " + QLocale::c().toString(b.expiry, "MMM-yyyy") +
         ") , ";
  return s;
}

std::optional<Batch> FindBatch(const QString& code, const QString& batch) {
  QSqlQuery r = db::exec(db::Query::trusted(QString(kBatchColumns) + "WHERE Code = ? AND Batch = ?", {code, batch}));
  if (!r.next()) return std::nullopt;
  return readBatch(r);
}

}  // namespace items
