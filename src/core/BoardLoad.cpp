#include "core/BoardLoad.h"

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Sms.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace board {

void FillEmptyBatches() {
  db::Transaction tx;
  db::exec(Query("UPDATE Purchase SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE Invoice SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE PReturn SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE InvoiceR SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE TransIn SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
  db::exec(Query("UPDATE TransOut SET Batch = '0' WHERE COALESCE(Batch, '') = ''"));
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
  options::RefreshAllowBonusNoQty();
  s.OwnerName = InfoGet(InfoCell::OwnerName);
  s.BusinessName = InfoGet(InfoCell::BusinessName);
  s.BusinessAddress1 = InfoGet(InfoCell::BusinessAddress1);
  s.BusinessAddress2 = InfoGet(InfoCell::BusinessAddress2);
  s.BusinessContact = InfoGet(InfoCell::BusinessContact);
  s.DefPrinterSNO = int(ValNum(GetValue("DefaultPrinter", "SNO", {"Def = ?", {1}})));
  s.DefPrinterName = s.DefPrinterSNO != 0
                         ? ValText(GetValue("DefaultPrinter", "PrinterName", {"SNO = ?", {s.DefPrinterSNO}}))
                         : QStringLiteral("No printer");
  LoadSmsSettings();
}

void Run() {
  FillEmptyBatches();
  RefreshCustomerBalances();
  // An unset schema level counts as level 0 for the update that follows.
  db::exec(Query("UPDATE Info SET Valu2 = ? WHERE Nbr = ? AND Valu2 IS NULL", {QStringLiteral("0"), InfoPlace(InfoCell::SchemaLevel).nbr}));
  LoadSettings();
}

QString MainCaption() {
  return QStringLiteral("Tavin Korvani Distribution (V : %1)   (Printer : %2 )").arg(VersionText(), App().DefPrinterName);
}

}  // namespace board
