// Field maps of the masters and the party ledgers.
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "maintenance/import/FieldMaps.h"
#include "maintenance/import/ImportPrep.h"
#include "maintenance/import/Staging.h"
#include "platform/clock.h"

namespace import {

namespace {

// A full run takes the old figures whatever is ticked; in a masters run the box for that figure
// decides.
bool fullOr(const OldRow& r, bool ticked) { return r.options->fullRun || ticked; }

// ---- items ----

QVariant NamePlace(const OldRow& r) { return r.place; }
// Both in-hand figures hang on the one inHandQty box. Without it a masters run writes 0, not Null.
QVariant InHandQty(const OldRow& r) { return fullOr(r, r.options->inHandQty) ? r["Stock"] : QVariant(0); }
QVariant InHandBonus(const OldRow& r) { return fullOr(r, r.options->inHandQty) ? r["Bonus"] : QVariant(0); }
// In a masters run the stock in hand becomes the opening stock. With Stock 40 and OpStock 25, a
// full run gives OpQty 25, a masters run with the box ticked gives 40, and one without it gives 0.
QVariant OpeningQty(const OldRow& r) {
  if (r.options->fullRun) return r["OpStock"];
  return r.options->inHandQty ? r["Stock"] : QVariant(0);
}
QVariant OpeningBonus(const OldRow& r) {
  if (r.options->fullRun) return r["OPBonus"];
  return r.options->inHandQty ? r["Bonus"] : QVariant(0);
}
// An item keeps its company only when the target has it.
QVariant CMP(const OldRow& r) {
  // The check is against Company as it stands while the items are copied, so the companies must be
  // in place first, or the items fall back to company 0.
  const QVariant cmp = AsTarget("Company", "ID", r["CMP"]);
  return !cmp.isNull() && RecCount("Company", {"ID = ?", {cmp}}) > 0 ? cmp : QVariant(0);
}
QVariant Packing(const OldRow& r) {
  const QVariant pack = r["Pack"];
  return pack.isNull() || pack.toDouble() == 0 ? QVariant(1) : pack;
}

// Each entry names a target column and then its source: an old column (From), a function of the
// row (By) or a constant (Fixed). The old Pack goes to Packing, while the target's own Pack is
// always 1.
const Field kStock[] = {
    By("SNO", NamePlace),       From("Code", "Itemcode"),     From("Name", "ItemName"),
    From("Batch", "Batch"),     From("Cost", "perpr"),        From("TP", "TradePrice"),
    From("Stax", "Stax"),       By("Qty", InHandQty),         By("Bonus", InHandBonus),
    By("OpQty", OpeningQty),    By("OPBonus", OpeningBonus),  From("Disc", "Disc"),
    Fixed("Disc1", 0),          Fixed("Disc2", 0),            From("Retail", "Retail"),
    From("GRP", "Grop"),        By("CMP", CMP),               By("Packing", Packing),
    From("Cdisc", "Cdisc"),     From("STP", "STP"),           Fixed("Pack", 1),
    Fixed("Minqty", 0),         Fixed("UNT", 1),              Fixed("CtID", 0),
    Fixed("Location", "ABC"),   Fixed("isNA", 0),             Fixed("IsShort", 0),
};

// ---- companies, areas, salesmen ----

QVariant leftThree(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toString().left(3)); }
// The short name is the first three characters, so "Karachi" gives "Kar"; a shorter name is kept
// whole and Null stays Null.
QVariant SHTName(const OldRow& r) { return leftThree(r["Name"]); }
// A row with a Null Area still gets a name here, whereas AreaShortName passes the Null on.
QVariant AreaName(const OldRow& r) {
  const QVariant area = r["Area"];
  return area.isNull() ? QVariant("Uknown") : area;
}
QVariant AreaShortName(const OldRow& r) { return leftThree(r["Area"]); }

const Field kCompany[] = {
    From("ID", "SNO"), From("Name", "Name"), Fixed("Address", "Unknown"), Fixed("Contact", 0), By("SHTName", SHTName),
};

const Field kArea[] = {
    From("AID", "SNO"), By("Name", AreaName), By("ShortName", AreaShortName), Fixed("RID", 0), Fixed("SMID", 0),
};

const Field kSalesman[] = {
    From("SMID", "SID"), From("Name", "Name"), From("Address", "Address"), Fixed("Contact", "000"),
};

// ---- customers and their ledger ----

QVariant CustomerBalance(const OldRow& r) {
  // The balance is rounded before it is stored, unlike a supplier's, which is stored as it is and
  // rounded only for the opening row.
  return fullOr(r, r.options->customerBalances) ? QVariant(RoundedToUnits(r.num("Balance"))) : QVariant(0);
}
// Account numbers 1 to 3 are the counter-sale customers.
QVariant Typ(const OldRow& r) { return r.num("AccNo") < 4 ? 0 : 1; }

// CID keeps the old Accno unchanged. copyLedgers depends on this, as it finds a party's old ledger
// rows by ACCNO = CID.
const Field kCustomer[] = {
    From("CID", "Accno"),       From("Name", "Name"),      From("Address", "Address"),
    Fixed("RID", 0),            From("AID", "Terr"),       Fixed("Contact", 0),
    By("Balance", CustomerBalance), By("Typ", Typ),        Fixed("SMS", 0),
    Fixed("LicNo", "00"),       Fixed("LicExp", ".."),     Fixed("CNIC", "00000-0000000-0"),
    Fixed("NTN", "000"),        Fixed("Filer", 0),
};

QVariant Today(const OldRow&) { return Clock::today(); }
// Party, Entry and Key return what copyLedgers has put on the row, so maps that use them only suit
// rows it has prepared.
QVariant Party(const OldRow& r) { return r.party; }
QVariant Entry(const OldRow& r) { return r.entry; }
QVariant Key(const OldRow& r) { return r.key; }
QVariant Station(const OldRow&) { return App().LocalPCName; }
QVariant CurrentUser(const OldRow&) { return App().CurUID; }
// The opening amount of a party, from the target's party row.
QVariant OpeningAmount(const OldRow& r) { return RoundedToUnits(r.num("Balance")); }
// The serial is counted within one party. Each party gets at most one opening row, so rows of
// other parties not yet written cannot change it.
QVariant CustomerSerial(const OldRow& r) { return NewIDWhere("CustAcc", "SNO", {"CID = ?", {r.party}}); }
QVariant SupplierSerial(const OldRow& r) { return NewIDWhere("SuppAcc", "SNO", {"SID = ?", {r.party}}); }

// The opening amount of a customer stands in Credit, that of a supplier in Debit; Balance repeats
// it in both. LOC is -1 here but 0 in the copied rows.
const Field kCustomerOpening[] = {
    By("SNO", CustomerSerial),   By("Dat", Today),        Fixed("RefNo", 1),
    By("CID", Party),            Fixed("Details", "Opening Balance"), Fixed("BillTot", 0),
    By("Credit", OpeningAmount), Fixed("Debit", 0),       By("Balance", OpeningAmount),
    Fixed("UID", 1),             By("Entry", Entry),      Fixed("SMID", 0),
    Fixed("LOC", -1),            By("RNDT", Key),         By("CompN", Station),
};

// Balance starts as the old running balance and is worked out anew by the walk that ends
// copyLedgers.
const Field kCustomerLedger[] = {
    From("SNO", "nbr"),        From("Dat", "Dat"),        From("RefNo", "Invno"),
    By("CID", Party),          From("Details", "Detail"), From("BillTot", "Curramt"),
    From("Credit", "Credit"),  From("Debit", "debit"),    From("Balance", "Bal"),
    By("UID", CurrentUser),    By("Entry", Entry),        Fixed("SMID", 0),
    Fixed("LOC", 0),           By("RNDT", Key),           By("CompN", Station),
};

// ---- suppliers and their ledger ----

QVariant SupplierBalance(const OldRow& r) {
  return fullOr(r, r.options->supplierBalances) ? r["AMT"] : QVariant(0);
}

const Field kSupplier[] = {
    From("SID", "Accno"), From("Name", "Name"), Fixed("Address", "ABC"), Fixed("Contact", 0),
    By("Balance", SupplierBalance),
};

const Field kSupplierOpening[] = {
    By("SNO", SupplierSerial),   By("Dat", Today),        Fixed("RefNo", 1),
    By("SID", Party),            Fixed("Details", "Opening Balance"), Fixed("BillTot", 0),
    Fixed("Credit", 0),          By("Debit", OpeningAmount), By("Balance", OpeningAmount),
    Fixed("UID", 1),             By("Entry", Entry),      Fixed("Loc", 0),
    By("RNDT", Key),             By("CompN", Station),    Fixed("EntSNO", 1),
    Fixed("Ret", 0),
};

// The old nbr serves as both serial and reference number here, where a customer's row takes its
// reference from Invno.
const Field kSupplierLedger[] = {
    From("SNO", "nbr"),        From("Dat", "Dat"),        From("RefNo", "nbr"),
    By("SID", Party),          From("Details", "Detail"), From("BillTot", "Curramt"),
    From("Credit", "Credit"),  From("Debit", "debit"),    From("Balance", "Bal"),
    By("UID", CurrentUser),    By("Entry", Entry),        Fixed("LOC", 0),
    By("RNDT", Key),           By("CompN", Station),
};

// What differs between the two ledgers.
struct LedgerSide {
  // Chooses the table the posting number is drawn from and the walk that closes the step.
  bool customer;
  const char* label;
  const char* partySelect;     // the target's parties, in order, with Balance
  const char* ledger;          // target ledger table
  const char* secondKeyTable;  // where a drawn RNDT must be free too
  const char* oldLedger;
  // Counts in a masters run only; a full run copies the ledger regardless.
  bool balanceTicked;
  // The opening map serves the masters run and reads the target's party row; the copy map serves
  // the full run and reads the old ledger row.
  std::span<const Field> opening, copy;
};

// Each party's ledger: in the full run its old rows in number order, in the
// masters run with the box ticked one opening row for every balance that
// is not 0 in whole units, owed either way: the walk after the copy takes
// each party's balance from its rows, so a balance without a row would be
// lost. The posting number runs on through the step as drawing it per row
// would.
void copyLedgers(StepContext& ctx, const LedgerSide& side) {
  ctx.label(side.label);
  const bool full = ctx.options().fullRun;
  // With the box unticked the party map has already stored 0 as the balance, so there is nothing
  // to open and no walk is needed.
  if (!full && !side.balanceTicked) return;
  const QString oldSelect = QString("SELECT * FROM %1 WHERE ACCNO = ? ORDER BY NBR").arg(side.oldLedger);
  // The select runs once per party, and without the index each run would scan the whole old
  // ledger. A failure is let pass because the index changes only the speed, not the rows.
  if (full) ctx.old().tryExec(QString("CREATE INDEX IF NOT EXISTS ix_import_%1 ON %1 (ACCNO, NBR)").arg(side.oldLedger));
  TargetInsert insert(side.ledger, full ? side.copy : side.opening);
  // The number is read once and then counted in memory, because rows still waiting in a batch
  // would not be seen by a fresh read. If it starts at 501, the first three rows get 501, 502 and
  // 503, whichever party they belong to.
  qint64 entry = side.customer ? NewID("CustAcc", "Entry") : NewID("SuppAcc", "Entry");
  KeyPool keys(side.ledger, side.secondKeyTable);
  auto draw = [&](OldRow& r) {
    r.entry = entry++;
    r.key = keys.draw(20);
  };
  QSqlQuery parties = db::exec(db::Query::trusted(side.partySelect));
  // One row object, made before the first next(), serves all parties as the query moves on.
  OldRow party(parties, ctx.options());
  while (parties.next()) {
    ctx.start(0);
    const QVariant id = parties.value(0);
    if (full) {
      // The rows of all parties go in by batches: nothing here reads them back.
      QueueRows(ctx, oldSelect, insert, {id}, [&](OldRow& r) {
        r.party = id;
        draw(r);
      });
      continue;
    }
    // The test comes before draw, so a party that gets no opening row uses up no posting number or
    // key.
    if (RoundedToUnits(party.num("Balance")) == 0) continue;
    party.party = id;
    draw(party);
    insert.write(party);
  }
  // The walk below works from the ledger table, so rows still held back must be written first.
  insert.flush();
  // The copied rows keep the old file's balances and the opening rows the
  // amount alone: every row and party is walked as a posting would leave it.
  side.customer ? AllCustomerBalances() : AllSupplierBalances();
}

}  // namespace

