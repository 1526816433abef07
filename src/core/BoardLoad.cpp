#include "core/BoardLoad.h"

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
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
  // The balance of QcBal, summed in one pass over the ledger instead of the
  // view's three: a sale adds BillTot - Debit, a return (LOC 2) takes off
  // Ret, a voucher or opening (BillTot 0) adds Credit - Debit, other rows
  // count nothing. Every customer joins the pass with one row of NULLs,
  // which no SUM counts: a customer without ledger rows comes out as the
  // view's 0 without a second look at the ledger. Only the balances that
  // change are written. ROUND of a NUMERIC rounds halves away from zero on
  // both engines.
  db::Transaction tx;
  // A posting locks the customer it moves, then writes the ledger and the
  // balance. Without the table held, a posting committed while this reads
  // would have its new balance overwritten with the one read before it.
  tx.lockTable("Customer");
  db::exec(Query::trusted(
      "UPDATE Customer SET Balance = l.Bal FROM (SELECT K, ROUND(CAST(COALESCE(" + QcBalSum() +
      ", 0) AS NUMERIC)) AS Bal FROM (SELECT CID AS K, BillTot, LOC, Credit, Debit, Ret FROM CustAcc "
      "UNION ALL SELECT CID, NULL, NULL, NULL, NULL, NULL FROM Customer) u GROUP BY K) l "
      "WHERE Customer.CID = l.K AND (Customer.Balance IS NULL OR Customer.Balance <> l.Bal)"));
  tx.commit();
}

void LoadSettings() {
  ProgramState& s = App();
  options::RefreshAllowBonusNoQty();
  s.OwnerName = InfoGet(InfoCell::OwnerName);
  s.BusinessName = InfoGet(InfoCell::BusinessName);
  s.BusinessAddress1 = InfoGet(InfoCell::BusinessAddress1);
  s.BusinessAddress2 = InfoGet(InfoCell::BusinessAddress2);
  s.BusinessContact = InfoGet(InfoCell::BusinessContact);
  LoadDefaultPrinter();
  LoadSmsSettings();
}

void LoadDefaultPrinter() {
  ProgramState& s = App();
  s.DefPrinterSNO = int(ValNum(GetValue("DefaultPrinter", "SNO", {"Def = ?", {1}})));
  s.DefPrinterName = s.DefPrinterSNO != 0
                         ? ValText(GetValue("DefaultPrinter", "PrinterName", {"SNO = ?", {s.DefPrinterSNO}}))
                         : QStringLiteral("No printer");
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
