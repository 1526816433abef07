/*
 * Readies both sides of an import before rows are copied. On the staging side it adds columns,
 * redirects or drops references to missing records, renames repeated item codes, and counts or
 * deletes lines of unknown items. On the target side CalTask empties the tables but keeps the
 * records numbered 0, then AddDefaultRows puts back those that are absent. Repairs use tryExec and
 * carry on past a failure, while the checks and deletions use exec and let an error end the run.
 */
#include "maintenance/import/ImportPrep.h"

#include <QSqlQuery>

#include "core/DataHelpers.h"
#include "maintenance/import/Staging.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace import {

namespace {

// An old code as the old engine compared it.
QString comparable(const QVariant& code) { return code.isNull() ? QString() : code.toString().toUpper(); }

// Null equals nothing, not even another Null, so stock rows without a code are never taken as
// repeats.
bool sameCode(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return false;
  return a.toString().trimmed().toUpper() == b.toString().trimmed().toUpper();
}

// CountMissingCodes and DelMissing share this list, so the lines that are counted are the ones
// that would be deleted.
constexpr const char* kLineTables[] = {"STCard", "Invoice", "StockReturn"};
// Appended straight after a column name, hence the leading space. Null codes are kept out of the
// inner list because NOT IN against a list holding a Null is never true, and no unknown item would
// be found.
const QString kKnownCode = " NOT IN (SELECT ItemCode FROM STOCK WHERE ItemCode IS NOT NULL)";

void tryTarget(const Query& q) { db::tryExecIsolated(q); }

}  // namespace

void AddOldUnitColumn(Staging& old) {
  // Adding a column that already exists fails and is passed over; the update then fills only the
  // rows without a unit, so units already there are kept.
  old.tryExec("ALTER TABLE stock ADD COLUMN UNT INTEGER");
  old.tryExec("UPDATE stock SET UNT = 1 WHERE UNT IS NULL");
}

void AddOldLinkColumns(Staging& old) {
  old.tryExec("ALTER TABLE Invoice ADD COLUMN RNDT TEXT COLLATE NOCASE");
  old.tryExec("ALTER TABLE Stcard ADD COLUMN ACCNo INTEGER");
  // The cast takes the leading number of the text: "12" gives 12, and text that starts with no
  // number gives 0.
  old.tryExec("UPDATE Stcard SET ACCNo = CAST(Party AS INTEGER)");
}

void RemoveDuplicates(Staging& old) {
  const QString customers = " NOT IN (SELECT AccNo FROM Customer WHERE Name IS NOT NULL AND AccNo IS NOT NULL)";
  const QString suppliers = " NOT IN (SELECT AccNo FROM TOPAY WHERE Name IS NOT NULL AND AccNo IS NOT NULL)";
  old.tryExec("UPDATE AccDet SET AccNo = 1 WHERE AccNo" + customers);
  old.tryExec("UPDATE InvPar SET AccNo = 1 WHERE AccNo" + customers);
  // Must come before the next statement, which needs the ACCNo column added and filled from Party.
  AddOldLinkColumns(old);
  old.tryExec("UPDATE STCard SET ACCNo = 0 WHERE ACCNo" + suppliers);
  old.tryExec("UPDATE PartyDet SET AccNo = 0 WHERE AccNo" + suppliers);
  // Here a customer needs only a number to count as known, while the ledger and invoice updates
  // above also ask for a name.
  old.tryExec("DELETE FROM SaleTrack WHERE AccNo NOT IN (SELECT AccNo FROM Customer WHERE AccNo IS NOT NULL)");
  old.tryExec("DELETE FROM SaleTrack WHERE ItemCode" + kKnownCode);

  // Repeated codes: the first of a run keeps its code, each later one gets
  // the first letter of its name. Rows of equal codes come in file order.
  try {
    QSqlQuery q = old.exec("SELECT rowid, itemcode, ItemName FROM stock ORDER BY itemcode, rowid");
    // The new codes are collected first and written after the query is finished, so the updates
    // cannot disturb the rows still being read.
    std::vector<std::pair<qint64, QString>> renamed;
    QVariant previous;  // Null matches no code
    while (q.next()) {
      const QVariant code = q.value(1);
      if (sameCode(code, previous))
        renamed.emplace_back(q.value(0).toLongLong(), code.toString() + q.value(2).toString().trimmed().left(1));
      // Keeps the code as read, not the renamed one, so a third repeat is still compared with the
      // original. For A1 Bolt, A1 Nut and A1 Washer the codes become A1, A1N and A1W. A second
      // later name starting with N would give A1N again, and FindDuplicates then reports it.
      previous = code.isNull() ? QVariant() : QVariant(comparable(code));
    }
    q.finish();
    for (const auto& [row, code] : renamed) old.tryExec("UPDATE stock SET itemcode = ? WHERE rowid = ?", {code, row});
  } catch (const db::Error&) {
    // an old file without stock: nothing to repair
  }
}