void TransStock(StepContext& ctx) {
  db::exec({"DELETE FROM Stock"});
  // This removes items without a code from the staging copy only; the old file is not touched.
  ctx.old().exec("DELETE FROM Stock WHERE Itemcode IS NULL");
  TargetInsert insert("Stock", kStock);
  // The reading order matters: SNO is taken from the row's place.
  CopyRows(ctx, "SELECT * FROM Stock ORDER BY ItemName", insert);
  db::exec({"UPDATE Stock SET GRP = 'A' WHERE GRP IS NULL"});
  db::exec({"UPDATE Stock SET SNO = 0 WHERE SNO IS NULL"});
}

void TransCompany(StepContext& ctx) {
  // Company 0 stays in the target and the old SNO 0 is left out below, so the two cannot clash and
  // items with CMP 0 still have their row.
  db::exec({"DELETE FROM Company WHERE ID <> 0"});
  TargetInsert insert("Company", kCompany);
  CopyRows(ctx, "SELECT * FROM Company WHERE SNO <> 0", insert);
}

void TransCustomer(StepContext& ctx) {
  TargetInsert insert("Customer", kCustomer);
  // The customers go in first because copyLedgers goes through the target's rows and takes the
  // opening amounts from them. A false result ends the step before the ledgers.
  if (!CopyRows(ctx, "SELECT * FROM Customer WHERE AccNo <> 0 ORDER BY AccNo", insert)) return;
  copyLedgers(ctx, {true, "Step 3 of  14   (Customer Accounts..)", "SELECT CID, Balance FROM Customer ORDER BY CID",
                    "CustAcc", "InvM", "Accdet", ctx.options().customerBalances, kCustomerOpening,
                    kCustomerLedger});
}

