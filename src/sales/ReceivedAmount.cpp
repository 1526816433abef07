/*
 * Posts the money received on a stored sale invoice to its ledger row and settles when the invoice
 * prints. Where payment is "Optional", printing or saving may leave the print waiting in the
 * shared InvoiceState; posting the amount then releases it. The posting is committed before the
 * print is tried, so a failed print does not take the money back. The ledger view at the end
 * brings the customer's balance up to date before showing the statement.
 */
#include "sales/ReceivedAmount.h"

#include <QSqlQuery>

#include "core/AppState.h"
#include "core/CodeBoxes.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Rights.h"
#include "core/Sms.h"
#include "core/TextValues.h"
#include "documents/PrintEntry.h"
#include "documents/Statements.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/ui.h"

namespace sales {
namespace {

void showError(const std::exception& e) {
  ui::MsgBox(QString::fromStdString(e.what()), ui::OkOnly | ui::Critical, "Error");
}

// In this mode the print waits for the received amount, except for customers of type 0.
bool optional() { return PaymentLabel() == QLatin1String("Optional"); }

// Hands the invoice on screen to the sale invoice's print entry.
void handOver(const InvoiceForm& f, const InvoiceState& s, bool flag) {
  documents::PrintCall call;
  call.docType = "INV";
  call.number = f.invoiceNumber();
  // An invoice being edited counts as stored whatever IsSaved says.
  call.stored = s.IsEditing ? true : s.IsSaved;
  // The cast cuts the decimals off rather than rounding: 1250.75 is handed over as 1250.
  call.balance = qint64(Val(f.balance));
  call.mode = 1;
  call.flag = flag;
  documents::PrintDocument(documents::Kind::SaleInvoice, call);
}

// The amount goes to the ledger row of an invoice already stored, so lines on screen are not
// enough. Editing needs the Edt right on top of SV.
bool mayReceive(const InvoiceForm& f, const InvoiceState& s) {
  if (f.customerCode.trimmed().isEmpty() || s.LineCount <= 0) return false;
  if (RecCount("Customer", {"CID = ?", {Val(f.customerCode)}}) == 0) return false;
  if (!HasRight(SectInvoice.SV) || (s.IsEditing && !HasRight(SectInvoice.Edt))) return false;
  return IsStoredInvoice(f);
}

// Rewrites the paid and owed parts of the invoice's ledger row and walks
// its customer's balance, in one transaction; the customer whose balance
// was walked, 0 when the row is gone.
qint64 postReceived(const InvoiceForm& f, double amount) {
  const qint64 number = f.invoiceNumber();
  db::Transaction tx;
  QSqlQuery row =
      db::exec(Query("SELECT CID, BillTot, Dat, Entry, SNO FROM CustAcc WHERE RefNo = ? AND LOC = 1", {number}));
  // Leaves before anything is written; ReceiveAmount takes the 0 as "not posted".
  if (!row.next()) return 0;
  const qint64 cid = row.value(0).toLongLong();
  const double billTot = ValNum(row.value(1));
  // the ledger changes from this row on
  const RegisterPoint from = {row.value(2).toDate(), row.value(3), row.value(4)};
  // The values needed later were copied out above, as finish ends the access to this row.
  row.finish();
  // the customer's row first, as every save of his ledger takes it
  QSqlQuery c = db::exec(Query::trusted("SELECT Typ FROM Customer WHERE CID = ?" + db::dialect::forUpdate(), {cid}));
  // A customer without a row is treated as type 1, so the amount entered is what counts.
  const int typ = c.next() ? int(ValNum(c.value(0))) : 1;
  c.finish();
  // Type 0 pays the whole bill whatever was entered. With a bill of 1000 and 300 entered, type 0
  // gets Debit 1000 and Credit 0, the others Debit 300 and Credit 700.
  const double debit = typ == 0 ? billTot : amount;
  db::exec(Query("UPDATE CustAcc SET Credit = ?, Debit = ?, Ret = 0, SMID = ?, CompN = ?, UID = ? "
                 "WHERE RefNo = ? AND LOC = 1",
                 {billTot - debit, debit, Val(f.salesmanCode), App().LocalPCName, App().CurUID, number}));
  // Must follow the update, since the balances are worked out again from the changed row on.
  // Sharing the transaction keeps the row and the balances in step.
  CustBalanceFrom(cid, from);
  tx.commit();
  return cid;
}

}  // namespace

ReceivedResult ReceiveAmount(InvoiceForm& form, InvoiceState& state, const QString& received) {
  ReceivedResult result;
  if (!mayReceive(form, state)) return result;
  const double amount = Val(received.isEmpty() ? QStringLiteral("0") : received);
  qint64 cid = 0;
  try {
    // Returns after its commit, so the balance read next is the one just stored.
    cid = postReceived(form, amount);
    if (!cid) return result;
    form.balance = Whole(ValNum(GetValue("Customer", "Balance", {"CID = ?", {cid}})));
  } catch (const db::Error& e) {
    showError(e);
    return result;
  }
  result.posted = true;
  state.PaidAmount = amount;
  form.newBalanceCaption = true;
  result.focus = Focus::ItemCode;
  // Lets a later PrintSaleInvoice print at once in "Optional" mode instead of waiting again.
  state.ReceivedEntered = true;
  // Runs after form.balance was refreshed, so the print gets the new balance. PrintWaiting is
  // cleared only once the hand-over has succeeded; after an error the print stays pending.
  if (state.PrintWaiting) {
    try {
      handOver(form, state, true);
      state.PrintWaiting = false;
      result.printed = true;
    } catch (const std::exception& e) {
      showError(e);  // the amount stays posted
    }
  }
  state.NewBalance = Val(form.balance);
  // The balance in the message is worked out from the state: 500 before, a bill of 1000 and 300
  // paid give 1200.
  state.SmsText = CustomerSmsText(form.customerName, form.invoiceNumber(), state.BillAmount, state.PrevBalance,
                                  state.PaidAmount, state.PrevBalance + state.BillAmount - state.PaidAmount);
  form.balance = Whole(state.NewBalance);
  if (form.phone.trimmed().isEmpty()) form.phone = "00";
  // The text was built above regardless of these settings, so the state holds it even when nothing
  // is sent.
  if (App().SmsMode != 0 && form.sendSms && !App().SmsKey.trimmed().isEmpty())
    SendSMS(form.phone.trimmed(), state.SmsText);
  return result;
}

ReceivedResult ReceiveAmountInFull(InvoiceForm& form, InvoiceState& state, QString& received) {
  bool numeric = false;
  received.trimmed().toDouble(&numeric);
  // An empty or non-numeric entry becomes the grand total, also in the caller's variable. A typed
  // "0" is a number and stays, posting nothing received.
  if (!numeric) received = form.grandTotal;
  return ReceiveAmount(form, state, received);
}

// A figure for the screen that writes nothing: balance 500, total 1000 and 300 received give 1200.
QString BalanceAfterPayment(const InvoiceForm& form, const QString& received) {
  return Whole(Val(form.balance) + Val(form.grandTotal) - Val(received));
}

PrintOutcome PrintSaleInvoice(const InvoiceForm& form, InvoiceState& state) {
  try {
    if (!IsStoredInvoice(form)) return PrintOutcome::NotStored;
  } catch (const db::Error& e) {
    showError(e);
    return PrintOutcome::NotStored;
  }
  // Set before the test below, so that a print left waiting is found by ReceiveAmount. It also
  // stays set when the hand-over fails.
  state.PrintWaiting = true;
  const bool opt = optional();
  if (opt && !state.ReceivedEntered && state.CustTyp != 0) return PrintOutcome::Waiting;
  try {
    handOver(form, state, !opt);
  } catch (const std::exception& e) {
    showError(e);
    return PrintOutcome::Failed;
  }
  state.PrintWaiting = false;
  return PrintOutcome::Printed;
}

SaveAndPrintResult SaveAndPrint(InvoiceForm& form, InvoiceState& state) {
  SaveAndPrintResult r;
  r.save = SaveInvoice(form, state);
  if (optional() && state.CustTyp != 0) {
    // Whether the print may wait is decided by the invoice being stored, not by the result of the
    // save. ReceivedEntered is not looked at here, unlike in PrintSaleInvoice.
    if (IsStoredInvoice(form)) {
      state.PrintWaiting = true;
      r.print = PrintOutcome::Waiting;
    }
    return r;
  }
  r.print = PrintSaleInvoice(form, state);
  return r;
}

void ShowCustomerLedger(const InvoiceForm& form) {
  const QString code = form.customerCode.trimmed();
  if (code.isEmpty()) return;
  try {
    const std::optional<qint64> found = BoxCode(code);
    if (!found) return;
    const qint64 cid = *found;
    CustBalFromQCBal(cid);
    // Type 0 customers skip this step. The closing balance is read from the customer's row further
    // down, so both balance calls have to come first.
    if (ValNum(GetValue("Customer", "Typ", {"CID = ?", {cid}})) != 0) CustBalance(cid);
    documents::StatementText t;
    t.party = "Customer : " + code + " / " + form.customerName;
    t.second = "Address : " + form.address;
    t.opening = "Opening Balance :  0";
    t.closing = "Rs : " + Whole(ValNum(GetValue("Customer", "Balance", {"CID = ?", {cid}}))) + ".00";
    documents::CustomerStatement(cid, t);
  } catch (const std::exception& e) {
    showError(e);
  }
}

}  // namespace sales