// Run after RemoveDuplicates, it finds what the renaming left repeated. Each row of a repeated
// code is listed, the first one included. Customers are counted the same way: three rows sharing
// one account number add 3, not 1.
Duplicates FindDuplicates(Staging& old) {
  Duplicates d;
  const QString key = "UPPER(RTRIM(ItemCode))";
  QSqlQuery q = old.exec("SELECT ItemCode, ItemName FROM STOCK WHERE " + key + " IN (SELECT " + key +
                         " FROM STOCK WHERE ItemCode IS NOT NULL GROUP BY " + key +
                         " HAVING COUNT(*) > 1) ORDER BY ItemCode, rowid");
  while (q.next()) d.items.push_back({q.value(0).toString(), q.value(1).toString()});
  if (old.hasTable("Customer"))
    d.customers = old.value("SELECT COUNT(*) FROM Customer WHERE AccNo IN (SELECT AccNo FROM Customer "
                            "WHERE AccNo IS NOT NULL GROUP BY AccNo HAVING COUNT(*) > 1)")
                      .toLongLong();
  return d;
}

// Pairs are distinct within one table only, so the same unknown item in both STCard and Invoice
// counts twice.
qint64 CountMissingCodes(Staging& old) {
  qint64 n = 0;
  // A line table the file does not have has no lines of unknown items; the
  // copying steps pass it over too.
  for (const char* t : kLineTables)
    if (old.hasTable(t))
      n += old.value(QString("SELECT COUNT(*) FROM (SELECT DISTINCT ItemCode, ItemName FROM %1 WHERE ItemCode")
                             .arg(t) +
                     kKnownCode + ")")
               .toLongLong();
  return n;
}

void DelMissing(Staging& old) {
  // Uses exec, not tryExec, so a failed deletion throws instead of leaving lines of unknown items
  // to be copied.
  for (const char* t : kLineTables)
    if (old.hasTable(t)) old.exec(QString("DELETE FROM %1 WHERE ItemCode").arg(t) + kKnownCode);
}

void CalTask(Staging& old) {
  // The numbered headers: emptied with their numbering restarted at 1.
  for (const char* t : {"InvM", "PurchM", "InvR", "PRetM", "InvDM"}) db::dialect::emptyAndRestart(t);
  for (const char* t : {"TransIn", "TransOut", "Invoice", "Purchase", "InvoiceR", "PReturn", "InvoiceDM",
                        "CashTransaction", "Cash", "General", "MonthSalary", "MonthCrt", "AutoSaveCO", "AutoSaveDM",
                        "AutoSaveSO"})
    db::exec(Query::trusted(QString("DELETE FROM ") + t));
  db::dialect::emptyAndRestart("COM");
  // Here and in the masters below, record 0 survives the emptying. Company 0 is likewise kept when
  // present, but AddDefaultRows does not create it.
  db::exec({"DELETE FROM Area WHERE AID <> 0"});
  db::exec({"DELETE FROM Regn WHERE RID <> 0"});
  for (const char* t : {"BStat", "Bank", "BatchExpiry", "Exp", "Stock"})
    db::exec(Query::trusted(QString("DELETE FROM ") + t));
  db::exec({"DELETE FROM Company WHERE ID <> 0"});
  db::exec({"DELETE FROM CustAcc"});
  db::exec({"DELETE FROM Customer WHERE CID <> 0"});
  db::exec({"DELETE FROM SuppAcc"});
  db::exec({"DELETE FROM Supplier WHERE SID <> 0"});
  db::exec({"DELETE FROM Salesman WHERE SMID <> 0"});
  db::exec({"DELETE FROM Category WHERE CTID <> 0"});
  db::exec({"DELETE FROM SRep WHERE SRID <> 0"});
  db::exec({"DELETE FROM YearRep"});
  // Comes after the deletions, so the counts inside it see only the records 0 that were kept.
  AddDefaultRows(old);
}

// The order follows the references: the area's row points at region 0 and salesman 0, and the
// customer's row at area 0, so those are inserted first. A record 0 that is already there keeps
// its own name and details.
void AddDefaultRows(Staging& old) {
  if (RecCount("Salesman", {"SMID = 0"}) == 0)
    tryTarget({"INSERT INTO Salesman (SMID, Name, Contact) VALUES (0, 'General', '000')"});
  if (RecCount("SRep", {"SRID = 0"}) == 0)
    tryTarget({"INSERT INTO SRep (SRID, Name, Contact) VALUES (0, 'General', '000')"});
  if (RecCount("Regn", {"RID = 0"}) == 0)
    tryTarget({"INSERT INTO Regn (RID, Name, Details) VALUES (0, 'General', 'General')"});
  if (RecCount("Area", {"AID = 0"}) == 0 && old.RecCountOld("Terr", "SNO=0") == 0)
    tryTarget({"INSERT INTO Area (AID, Name, ShortName, RID, SMID) VALUES (0, 'General', 'GEN', 0, 0)"});
  if (RecCount("Customer", {"CID = 0"}) == 0)
    tryTarget({"INSERT INTO Customer (CID, Name, Address, AID, Typ) VALUES (0, 'Counter Sale', 'General', 0, '0')"});
  AddDefaultSupplier();
  if (RecCount("Category", {"CTID = 0"}) == 0) tryTarget({"INSERT INTO Category (CTID, CName) VALUES (0, 'General')"});
}

void AddDefaultSupplier() {
  // Checked by number alone, so calling this again adds no second record.
  if (RecCount("Supplier", {"SID = 0"}) == 0)
    tryTarget({"INSERT INTO Supplier (SID, Name, Address) VALUES (0, 'General Supplier', 'General')"});
}

}  // namespace import
