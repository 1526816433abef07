/*
 * Repairs stored data and brings an old database up to the layout the program expects. The list
 * queries only build the text for finding headers that disagree with their lines. The renumbering
 * and total commands share one pattern: inside a transaction they read all rows, work out the
 * right values in memory and write back just the rows that differ, so a second run finds nothing
 * to write. DataUpdateAll works differently: its statements are mostly tried one by one, so a
 * refused one does not stop the rest, and order matters, as columns must exist before they are
 * filled and lost invoice lines must be back before lines are counted.
 */
#include "core/DataTools.h"

#include <QSet>
#include <cmath>
#include <map>
#include <set>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/GeneralRows.h"
#include "core/Ledger.h"
#include "core/Rounding.h"
#include "core/SchemaSteps.h"
#include "core/StockProcs.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

using namespace schemasteps;

namespace {
namespace d = db::dialect;

// Each list query calls this before it returns, so both aliases are registered by the time its
// result is read.
void registerListNames() { db::registerNames({"Records", "InvoiceCNT"}); }

QList<qint64> ids(const Query& q) {
  QList<qint64> out;
  QSqlQuery r = db::exec(q);
  while (r.next()) out << r.value(0).toLongLong();
  return out;
}

// An item's serials as stored and as they should be.
struct Renumber {
  QString code;
  // Kept as QVariant so that a Null stays distinct from a stored 0.
  QVariant oldSno, oldCmpSno;
  qint64 sno = 0, cmpSno = 0;
};
}  // namespace

// The LEFT JOIN keeps a card that has no line, with Purchase.CRD Null. COUNT of that column skips
// Nulls and gives 0, where COUNT(*) would give 1 and the card would be missed.
Query CardsWithoutLinesSql() {
  registerListNames();
  return Query(
      "SELECT PurchM.CRD, PurchM.Dat, COUNT(Purchase.CRD) AS Records FROM PurchM "
      "LEFT JOIN Purchase ON Purchase.CRD = PurchM.CRD GROUP BY PurchM.CRD, PurchM.Dat "
      "HAVING COUNT(Purchase.CRD) = 0 ORDER BY PurchM.CRD DESC");
}

// Counts as CardsWithoutLinesSql does: an invoice with two lines counts 2 and is dropped by
// HAVING, one without lines counts 0 and is listed.
Query InvoicesWithoutLinesSql() {
  registerListNames();
  return Query(
      "SELECT InvM.InvNo AS Invno, InvM.Dat, COUNT(Invoice.Invno) AS Records FROM InvM "
      "LEFT JOIN Invoice ON Invoice.Invno = InvM.InvNo GROUP BY InvM.InvNo, InvM.Dat "
      "HAVING COUNT(Invoice.Invno) = 0 ORDER BY InvM.InvNo DESC");
}

// The INNER JOIN leaves out invoices without lines, whatever their Total; those belong to
// InvoicesWithoutLinesSql. An invoice with Total 5 and four lines is listed with InvoiceCNT 4. A
// Null Total is not listed, since comparing it with a number is never true.
Query ItemCountConflictSql() {
  registerListNames();
  return Query(
      "SELECT InvM.InvNo, InvM.Dat, InvM.Total, COUNT(Invoice.Invno) AS InvoiceCNT FROM InvM "
      "INNER JOIN Invoice ON Invoice.Invno = InvM.InvNo GROUP BY InvM.InvNo, InvM.Dat, InvM.Total "
      "HAVING InvM.Total <> COUNT(Invoice.Invno) ORDER BY InvM.InvNo DESC");
}

