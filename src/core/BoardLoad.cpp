#include "core/BoardLoad.h"

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace board {

void FillEmptyBatches() {
  db::Transaction tx;
  db::exec(Query("UPDATE Purchase SET Batch = '0' WHERE Batch IS NULL OR Batch = ''"));
  db::exec(Query("UPDATE Invoice SET Batch = '0' WHERE Batch IS NULL OR Batch = ''"));
  db::exec(Query("UPDATE PReturn SET Batch = '0' WHERE Batch IS NULL OR Batch = ''"));
  db::exec(Query("UPDATE InvoiceR SET Batch = '0' WHERE Batch IS NULL OR Batch = ''"));
  db::exec(Query("UPDATE TransIn SET Batch = '0' WHERE Batch IS NULL OR Batch = ''"));
  db::exec(Query("UPDATE TransOut SET Batch = '0' WHERE Batch IS NULL OR Batch = ''"));
  tx.commit();
}

void RefreshCustomerBalances() {
  // One statement over the balance view; only the balances that change are
  // written. ROUND of a NUMERIC rounds halves away from zero on both engines.
  db::exec(Query(
      "UPDATE Customer SET Balance = ROUND(CAST(q.Bal AS NUMERIC)) FROM QcBal AS q "
      "WHERE q.CID = Customer.CID AND q.Bal IS NOT NULL "
      "AND (Customer.Balance IS NULL OR Customer.Balance <> ROUND(CAST(q.Bal AS NUMERIC)))"));
}

void LoadSettings() {
  ProgramState& s = App();
  s.AllowBonusNoQty = int(ValNum(GetValue("Info", "Valu3", {"Nbr = ?", {23}}))) & 0xFF;
  s.OwnerName = ValText(GetValue("Info", "Vallu", {"Nbr = ?", {5}}));
  s.BusinessName = ValText(GetValue("Info", "Vallu", {"Nbr = ?", {1}}));
  s.BusinessAddress1 = ValText(GetValue("Info", "Vallu", {"Nbr = ?", {2}}));
  s.BusinessAddress2 = ValText(GetValue("Info", "Vallu", {"Nbr = ?", {3}}));
  s.BusinessContact = ValText(GetValue("Info", "Vallu", {"Nbr = ?", {4}}));
  s.DefPrinterSNO = int(ValNum(GetValue("DefaultPrinter", "SNO", {"Def = ?", {1}})));
  s.DefPrinterName = s.DefPrinterSNO != 0
                         ? ValText(GetValue("DefaultPrinter", "PrinterName", {"SNO = ?", {s.DefPrinterSNO}}))
                         : QStringLiteral("No printer");
}

void Run() {
  FillEmptyBatches();
  RefreshCustomerBalances();
  db::exec(Query("UPDATE Info SET Valu2 = ? WHERE Nbr = ? AND Valu2 IS NULL", {0, 7}));
  LoadSettings();
}

QString MainCaption() {
  return QStringLiteral("Tavin Korvani Distribution (V : %1)   (Printer : %2 )").arg(VersionText(), App().DefPrinterName);
}

}  // namespace board
