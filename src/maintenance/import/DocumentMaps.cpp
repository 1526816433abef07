// Field maps of the documents: the old invoices, the returns recorded on
// their lines, the purchase and purchase-return lines. Headers are written
// first; the number the target gives each header is kept with its RNDT for
// the lines of its old document.
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "maintenance/import/FieldMaps.h"
#include "maintenance/import/ImportPrep.h"
#include "maintenance/import/Staging.h"
#include "platform/db/dialect.h"

namespace import {

namespace {

QVariant Key(const OldRow& r) { return r.key; }
QVariant Number(const OldRow& r) { return r.number; }
QVariant CurrentUser(const OldRow&) { return App().CurUID; }

// A line's worth at its trade price less its discount, and what it earned
// over its cost.
double lineNet(const OldRow& r, const char* qty) {
  return r.num(qty) * r.num("TradePrice") * (1 - r.num("Disc") / 100);
}
QVariant Net(const OldRow& r) { return lineNet(r, "Qty"); }
QVariant profit(const OldRow& r) { return lineNet(r, "Qty") - r.num("Qty") * r.num("Per"); }
QVariant ReturnNet(const OldRow& r) { return lineNet(r, "Ret"); }
QVariant ReturnProfit(const OldRow& r) { return lineNet(r, "Ret") - r.num("Ret") * r.num("Per"); }
// The target item's trade price (0 for an item it lacks).
QVariant ItemTP(const OldRow& r) { return GetValue("Stock", "TP", {"Code = ?", {AsTarget("Stock", "Code", r["Itemcode"])}}); }

const Field kInvM[] = {
    By("RNDT", Key),        From("Dat", "Dat"),       From("SMID", "SID"),    From("CID", "Accno"),
    From("Txt", "Name"),    From("InvTime", "InvTime"), Fixed("Total", 0),    Fixed("AdvT", 0),
    Fixed("FLRtyp", 0),     Fixed("flrRatio", 0),     Fixed("AdvTax", 0),     By("UID", CurrentUser),
    Fixed("RefNO", 0),      Fixed("SRID", 0),
};

const Field kInvoice[] = {
    From("SNO", "nbr"),       By("Invno", Number),    From("RNDT", "RNDT"),      From("code", "Itemcode"),
    From("Name", "ItemName"), From("Batch", "Batch"), From("STP", "TradePrice"), From("Qty", "Qty"),
    From("Bon", "Bonus"),     From("Disc", "Disc"),   From("Stax", "Stax"),      From("Cost", "Per"),
    By("Net", Net),           By("profit", profit),   From("TP", "TradePrice"),
};

// The target's InvR has no RGN nor Area: those two old values are not kept.
const Field kInvR[] = {
    By("RNDT", Key),       From("Dat", "Dat"),   From("SMID", "SID"),  From("CID", "AccNo"),
    By("UID", CurrentUser), Fixed("SRID", 0),    Fixed("AdvT", 0),     Fixed("FLRtyp", 0),
    Fixed("flrRatio", 0),  Fixed("AdvTax", 0),   Fixed("RefNO", 0),
};

const Field kInvoiceR[] = {
    From("SNO", "nbr"),        By("Invno", Number),   By("RNDT", Key),       From("code", "Itemcode"),
    From("Name", "ItemName"),  From("STP", "TradePrice"), From("Qty", "Ret"), From("Bon", "BonRet"),
    From("Disc", "Disc"),      From("Stax", "Stax"),  From("Cost", "Per"),   By("Net", ReturnNet),
    By("profit", ReturnProfit), By("TP", ItemTP),
};

const Field kPurchM[] = {
    By("RNDT", Key),       From("Dat", "Dat"),      From("SID", "Party"),  By("UID", CurrentUser),
    Fixed("RefNO", 0),     Fixed("Buillty", 0),     Fixed("Transport", "..."), Fixed("AdvT", 0),
    Fixed("FLRtyp", 0),    Fixed("flrRatio", 0),    Fixed("AdvTax", 0),
};

const Field kPurchase[] = {
    From("SNO", "SNO"),       By("Crd", Number),      By("RNDT", Key),       From("code", "Itemcode"),
    From("Name", "ItemName"), From("Batch", "Batch"), From("TP", "TP"),      From("STP", "STP"),
    From("Qty", "Stock"),     From("Bon", "Bonus"),   From("Disc", "Disc"),  From("Stax", "Stax"),
    From("Cost", "Per"),      From("Net", "Total"),   From("Pqty", "FST"),   From("Pcost", "FCST"),
};

const Field kPRetM[] = {
    By("RNDT", Key),      From("Dat", "Dat"),   From("SID", "Party"),  By("UID", CurrentUser),
    Fixed("TypID", 0),    Fixed("RefNO", 0),    Fixed("AdvT", 0),      Fixed("FLRtyp", 0),
    Fixed("flrRatio", 0), Fixed("AdvTax", 0),
};

const Field kPReturn[] = {
    From("SNO", "SNO"),       By("Crd", Number),      By("RNDT", Key),       From("code", "Itemcode"),
    From("Name", "ItemName"), From("Batch", "Batch"), From("TP", "TP"),      From("STP", "STP"),
    From("Qty", "Stock"),     From("Bon", "Bonus"),   From("Disc", "Disc"),  From("Stax", "Stax"),
    From("Cost", "Per"),      From("Net", "Total"),   Fixed("Pqty", 0),      Fixed("Pcost", 0),
    From("Retail", "TP"),     Fixed("Cdisc", 0),
};

// The headers made so far: number and key by what the lines find them by.
struct Made {
  QVariant number;
  QString key;
};
using Headers = QHash<QString, Made>;

// The header map of a document kind: its fields, where its key must be free,
// and the old column that names the document on its lines.
struct DocumentSide {
  const char* header;
  const char* returning;  // the header's number, then its key
  const char* firstKeyTable;
  const char* secondKeyTable;
  std::span<const Field> headerFields;
};

// Writes one header per old row, each under a key of its own drawn as
// GenRNDT draws it; `drawn` hears of each key with its old row. The headers
// go in by batches; gives the number the target gave each, by its key.
QHash<QString, QVariant> writeHeaders(StepContext& ctx, const QString& select, const DocumentSide& side,
                                      const std::function<QString(const OldRow&)>& suffix,
                                      const std::function<void(const OldRow&)>& drawn) {
  TargetInsert insert(side.header, side.headerFields, side.returning);
  QHash<QString, QVariant> numbers;
  insert.returned = [&](const QSqlQuery& q) { numbers.insert(q.value(1).toString(), q.value(0)); };
  KeyPool keys(side.firstKeyTable, side.secondKeyTable);
  if (!QueueRows(ctx, select, insert, {}, [&](OldRow& row) {
        row.key = keys.draw(20);
        if (suffix) {
          row.key += suffix(row);
          keys.take(row.key);
        }
        drawn(row);
      }))
    ctx.start(0);
  insert.flush();
  return numbers;
}

QString numberText(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// The lines of one document kind, each given the header kept for its old
// number.
void writeLines(StepContext& ctx, const QString& select, const char* table, std::span<const Field> fields,
                const Headers& headers, const char* oldNumber) {
  TargetInsert insert(table, fields);
  CopyRows(ctx, select, insert, {}, [&](OldRow& r) {
    const Made m = headers.value(numberText(r[oldNumber]), {0, QString()});
    r.number = m.number;
    r.key = m.key;
  });
}

// The header made for each old number: the number the target gave it, by
// its key.
Headers madeFor(const QHash<QString, QString>& keyByNumber, const QHash<QString, QVariant>& numbers) {
  Headers made;
  for (auto it = keyByNumber.begin(); it != keyByNumber.end(); ++it)
    made.insert(it.key(), {numbers.value(it.value(), 0), it.value()});
  return made;
}

// Purchases and purchase returns: headers from the distinct (Dat, Party,
// Name, Nbr) of the old lines, the last header of an old number kept for
// its lines.
void copyPurchaseLines(StepContext& ctx, const char* oldTable, const DocumentSide& side, const char* lines,
                       std::span<const Field> lineFields) {
  const QString heads = QString("SELECT DISTINCT Dat, Party, Name, Nbr FROM %1 ORDER BY Nbr, Dat").arg(oldTable);
  QHash<QString, QString> keyByNumber;
  const auto numbers =
      writeHeaders(ctx, heads, side, {}, [&](const OldRow& r) { keyByNumber[numberText(r["Nbr"])] = r.key; });
  writeLines(ctx, QString("SELECT * FROM %1 ORDER BY NBR, rowid").arg(oldTable), lines, lineFields,
             madeFor(keyByNumber, numbers), "Nbr");
}

}  // namespace

void TransInv(StepContext& ctx) {
  db::dialect::emptyAndRestart("InvM");
  Staging& old = ctx.old();
  AddOldLinkColumns(old);
  old.exec("DELETE FROM Invoice WHERE InvNo NOT IN (SELECT Invno FROM InvPar WHERE Invno IS NOT NULL)");
  old.tryExec("CREATE INDEX IF NOT EXISTS ix_import_invoice ON Invoice (Invno)");
  // Each old number's key, the last header's where a number repeats, given
  // to the old lines in one statement once all are drawn.
  old.exec("DROP TABLE IF EXISTS temp.ImportInvoiceKey");
  old.exec("CREATE TEMP TABLE ImportInvoiceKey (Invno PRIMARY KEY, RNDT TEXT)");
  QSqlQuery keep(old.db());
  if (!keep.prepare("INSERT OR REPLACE INTO temp.ImportInvoiceKey (Invno, RNDT) VALUES (?, ?)"))
    throw db::Error(keep.lastError().text());

  // Each header's key ends in its old number; the old lines take it, and so
  // do the ledger rows of that invoice's customer that name the number.
  const DocumentSide side{"InvM", "InvNo, RNDT", "CustAcc", "InvM", kInvM};
  QSqlQuery ledger = db::prepare({"UPDATE CustAcc SET RNDT = ? WHERE CID = ? AND RefNo = ?"});
  const auto numbers = writeHeaders(
      ctx, "SELECT * FROM InvPar WHERE Invno > 0 ORDER BY Invno", side,
      [](const OldRow& r) { return numberText(r["Invno"]); },
      [&](const OldRow& r) {
        const QVariant invno = r["Invno"];
        old.insertRow(keep, {invno, r.key});
        db::execPrepared(ledger, {r.key, r["Accno"], invno});
      });
  old.exec("UPDATE Invoice SET RNDT = k.RNDT FROM temp.ImportInvoiceKey k WHERE Invoice.Invno = k.Invno");
  old.exec("DROP TABLE temp.ImportInvoiceKey");

  TargetInsert insert("Invoice", kInvoice);
  CopyRows(ctx, "SELECT * FROM Invoice WHERE Invno > 0 ORDER BY Invno, rowid", insert, {},
           [&](OldRow& r) { r.number = numbers.value(r["RNDT"].toString(), 0); });
}

void TransInvRet(StepContext& ctx) {
  const QString heads =
      "SELECT p.InvNo AS InvNo, p.AccNo AS AccNo, p.Dat AS Dat, p.Name AS Name, p.Terr AS Terr, p.SID AS SID "
      "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
      "GROUP BY p.InvNo, p.AccNo, p.Dat, p.Name, p.Terr, p.SID HAVING SUM(i.Ret) > 0 ORDER BY p.Dat, p.InvNo";
  if (OldCount(ctx.old(), heads) == 0) return;
  QHash<QString, QString> keyByInvoice;
  const DocumentSide side{"InvR", "InvNo, RNDT", "CustAcc", "InvR", kInvR};
  const auto numbers =
      writeHeaders(ctx, heads, side, {}, [&](const OldRow& r) { keyByInvoice[numberText(r["InvNo"])] = r.key; });
  writeLines(ctx, "SELECT * FROM Invoice WHERE Ret > 0 ORDER BY Invno, rowid", "InvoiceR", kInvoiceR,
             madeFor(keyByInvoice, numbers), "Invno");
}

void TransPurch(StepContext& ctx) {
  copyPurchaseLines(ctx, "STCard", {"PurchM", "CRD, RNDT", "SuppAcc", "PurchM", kPurchM}, "Purchase", kPurchase);
}

void TransPurchRet(StepContext& ctx) {
  if (RecCount("ReturnType", {"TypID = 0"}) == 0)
    db::exec({"INSERT INTO ReturnType (TypID, TypeName) VALUES (0, 'General')"});
  copyPurchaseLines(ctx, "StockReturn", {"PRetM", "CRD, RNDT", "SuppAcc", "PurchM", kPRetM}, "PReturn", kPReturn);
}

}  // namespace import
