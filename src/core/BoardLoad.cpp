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
  // The balance of QcBal, summed in one pass over the ledger instead of the
  // view's three: a sale adds BillTot - Debit, a return (LOC 2) takes off
  // Ret, a voucher or opening (BillTot 0) adds Credit - Debit, other rows
  // count nothing; a customer without such rows gets 0. Only the balances
  // that change are written. ROUND of a NUMERIC rounds halves away from
  // zero on both engines. Grouping by +CID reads the ledger in one pass
  // over the table: grouped by the bare column, SQLite walks the CID index
  // instead and looks every row up in the table.
  db::exec(Query(
      "UPDATE Customer SET Balance = n.Bal FROM ("
      "SELECT c.CID, ROUND(CAST(COALESCE(l.A - l.B, 0) AS NUMERIC)) AS Bal FROM Customer c LEFT JOIN ("
      "SELECT +CID AS CID, "
      "SUM(CASE WHEN BillTot > 0 AND LOC <> 2 THEN BillTot WHEN BillTot > 0 AND LOC = 2 THEN 0 "
      "WHEN BillTot = 0 THEN Credit END) AS A, "
      "SUM(CASE WHEN BillTot > 0 AND LOC <> 2 THEN Debit WHEN BillTot > 0 AND LOC = 2 THEN Ret "
      "WHEN BillTot = 0 THEN Debit END) AS B "
      "FROM CustAcc GROUP BY +CID) l ON l.CID = c.CID) n "
      "WHERE n.CID = Customer.CID AND (Customer.Balance IS NULL OR Customer.Balance <> n.Bal)"));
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
