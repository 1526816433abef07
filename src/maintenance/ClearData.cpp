#include "maintenance/ClearData.h"

#include "core/AppState.h"
#include "core/GeneralRows.h"
#include "core/InfoCells.h"
#include "maintenance/Closing.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace {

// The tables emptied whatever is chosen, in this order, after the ledgers.
// The numbered headers restart at 1 as they are emptied; the lines of the
// orders go with their headers (a new order 1 must not find old lines).
// Salary months go before the months they name.
constexpr const char* kAlwaysEmptied[] = {
    "InvM",       "PurchM",     "InvR",      "PRetM",          "Invoice",       "Purchase",  "InvoiceR",
    "PReturn",    "CashTransaction", "Cash", "General",        "MonthSalary",   "MonthCrt",  "AutoSaveCO",
    "AutoSaveDM", "AutoSaveSO", "COM",       "CustomerOrder",  "SuppOM",        "SuppOrder", "TempAcc",
    "TempCO",     "TempDM",     "TempInv",   "TempPR",         "TempPurch",     "TempSO",    "TempSupp",
    "TempTrIn",   "TempTrOut"};
constexpr const char* kAfterRowZero[] = {"InvDM", "InvoiceDM", "TransIn", "TransOut"};
constexpr const char* kNumberedHeaders[] = {"InvM", "InvR", "PurchM", "PRetM", "InvDM", "COM", "SuppOM"};

bool numbered(const QString& table) {
  for (const char* h : kNumberedHeaders)
    if (table == QLatin1String(h)) return true;
  return false;
}

// Runs the statements of one step; a refusal names the step.
class Steps {
 public:
  void run(const QString& step, std::initializer_list<QString> statements) {
    for (const QString& s : statements) guarded(step, [&] { db::exec(db::Query::trusted(s)); });
  }
  void empty(const QString& table) {
    guarded("Deleting " + table, [&] {
      if (numbered(table))
        db::dialect::emptyAndRestart(table);
      else
        db::exec(db::Query::trusted("DELETE FROM " + table));
    });
  }
  template <class F>
  void guarded(const QString& step, F&& work) {
    try {
      work();
    } catch (const db::Error& e) {
      throw db::Error(step + "\n\n" + e.message() + "\n\nNothing has been deleted.");
    }
  }
};

}  // namespace

void ClearData(ClearChoices c) {
  const db::LongAct clearing;
  // The couplings of the choices hold here too: customers do not outlive
  // their areas, and companies and rate tracks only go with the items.
  if (c.areasAndRegions) c.customers = true;
  if (c.stockItems) c.saleTrack = true;
  if (!c.stockItems) c.companies = false;

  db::Transaction tx;
  Steps s;
  // As the period closing: every save holds its series first, so holding
  // them all waits for the saves under way and makes the next ones wait.
  s.guarded("Waiting for the other stations", [&] { LockAllWriters(tx); });

  if (c.stockItems) {
    s.run("Deleting the stock items", {"DELETE FROM BatchExpiry", "DELETE FROM Stock"});
  } else if (c.zeroQuantity) {
    s.run("Setting the quantities to zero", {"UPDATE Stock SET Qty = 0, Bonus = 0, OpQty = 0, OpBonus = 0",
                                             "UPDATE BatchExpiry SET OpQty = 0, Qty = 0, Bon = 0"});
  } else {
    // A Null bonus counts 0: the batch must not lose its quantity.
    s.run("Keeping the quantities", {"UPDATE Stock SET OpQty = Qty, OpBonus = Bonus",
                                     "UPDATE BatchExpiry SET OpQty = COALESCE(Qty, 0) + COALESCE(Bon, 0), "
                                     "Qty = COALESCE(Qty, 0) + COALESCE(Bon, 0), Bon = 0"});
  }

  if (c.saleTrack) s.empty("SaleTrack");
  if (c.customers) s.run("Deleting the customers", {"DELETE FROM Customer WHERE CID <> 0"});
  if (c.suppliers) s.run("Deleting the suppliers", {"DELETE FROM Supplier WHERE SID <> 0"});
  if (c.areasAndRegions)
    s.run("Deleting the areas and regions", {"DELETE FROM Regn WHERE RID <> 0", "DELETE FROM Area WHERE AID <> 0"});
  if (c.salesmen) s.run("Deleting the salesmen", {"DELETE FROM Salesman WHERE SMID <> 0"});
  if (c.saleReps) s.run("Deleting the sale representatives", {"DELETE FROM SRep WHERE SRID <> 0"});
  if (c.banks)
    for (const char* t : {"BStat", "Bank"}) s.empty(t);
  if (c.staff)
    for (const char* t : {"Advance", "EmpPic", "BalSheet", "MonthSalary", "MonthCrt", "Emp"}) s.empty(t);
  if (c.fixedAssets) s.empty("FixAss");
  if (c.expenses) s.empty("Exp");
  if (c.companies) s.run("Deleting the companies", {"DELETE FROM Company WHERE ID <> 0"});

  s.empty("CustAcc");
  s.run("Setting the customer balances to 0", {"UPDATE Customer SET Balance = 0"});
  s.empty("SuppAcc");
  s.run("Setting the supplier balances to 0", {"UPDATE Supplier SET Balance = 0"});
  for (const char* t : kAlwaysEmptied) s.empty(t);

  s.guarded("Writing the General records", [] {
    EnsureGeneralRow(GeneralRow::Region, {{"Details", "ABC"}});
    EnsureGeneralRow(GeneralRow::Area, {});
    EnsureGeneralRow(GeneralRow::Customer, {{"Address", "ABC"}, {"Contact", "00"}});
    EnsureGeneralRow(GeneralRow::Company, {{"Address", "LOCAL"}, {"Contact", "00"}});
    EnsureGeneralRow(GeneralRow::Category, {});
  });
  for (const char* t : kAfterRowZero) s.empty(t);

  // The next database update writes the running version into the stamp.
  s.guarded("Resetting the settings", [] {
    InfoSet(InfoCell::LoadCodesInSerial, "0");
    InfoSet(InfoCell::DbVersionStamp, "0");
  });

  // Users last: the documents and ledgers that named them are gone now.
  if (c.users)
    s.guarded("Deleting the system users", [] {
      const qint64 me = App().CurUID;
      for (db::Query q : {db::Query("DELETE FROM UsrRight WHERE UID <> ?", {me}),
                          db::Query("DELETE FROM UserCateg WHERE UID <> ?", {me}),
                          db::Query("DELETE FROM USR WHERE UID <> ?", {me})})
        db::exec(q);
    });

  s.guarded("Saving", [&] { tx.commit(); });
}
