/*
 * Supplies the queries, checks and writes behind the stock lists and reports. List functions
 * return a db::Query for the caller to run; report functions pair it with a heading that tells the
 * filter in words. Companies and categories arrive as combo texts, from which comboId takes the
 * id; a blank text becomes 0 and is then compared as 0 unless the function tests for it. Filter
 * values are bound in the order in which their conditions are appended.
 */
#include "masters/StockLists.h"

#include <QSqlQuery>

#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/StockProcs.h"
#include "core/TextValues.h"
#include "platform/db/transaction.h"

namespace stocklists {

namespace {

// The id at the left of a combo text, as a number (0 for a blank box).
qint64 comboId(const QString& text) { return BoxCode(ItemId(text.trimmed())).value_or(0); }

}  // namespace

// ---- List tab --------------------------------------------------------------

db::Query StockListQuery(const StockFilter& f) {
  Query q("SELECT SNO, Code, Name, Retail, Cost, STP, CDisc, TP, Disc, Pack, Stax, cmp, OpQty, Qty, UNT, Bonus, "
          "Qty + Bonus AS TQty, Grp, IsNA FROM Stock");
  // ByCompany with a blank company adds no condition and lists every item; without that test the
  // list would be filtered on CMP = 0.
  if (f.kind == StockFilter::ByName) {
    const QString pattern = Opt().ItemSearchAnywhere() ? LikeContaining(f.name) : LikeBeginning(f.name);
    q.append(" WHERE Name LIKE ? ESCAPE '!'", {pattern});
  } else if (f.kind == StockFilter::ByCompany && !f.companyText.trimmed().isEmpty()) {
    q.append(" WHERE CMP = ?", {comboId(f.companyText)});
  }
  return q.append(" ORDER BY Name");
}

// The LIMIT covers the whole union, so one hit in one table is enough. Each SELECT has its own
// placeholder, so a table added here needs one more code in the list.
bool ItemInUse(const QString& code) {
  // Each test walks an index that starts with the code.
  return HasRecords({"SELECT 1 FROM Invoice WHERE Code = ? UNION ALL "
                     "SELECT 1 FROM InvoiceR WHERE Code = ? UNION ALL "
                     "SELECT 1 FROM Purchase WHERE Code = ? UNION ALL "
                     "SELECT 1 FROM PReturn WHERE Code = ? UNION ALL "
                     "SELECT 1 FROM TransIn WHERE Code = ? UNION ALL "
                     "SELECT 1 FROM TransOut WHERE Code = ? UNION ALL "
                     "SELECT 1 FROM BatchExpiry WHERE Code = ? UNION ALL "
                     "SELECT 1 FROM SuppOrder WHERE Code = ? UNION ALL "
                     "SELECT 1 FROM CustomerOrder WHERE Code = ? UNION ALL "
                     "SELECT 1 FROM InvoiceDM WHERE Code = ? LIMIT 1",
                     {code, code, code, code, code, code, code, code, code, code}});
}

DeleteOutcome DeleteItem(const QString& code) {
  db::Transaction tx;
  // Tested inside the transaction so that check and delete belong together; returning here leaves
  // it uncommitted, with nothing written.
  if (ItemInUse(code)) return DeleteOutcome::InUse;
  db::exec({"DELETE FROM Stock WHERE Code = ?", {code}});
  RenumberStockSNO();
  tx.commit();
  return DeleteOutcome::Deleted;
}

// Numbers the rows from 1 in their present order, rows without SNO last and equal ones by Code:
// SNO 2, 5, NULL become 1, 2, 3. An item's SNO can therefore change when another item is deleted,
// so refer to items by Code.
void RenumberStockSNO() {
  db::exec({"UPDATE Stock SET SNO = r.n FROM "
            "(SELECT Code, ROW_NUMBER() OVER (ORDER BY CASE WHEN SNO IS NULL THEN 1 ELSE 0 END, SNO, Code) AS n "
            "FROM Stock) AS r WHERE Stock.Code = r.Code"});
}

int RefreshAllQuantities() { return UpdateAllQty(); }

// ---- reports ---------------------------------------------------------------

namespace {

// Net is cost times Qty without the bonus, unlike in BuildStockReportQuery: cost 10, Qty 5 and
// Bonus 1 give 50 here and 60 there.
const char* const kThermalColumns = "SELECT Code, Name, TP, Cost, Qty, Cost * Qty AS Net FROM Stock";
const char* const kFullColumns =
    "SELECT Code, Name, Pack, Retail, TP, Disc, Cost, Qty, Cost * Qty AS Net, Bonus, Qty + Bonus AS TQty FROM Stock";

}  // namespace

ReportSpec AllItemsReport(bool thermal) {
  return {Query::trusted(QString::fromLatin1(thermal ? kThermalColumns : kFullColumns) + " ORDER BY Name"),
          QStringLiteral("All Items")};
}

// Strictly below the minimum: with MinQty 10 a stock of 9 is listed and 10 is not, while
// QtyTest::Minimum lists both.
ReportSpec MinQtyReport(bool thermal) {
  return {Query::trusted(QString::fromLatin1(thermal ? kThermalColumns : kFullColumns) +
                         " WHERE Qty + Bonus < MinQty ORDER BY Name"),
          QStringLiteral("All Items , Minimum Quantity List")};
}

// RQty is the shortfall: MinQty 10 with Qty 4 and Bonus 1 gives 5. The condition on the quantity
// keeps it above zero.
ReportSpec OrderToCompanyReport(const QString& companyText) {
  return {Query("SELECT Code, Name, Packing, MinQty - (Qty + Bonus) AS RQty FROM Stock "
                "WHERE CMP = ? AND Qty + Bonus < MinQty ORDER BY Name",
                {comboId(companyText)}),
          "Company: " + companyText};
}

ReportSpec BuildStockReportQuery(const StockReportRequest& r) {
  // the price the stock is valued at, and the words of the heading for it
  const char* price = r.basis == ValueBasis::Cost ? "Cost" : r.basis == ValueBasis::TP ? "TP" : "Retail";
  const char* basisWords = r.basis == ValueBasis::Cost ? " Based on Cost Price"
                           : r.basis == ValueBasis::TP ? " Based on Trade Price"
                                                       : " Based on Retail Price";
  const QString net = QString::fromLatin1(price) + " * (Qty + Bonus) AS Net, Bonus, Qty + Bonus AS TQty";
  QString sql;
  // The thermal form shows one price beside Cost: Retail for the retail basis, TP for the other
  // two.
  if (r.thermal)
    sql = QString("SELECT Code, Name, %1, Cost, Qty, %2 FROM Stock").arg(r.basis == ValueBasis::Retail ? "Retail" : "TP", net);
  else
    sql = "SELECT Code, Name, Pack, Retail, TP, Disc, Cost, Qty, " + net + " FROM Stock";
  // The condition that is true for each row lets the filters below begin with AND, whichever comes
  // first.
  Query q = Query::trusted(sql + " WHERE 1 = 1");

  QString heading;
  if (r.byCompany) {
    heading = "Company : " + r.companyText;
    // A blank company is not skipped here as in StockListQuery; it becomes CMP = 0.
    q.append(" AND CMP = ?", {comboId(r.companyText)});
  }
  if (r.byCategory) {
    heading += " Category : " + r.categoryText;
    q.append(" AND CtID = ?", {comboId(r.categoryText)});
  }
  if (r.byQuantity) {
    // Heading and bound value use the same whole number, so the print states what was tested.
    const qint64 value = WholeValue(Val(r.value));
    const QString v = QString::number(value);
    switch (r.test) {
      case QtyTest::Greater:
        heading += " and (Qty+Bonus)>" + v;
        q.append(" AND Qty + Bonus > ?", {value});
        break;
      case QtyTest::Less:
        heading += " and (Qty+Bonus)<" + v;
        q.append(" AND Qty + Bonus < ?", {value});
        break;
      case QtyTest::Equal:
        heading += " and (Qty+Bonus)=" + v;
        q.append(" AND Qty + Bonus = ?", {value});
        break;
      case QtyTest::NotEqual:
        heading += " and (Qty+Bonus)<>" + v;
        q.append(" AND Qty + Bonus <> ?", {value});
        break;
      // Compares each item with its own MinQty; the typed value is not used.
      case QtyTest::Minimum:
        heading += " and (Qty+Bonus)<=Minqty";
        q.append(" AND Qty + Bonus <= MinQty");
        break;
    }
  }
  heading += QString::fromLatin1(basisWords);
  q.append(" ORDER BY Name");
  return {q, heading};
}

// ---- Minimum Qunatity tab --------------------------------------------------

db::Query MinQtyQuery(const QString& companyText, const QString& nameContains) {
  return {"SELECT SNO, Code, Name, MinQty FROM Stock WHERE CMP = ? AND Name LIKE ? ESCAPE '!' ORDER BY SNO",
          {comboId(companyText), LikeContaining(nameContains)}};
}

// ---- Category + Location tab -----------------------------------------------

db::Query CategoryQuery() { return {"SELECT CTID, CName FROM Category ORDER BY CTID"}; }

bool CategoryInUse(const QVariant& ctid) { return HasRecords({"SELECT 1 FROM Stock WHERE CtID = ? LIMIT 1", {ctid}}); }

db::Query CategoryLocationQuery(const QString& nameContains) {
  return {"SELECT Code, Name, Cmp, CtID, Location FROM Stock WHERE Name LIKE ? ESCAPE '!' ORDER BY Name",
          {LikeContaining(nameContains)}};
}

// ---- Return Types tab ------------------------------------------------------

db::Query ReturnTypesQuery() { return {"SELECT TypID, TypeName FROM ReturnType ORDER BY TypID"}; }

qint64 NextReturnTypeId() { return NewID("ReturnType", "TypID"); }

// One call serves both cases: a new TypID is inserted, a stored one is renamed. The conflict
// clause needs a unique key on TypID.
void SaveReturnType(qint64 typId, const QString& name) {
  db::exec({"INSERT INTO ReturnType (TypID, TypeName) VALUES (?, ?) ON CONFLICT (TypID) DO UPDATE SET "
            "TypeName = excluded.TypeName",
            {typId, name.trimmed()}});
}

bool ReturnTypeInUse(qint64 typId) { return HasRecords({"SELECT 1 FROM PRetM WHERE TypID = ? LIMIT 1", {typId}}); }

// Unlike DeleteItem this makes no check of its own, so ReturnTypeInUse must be asked beforehand.
void DeleteReturnType(qint64 typId) { db::exec({"DELETE FROM ReturnType WHERE TypID = ?", {typId}}); }

}  // namespace stocklists