// Items of the same name are ordered by Code, so repeated runs give them the same serials.
void SetItemsSerial() {
  db::Transaction tx;
  QSqlQuery r = db::exec(Query("SELECT Code, SNO FROM Stock ORDER BY Name, Code"));
  QList<QPair<QString, qint64>> changes;
  qint64 n = 0;
  while (r.next()) {
    ++n;
    // Stored serials 1, 3, 3 queue one change, the second row to 2. Changes are collected first,
    // so Stock is not written while it is still being read.
    if (r.value(1).isNull() || r.value(1).toLongLong() != n) changes.append({r.value(0).toString(), n});
  }
  QSqlQuery up = db::prepare(Query("UPDATE Stock SET SNO = ? WHERE Code = ?"));
  for (const auto& [code, sno] : changes) db::execPrepared(up, {sno, code});
  tx.commit();
}

// Items whose CMP matches no Company row are not read at all and keep the serials they have.
void SetCompanySerial() {
  db::Transaction tx;
  QSqlQuery r = db::exec(
      Query("SELECT s.Code, s.SNO, s.CmpSNO, s.CMP FROM Stock s INNER JOIN Company c ON c.ID = s.CMP "
            "ORDER BY c.ID, s.Name, s.Code"));
  std::vector<Renumber> rows;
  qint64 n = 0, within = 0;
  QVariant company;
  while (r.next()) {
    // Sorting by company id keeps a company's items together, so comparing with the previous row
    // is enough to find where the next company begins. The first row differs from the invalid
    // starting value. Two items of company 1 and one of company 4 get SNO 1, 2, 3 and CmpSNO 1, 2,
    // 1.
    if (r.value(3) != company) {
      company = r.value(3);
      within = 0;
    }
    rows.push_back({r.value(0).toString(), r.value(1), r.value(2), ++n, ++within});
  }
  QSqlQuery up = db::prepare(Query("UPDATE Stock SET SNO = ?, CmpSNO = ? WHERE Code = ?"));
  for (const Renumber& x : rows) {
    // Both serials are written together, so a row is skipped only when neither is Null and both
    // already match.
    const bool same = !x.oldSno.isNull() && !x.oldCmpSno.isNull() && x.oldSno.toLongLong() == x.sno &&
                      x.oldCmpSno.toLongLong() == x.cmpSno;
    if (!same) db::execPrepared(up, {x.sno, x.cmpSno, x.code});
  }
  tx.commit();
}

// The ledger row's RefNo leads to the invoice lines and the header tax. Where nothing matches, the
// subqueries give Null, which is read as 0, so BillTot becomes 0.
void BillTotalUpdate() {
  db::Transaction tx;
  QSqlQuery r = db::exec(
      Query("SELECT a.CID, a.SNO, a.RefNo, a.BillTot, "
            "(SELECT SUM(i.Net) FROM Invoice i WHERE i.Invno = a.RefNo), "
            "(SELECT m.AdvTax FROM InvM m WHERE m.InvNo = a.RefNo) "
            "FROM CustAcc a WHERE a.LOC = 1"));
  struct Change {
    QVariant cid, sno, refNo;
    double billTot;
  };
  std::vector<Change> changes;
  std::set<qint64> customers;
  while (r.next()) {
    // Both parts are rounded to two places before they are added. Lines of 1240.456 and a tax of
    // 6.2 give 1240.46 + 6.20 = 1246.66, stored as 1247.
    const double lines = RoundHalfAway(r.value(4).toDouble(), 2);
    const double advTax = RoundHalfAway(r.value(5).toDouble(), 2);
    // The sale save stores the grand total (lines and advance tax) in whole
    // units, halves away from zero (money::RoundBillTotal of a sale).
    const double billTot = RoundHalfAway(lines + advTax);
    // The small tolerance keeps a difference in the last binary digits from counting as a change.
    // A Null total always counts as one.
    if (r.value(3).isNull() || std::abs(r.value(3).toDouble() - billTot) > 1e-6) {
      changes.push_back({r.value(0), r.value(1), r.value(2), billTot});
      // A set, so a customer with several changed rows has the balance walked once.
      customers.insert(r.value(0).toLongLong());
    }
  }
  QSqlQuery up = db::prepare(Query("UPDATE CustAcc SET BillTot = ? WHERE CID = ? AND SNO = ? AND RefNo = ? AND LOC = 1"));
  for (const Change& c : changes) db::execPrepared(up, {c.billTot, c.cid, c.sno, c.refNo});
  // The balances come after every BillTot is written and before the commit, so new totals and new
  // balances appear together.
  for (qint64 cid : customers) CustBalance(cid);
  tx.commit();
}