void TransSupp(StepContext& ctx) {
  db::exec({"DELETE FROM SuppAcc"});
  db::exec({"DELETE FROM Supplier"});
  // This has to follow the delete, which would otherwise remove the default supplier again.
  AddDefaultSupplier();
  TargetInsert insert("Supplier", kSupplier);
  if (!CopyRows(ctx, "SELECT * FROM Topay WHERE Name IS NOT NULL AND AccNo <> 0 ORDER BY rowid", insert)) return;
  copyLedgers(ctx, {false, "Step 4 of  14   (supplier Accounts..)",
                    "SELECT SID, Balance FROM Supplier WHERE SID <> 0 ORDER BY SID", "SuppAcc", "PurchM", "PartyDet",
                    ctx.options().supplierBalances, kSupplierOpening, kSupplierLedger});
}

void TransArea(StepContext& ctx) {
  TargetInsert insert("Area", kArea);
  CopyRows(ctx, "SELECT * FROM Terr WHERE SNO <> 0", insert);
}

void TransSalesMan(StepContext& ctx) {
  // Salesman 0 is kept and the old sid 0 skipped, as with the companies; the customer ledger maps
  // write SMID 0.
  db::exec({"DELETE FROM Salesman WHERE SMID <> 0"});
  TargetInsert insert("Salesman", kSalesman);
  CopyRows(ctx, "SELECT * FROM Saleman WHERE sid <> 0", insert, {}, {}, 10);
}

}  // namespace import
