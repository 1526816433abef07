#pragma once
#include <QString>

#include "documents/Statements.h"
#include "sales/SaveInvoice.h"

// What the sale window does with a saved invoice, callable without a
// window: the received amount (Text13), the print hand-off (Command3, F8),
// save-and-print (F4), the customer ledger (Command6) and the customer
// accounts window (Command7). Each acts only on a stored invoice of the
// window (IsStoredInvoice): an unsaved invoice never posts an amount nor
// prints another station's invoice under the number it shows.
namespace sales {

struct ReceivedResult {
  bool posted = false;   // the ledger row was rewritten
  bool printed = false;  // the waiting print was handed over
  Focus focus = Focus::None;
};

// Enter in Text13 with the box's text (an empty box is 0). Splits the
// invoice's stored, rounded BillTot into the paid part (Debit, the amount)
// and the owed part (Credit, the rest; a counter sale is paid in full),
// walks the customer's balance, hands over a waiting print, sends the SMS.
// Writes nothing without a customer, a line, a stored invoice of this
// window, or the save right (and the edit right for an opened invoice).
ReceivedResult ReceiveAmount(InvoiceForm& form, InvoiceState& state, const QString& received);
// Esc or F9 in Text13: an empty or non-numeric box first takes the grand
// total, then acts as Enter; returns the box's new text in `received`.
ReceivedResult ReceiveAmountInFull(InvoiceForm& form, InvoiceState& state, QString& received);
// Text16 on every change of Text13: balance + grand total - received, "0".
QString BalanceAfterPayment(const InvoiceForm& form, const QString& received);

enum class PrintOutcome {
  Printed,   // handed to the print entry
  Waiting,   // waits for the received amount (focus Text13)
  NotStored, // nothing printed: the window shows no stored invoice
  Failed,    // the print's error was shown ("Error"); it still waits
};
// Print (Command3, F8): hands "INV", the number, the saved flag, the balance
// box, mode 1 and the flag (False when the payment label reads "Optional")
// to the print entry of the sale invoice; with the label "Optional", no
// amount received and a customer not of the counter-sale type, it only
// sets PrintWaiting.
PrintOutcome PrintSaleInvoice(const InvoiceForm& form, InvoiceState& state);

struct SaveAndPrintResult {
  SaveResult save;
  PrintOutcome print = PrintOutcome::NotStored;
};
// F4: the save, then, whatever it gave, the print of a stored invoice; with
// the label "Optional" and a customer not of the counter-sale type only
// PrintWaiting is set (the received amount prints it).
SaveAndPrintResult SaveAndPrint(InvoiceForm& form, InvoiceState& state);

// Command6: the customer's ledger (AccDetail) with his balance walked;
// nothing without a customer code. Errors are shown ("Error").
void ShowCustomerLedger(const InvoiceForm& form);

// Command7: the rights check shared with the sale return; the window then
// closes and frmCustAcc opens.
using documents::CustomerAccountsAllowed;

}  // namespace sales