namespace {

// Rows of a ledger without a line number get 1, 2, 3 ... in order of Entry.
void numberLedgerLines(const QString& table, const QString& party) {
  // One transaction per ledger. A failure is swallowed here, so that ledger stays as it was and
  // the upgrade goes on.
  try {
    db::Transaction tx;
    // Table and column names cannot be bound as parameters, so they are put into the text;
    // DataUpdateAll passes literals for both.
    QSqlQuery r = db::exec(Query::trusted(QString("SELECT %1, SNO FROM %2 WHERE EntSNO IS NULL ORDER BY Entry, %1, SNO")
                                              .arg(party, table)));
    QList<QPair<QVariant, QVariant>> rows;
    while (r.next()) rows.append({r.value(0), r.value(1)});
    // The Null test is repeated so that a number once given stays: if two rows share party and
    // SNO, the first update numbers both and the second matches neither.
    QSqlQuery up = db::prepare(
        Query::trusted(QString("UPDATE %1 SET EntSNO = ? WHERE %2 = ? AND SNO = ? AND EntSNO IS NULL").arg(table, party)));
    qint64 n = 0;
    for (const auto& [id, sno] : rows) db::execPrepared(up, {++n, id, sno});
    tx.commit();
  } catch (const db::Error&) {
  }
}

// The order is table, row 0, column, default 0 and key last, because a foreign key is refused
// while items refer to a generic name that does not exist.
void genericNames() {
  createTable("GenericNames");
  // RecCount gives 0 for a failed count as well as for an empty table; Try then absorbs a refused
  // insert.
  if (RecCount("GenericNames") == 0) Try(Query("INSERT INTO GenericNames (GID, GName) VALUES (0, 'General')"));
  addColumn("Stock", "GID");
  fillEmpty("Stock", "GID", "0", false);
  // Databases that still carry the item's generic name as text.
  bool hasName = false;
  // If the probe fails, hasName stays false and the transfer from text is skipped.
  try {
    hasName = ColumnExists("Stock", "GName");
  } catch (const db::Error&) {
  }
  if (hasName) {
    try {
      // Items whose GName is 'A' or Null add no generic name of their own. The names are read to
      // the end before the first insert.
      QSqlQuery r = db::exec(Query("SELECT DISTINCT GName FROM Stock WHERE GName <> 'A' ORDER BY GName"));
      QStringList names;
      while (r.next()) names << r.value(0).toString();
      qint64 n = 0;
      for (const QString& name : names) {
        // Counts names already present too, so the number is the place in the sorted list: if the
        // first name exists, the second still gets 2.
        ++n;
        if (RecCount("GenericNames", {"GName = ?", {name}}) == 0)
          Try(Query("INSERT INTO GenericNames (GID, GName) VALUES (?, ?)", {n, name}));
      }
    } catch (const db::Error&) {
    }
    // MIN settles on one GID should a name be stored twice. The EXISTS test leaves unmatched items
    // their GID instead of setting it to Null.
    Try(Query("UPDATE Stock SET GID = (SELECT MIN(g.GID) FROM GenericNames g WHERE g.GName = Stock.GName) "
              "WHERE EXISTS (SELECT 1 FROM GenericNames g WHERE g.GName = Stock.GName)"));
  }
  addKey("FK_Stock_GenericNames");
}

// A failure is dropped so that the restoring of invoice lines after it still runs.
void rowZeroRecords() {
  try {
    EnsureGeneralRows({GeneralRow::Salesman, GeneralRow::SRep, GeneralRow::Region, GeneralRow::Area});
  } catch (const db::Error&) {
  }
}

// Lines of an invoice that has no line left but whose header and saved copy
// remain come back from the copy; the items' quantities are recomputed. An
// invoice whose header is gone (a closed period) stays gone.
void repostLostInvoiceLines() {
  // Shared by the SELECT and the INSERT so that both work on the same lines. The SELECT must come
  // first: once the lines are inserted, nothing counts as lost.
  const char* lost =
      " FROM InvTempSave t WHERE NOT EXISTS (SELECT 1 FROM Invoice i WHERE i.Invno = t.InvNo) "
      "AND EXISTS (SELECT 1 FROM InvM m WHERE m.InvNo = t.InvNo)";
  // A Null or blank batch becomes '0'. The same expression feeds the insert and the batch list, so
  // the quantities recomputed are those of the batches actually written.
  const QString batch = "CASE WHEN t.Batch IS NULL OR t.Batch = '' THEN '0' ELSE t.Batch END";
  try {
    db::Transaction tx;
    QSqlQuery r = db::exec(Query::trusted("SELECT DISTINCT t.Code, " + batch + QString::fromLatin1(lost)));
    // Each item with its distinct batches, so UpdateQty runs once per item and UpdateBatchQty once
    // per batch of it.
    std::map<QString, QSet<QString>> items;
    while (r.next()) items[r.value(0).toString()].insert(r.value(1).toString());
    if (items.empty()) return;
    db::exec(Query::trusted(
        "INSERT INTO Invoice (SNO, RNDT, Code, Name, Batch, STP, Qty, Bon, Stax, Disc, Net, Invno, Cost, TP, Profit) "
        "SELECT t.SNO, t.RNDT, t.Code, t.Name, " + batch +
        ", COALESCE(t.STP, 0), COALESCE(t.Qty, 0), COALESCE(t.Bon, 0), COALESCE(t.Stax, 0), COALESCE(t.Disc, 0), "
        "t.Net, t.InvNo, COALESCE(t.Cost, 0), COALESCE(t.TP, 0), COALESCE(t.Profit, 0)" + QString::fromLatin1(lost)));
    for (const auto& [code, batches] : items) {
      UpdateQty(code);
      for (const QString& b : batches) UpdateBatchQty(code, b);
    }
    tx.commit();
  } catch (const db::Error&) {
  }
}

}  // namespace

