/*
 * Holds the rules of the item master: computed prices, proposed codes and serials, the Stock row,
 * the search by name and two stored settings. The price functions only calculate, in percent, from
 * retail to trade price to cost. SaveItem does not run that chain; it stores the prices found in
 * the Item, so the caller computes them first. Writes that belong together share one transaction.
 */
#include "masters/StockItems.h"

#include "core/StockProcs.h"

#include <cmath>

#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Rights.h"
#include "core/TextValues.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/numbers.h"

namespace stock {

// ---- price chain -----------------------------------------------------------

double Round3(double v) { return RoundFigure(v, 3); }

QString Fixed3(double v) { return FixedFigure(v, 3); }

// Retail 200 with 15 percent gives 170; CostFromTrade with 10 percent then makes 153.
double TradeFromRetail(double retail, double cdisc) { return Round3(retail * (1 - cdisc / 100)); }

// Undoes TradeFromRetail: 170 at 15 percent is 17000 / 85 = 200. At 100 the divisor would be zero
// and above it the price negative.
std::optional<double> RetailFromTrade(double tp, double cdisc) {
  if (cdisc >= 100) return std::nullopt;
  return Round3(tp * 100 / (100 - cdisc));
}

double CostFromTrade(double tp, double disc) { return Round3(tp * (1 - disc / 100)); }

double SalePriceFromRetail(double retail, double disc1) { return Round3(retail * (1 - disc1 / 100)); }

// ---- codes and serials -----------------------------------------------------

double HighestNumericCode() {
  // Only codes that begin with a digit can have a number value above 0; the
  // range keeps the scan on the code's index, the database does the rest.
  const QString sql = QString("SELECT MAX(%1) FROM Stock WHERE Code >= ? AND Code < ?")
                          .arg(db::dialect::leadingNumber("Code"));
  // MAX over no rows still returns one row, holding NULL, so next() alone would not reveal an
  // empty result.
  QSqlQuery r = db::exec(Query::trusted(sql, {QStringLiteral("0"), QStringLiteral("a")}));
  if (!r.next() || r.value(0).isNull()) return 0;
  return std::max(0.0, r.value(0).toDouble());
}

// A whole number below 9e15 is exact in a double and fits qint64, so 12.0 prints as "12". Other
// values get up to 15 significant digits, so 12.5 stays "12.5".
QString CodeNumberText(double v) {
  if (v == std::floor(v) && std::fabs(v) < 9e15) return QString::number(qint64(v));
  return QString::number(v, 'g', 15);
}

QString NextSerialCode(double highest) { return CodeNumberText(highest + 1); }

qint64 NextCompanySerial(qint64 companyId) {
  return NewIDWhere("Stock", "CmpSNO", {"CMP = ?", {companyId}});
}

// ---- the item row ----------------------------------------------------------

namespace {

// Qty and Bonus of the item are recomputed from its opening quantity and
// its stored movements, inside the save's transaction.
void RecomputeQuantities(const QString& code) { UpdateStockQty(code); }

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// The left joins matter: with inner joins an item whose company or generic name row is gone would
// look as if it were not stored.
std::optional<Item> LoadItem(const QString& code) {
  QSqlQuery r = db::exec(
      {"SELECT s.SNO, s.Code, s.Name, s.Packing, s.Retail, s.Cdisc, s.TP, s.Disc, s.Cost, s.STP, s.Stax, "
       "s.CtID, s.CMP, s.CmpSNO, s.GRP, s.IsShort, s.isNA, s.Pack, s.Batch, s.Disc1, s.Disc2, s.Location, "
       "s.GID, s.OpQty, s.Qty, s.Bonus, c.Name, g.GName "
       "FROM Stock s LEFT JOIN Company c ON c.ID = s.CMP LEFT JOIN GenericNames g ON g.GID = s.GID "
       "WHERE s.Code = ?",
       {code.trimmed()}});
  if (!r.next()) return std::nullopt;
  Item it;
  // Columns are read by position, so the lines below must keep the order of the SELECT list; a
  // column added in the middle needs its line at the same place.
  int i = 0;
  it.SNO = r.value(i++).toLongLong();
  it.Code = text(r.value(i++));
  it.Name = text(r.value(i++));
  it.Packing = text(r.value(i++));
  it.Retail = r.value(i++).toDouble();
  it.Cdisc = r.value(i++).toDouble();
  it.TP = r.value(i++).toDouble();
  it.Disc = r.value(i++).toDouble();
  it.Cost = r.value(i++).toDouble();
  it.STP = r.value(i++).toDouble();
  it.Stax = r.value(i++).toDouble();
  it.CtID = r.value(i++).toLongLong();
  it.CMP = r.value(i++).toLongLong();
  it.CmpSNO = r.value(i++).toLongLong();
  it.GRP = text(r.value(i++));
  it.IsShort = r.value(i++).toBool();
  it.isNA = r.value(i++).toBool();
  it.Pack = r.value(i++).toLongLong();
  it.Batch = text(r.value(i++));
  it.Disc1 = r.value(i++).toDouble();
  it.Disc2 = r.value(i++).toDouble();
  it.Location = text(r.value(i++));
  it.GID = r.value(i++).toLongLong();
  it.OpQty = r.value(i++).toDouble();
  it.Qty = r.value(i++).toDouble();
  it.Bonus = r.value(i++).toDouble();
  it.CompanyName = text(r.value(i++));
  it.GenericName = text(r.value(i++));
  return it;
}

SaveResult SaveItem(const Item& in) {
  const QString code = in.Code.trimmed();
  SaveResult res;
  db::Transaction tx;
  // Two stations saving the same new code: the second waits here and then
  // finds the first one's row.
  tx.lockSeries(QStringLiteral("Stock.SNO"));
  // Whether the code is stored decides between insert and update and also which right is needed,
  // so the rights are checked after this lookup.
  QSqlQuery found = db::exec({"SELECT SNO FROM Stock WHERE Code = ?", {code}});
  res.created = !found.next();
  if (res.created) {
    if (!HasRight(SectPurchStock.SV)) throw RightMissing{};
    res.SNO = tx.drawNext("Stock", "SNO");
    // Qty starts as the rounded opening quantity and Bonus as 0, until RecomputeQuantities works
    // from the stored row.
    db::exec({"INSERT INTO Stock (SNO, Code, OpQty, Qty, Bonus, Name, Packing, Retail, Cdisc, TP, Disc, Cost, "
              "STP, Stax, CtID, CmpSNO, CMP, GRP, IsShort, isNA, Pack, Batch, Disc1, Disc2, Location, GID) "
              "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {res.SNO, code, qRound64(in.OpQty), qRound64(in.OpQty), in.Name.trimmed(), in.Packing, in.Retail, in.Cdisc, in.TP,
               in.Disc, in.Cost, in.STP, in.Stax, in.CtID, in.CmpSNO, in.CMP, in.GRP, int(in.IsShort),
               int(in.isNA), in.Pack, in.Batch, in.Disc1, in.Disc2, in.Location, in.GID}});
  } else {
    if (!HasRight(SectPurchStock.Edt)) throw RightMissing{};
    res.SNO = found.value(0).toLongLong();
    db::exec({"UPDATE Stock SET Name = ?, Packing = ?, Retail = ?, Cdisc = ?, TP = ?, Disc = ?, Cost = ?, "
              "STP = ?, Stax = ?, CtID = ?, CmpSNO = ?, CMP = ?, GRP = ?, IsShort = ?, isNA = ?, Pack = ?, "
              "Batch = ?, Disc1 = ?, Disc2 = ?, Location = ?, GID = ? WHERE Code = ?",
              {in.Name.trimmed(), in.Packing, in.Retail, in.Cdisc, in.TP, in.Disc, in.Cost, in.STP, in.Stax,
               in.CtID, in.CmpSNO, in.CMP, in.GRP, int(in.IsShort), int(in.isNA), in.Pack, in.Batch, in.Disc1,
               in.Disc2, in.Location, in.GID, code}});
  }
  // Runs after the row is written, since it works from stored data, and before the commit, so that
  // item and quantities become visible together.
  RecomputeQuantities(code);
  tx.commit();
  return res;
}

// ---- item list by name -----------------------------------------------------

std::optional<std::vector<NameMatch>> ItemNameSearch(const QString& prefix, int limit) {
  // LIKE with a fixed beginning walks the index on Name in name order and
  // stops one row past the limit.
  QSqlQuery r = db::exec(
      Query("SELECT s.Code, s.Name, c.Name FROM Stock s LEFT JOIN Company c ON c.ID = s.CMP "
            "WHERE s.Name LIKE ? ESCAPE '!' ORDER BY s.Name LIMIT ?",
            {LikeBeginning(prefix), limit + 1}));
  // With a limit of 100 up to 101 rows are fetched: exactly 100 matches are returned, a 101st
  // turns the result into nullopt. No match gives an empty vector instead.
  std::vector<NameMatch> out;
  while (r.next()) {
    if (int(out.size()) == limit) return std::nullopt;
    out.push_back({text(r.value(0)), text(r.value(1)), text(r.value(2))});
  }
  return out;
}

// ---- database-wide settings ------------------------------------------------

bool LoadCodesInSerial() { return InfoNum(InfoCell::LoadCodesInSerial) == 1; }

void SetLoadCodesInSerial(bool on) { InfoSet(InfoCell::LoadCodesInSerial, on ? "1" : "0"); }

// A month counts as 30 days, so 2 weeks are 14 and 3 months are 90.
int ShortItemSchedule::days() const {
  switch (unit) {
    case 1: return count;
    case 2: return count * 7;
    case 3: return count * 30;
    default: return -1;
  }
}

namespace {
// The starting values are those SaveShortItemSchedule writes for no restriction: "0" as details
// and -1 as days.
void ensureScheduleRow() {
  if (RecCount("Info", {"NBR = ?", {17}}) == 0)
    db::exec({"INSERT INTO Info (NBR, Details, Vallu) VALUES (?, ?, ?)", {17, "0", "-1"}});
}
}  // namespace

ShortItemSchedule ReadShortItemSchedule() {
  ensureScheduleRow();
  const QString details = InfoGet(InfoCell::ShortItemUnit);
  ShortItemSchedule s;
  // Takes apart the text the save wrote: "2   6" gives unit 2 and count 6. Only the first
  // character is the unit, so units must stay single digits.
  s.unit = int(Val(details.left(1)));
  if (s.unit < 0 || s.unit > 3) s.unit = 0;
  // the whole count after the unit, however many digits it has
  s.count = s.unit == 0 ? 0 : int(Val(details.mid(1)));
  return s;
}

// The days and the unit text describe one setting; the transaction keeps them from disagreeing
// when the second write fails.
void SaveShortItemSchedule(const ShortItemSchedule& s) {
  db::Transaction tx;
  ensureScheduleRow();
  const QString details = s.unit == 0 ? QStringLiteral("0") : QString("%1   %2").arg(s.unit).arg(s.count);
  InfoSet(InfoCell::ShortItemWindow, QString::number(s.days()));
  InfoSet(InfoCell::ShortItemUnit, details);
  tx.commit();
}

}  // namespace stock