void DataUpdateAll() {
  // 1, 2: salesman address; generic names
  addColumn("Salesman", "Address");
  // The fill value is an SQL expression: a text constant carries its own quotes, while TP or
  // SUBSTR(Name, 1, 3) further down is worked out from the row.
  fillEmpty("Salesman", "Address", "'...'");
  genericNames();
  // 3: columns of the oldest layout
  for (const char* t : {"Stock", "COM", "CustAcc", "InvDM", "InvM", "InvR", "PRetM", "PReturn", "PurchM", "SuppAcc"})
    for (const char* c : {"DCurr", "ActC", "DCVal", "D", "A", "R", "O"}) Try(d::dropColumn(t, c));
  // 4: area of invoices and sale returns
  for (const char* t : {"InvM", "InvR"}) {
    addColumn(t, "TAr");
    Try(Query::trusted(QString("UPDATE %1 SET TAr = (SELECT c.AID FROM Customer c WHERE c.CID = %1.CID) "
                               "WHERE TAr IS NULL")
                           .arg(t)));
  }
  // 5, 6: RT; returned amounts and voucher line numbers
  createTable("RT");
  for (const char* t : {"CustAcc", "SuppAcc"}) {
    addColumn(t, "Ret");
    fillEmpty(t, "Ret", "0", false);
    addColumn(t, "EntSNO");
  }
  // Needs EntSNO, added in the loop above, since the rows are picked by its being Null.
  numberLedgerLines("CustAcc", "CID");
  numberLedgerLines("SuppAcc", "SID");
  // 7, 8, 9
  addColumns("Info", {"Picture", "FileLength"});
  addColumn("TempAcc", "CompN");
  createTable("CThemes");
  Try(d::dropColumn("TempSupp", "Rndt"));
  addColumn("TempAcc", "Loc");
  addColumn("TempSupp", "Loc");
  createTable("SaleSummary");
  addColumns("SaleSummary", {"Address", "BillTot"});
  // 10, 11: invoice display name and line count
  addColumn("InvM", "Txt");
  // Without the EXISTS test an invoice whose customer is gone would get Null in place of its empty
  // Txt.
  Try(Query("UPDATE InvM SET Txt = (SELECT c.Name FROM Customer c WHERE c.CID = InvM.CID) "
            "WHERE (Txt IS NULL OR Txt = '') AND EXISTS (SELECT 1 FROM Customer c WHERE c.CID = InvM.CID)"));
  addColumn("PurchM", "Transport");
  // 12, 13
  addColumns("General", {"D1", "E1", "F1", "G1"});
  createTable("ExpHead");
  addColumn("Customer", "SMS");
  fillEmpty("Customer", "SMS", "0", false);
  addColumn("UsrRight", "SV");
  fillEmpty("UsrRight", "SV", "Edt", false);
  // 14 to 17: item, purchase and line columns
  addColumn("Stock", "Location");
  fillEmpty("Stock", "Location", "'Not Specified'");
  addColumns("TempPurch", {"CDisc", "Retail"});
  addColumns("Purchase", {"CDisc", "Retail"});
  fillEmpty("Purchase", "Retail", "TP", false);
  fillEmpty("Purchase", "CDisc", "0", false);
  addColumn("TempInv", "URT");
  addColumns("Stock", {"Disc1", "Disc2"});
  fillEmpty("Stock", "Disc1", "0", false);
  fillEmpty("Stock", "Disc2", "0", false);
  addColumn("TempSR", "Pack");
  addColumn("General", "CompN");
  addColumn("Stock", "Packing");
  fillEmpty("Stock", "Packing", d::toText("Pack"));
  addColumn("Company", "SHTName");
  fillEmpty("Company", "SHTName", "SUBSTR(Name, 1, 3)");
  fillEmpty("Stock", "GRP", "'A'");
  addColumn("Stock", "Pack");
  addColumn("TempInv", "Pack");
  for (const char* t : {"Stock", "Invoice", "InvoiceR"}) {
    addColumn(t, "Pack");
    Try(Query::trusted(QString("UPDATE %1 SET Pack = 1 WHERE Pack IS NULL OR Pack = 0").arg(t)));
  }
  for (const char* c : {"Categ", "IsShort", "isNA", "CtID", "CmpSNO"}) {
    addColumn("Stock", c);
    fillEmpty("Stock", c, "0", false);
  }
  fillEmpty("Stock", "Batch", "' '");
  // 18: who and where of ledger rows
  for (const char* t : {"CustAcc", "SuppAcc"}) {
    addColumn(t, "CompN");
    // The computer and user running the upgrade are entered, because these rows do not say who
    // made them.
    Try(Query::trusted(QString("UPDATE %1 SET CompN = ? WHERE CompN IS NULL OR CompN = ''").arg(t),
                       {App().LocalPCName}));
    Try(Query::trusted(QString("UPDATE %1 SET UID = ? WHERE UID IS NULL").arg(t), {App().CurUID}));
  }
  addColumn("TempSR", "Batch");
  // 19, 20
  rowZeroRecords();
  repostLostInvoiceLines();
  // line counts after the lost lines are back
  Try(Query("UPDATE InvM SET Total = (SELECT COUNT(*) FROM Invoice i WHERE i.Invno = InvM.InvNo) "
            "WHERE Total = 0 AND EXISTS (SELECT 1 FROM Invoice i WHERE i.Invno = InvM.InvNo)"));
}
