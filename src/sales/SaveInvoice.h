#pragma once
#include <QDate>
#include <QString>

// The save of a sale invoice, callable without a window. The sale window
// copies its boxes into an InvoiceForm, keeps an InvoiceState for as long as
// it shows the invoice, calls SaveInvoice and shows back what it returns:
//
//   sales::InvoiceForm f = formFromBoxes();
//   const sales::SaveResult r = sales::SaveInvoice(f, state);
//   boxesFromForm(f);                 // number, totals, balance, phone...
//   if (r.saved) { markSaved(r.dayProfit); Command2->setEnabled(false); }
//   focusOn(r.focus);
//
// Messages and the question are shown through platform/ui. The lines are
// the invoice's work rows in AutoSaveInv (this user, this computer, the
// form's rndt), written as each line is finished.
namespace sales {

// The boxes of the sale window the save, the received amount and the print
// read and write.
struct InvoiceForm {
  QString customerCode;   // Text1
  QString customerName;   // Text2
  QString balance;        // Text3: the balance before the invoice; the stored one after a save or a received amount
  QString number;         // Text4
  QDate date;             // Text5
  QString salesmanCode;   // Text7
  QString reference;      // Text9
  QString srepName;       // Text10
  QString srepCode;       // Text11
  QString address;        // Text12
  QString displayName;    // Text15
  QString phone;          // Text17
  QString received;       // Text13: after an edit's save, what its ledger row holds as received
  QString advanceTax;     // Text18
  QString grandTotal;     // Text19
  QString netTotal;       // Label3
  QString rndt;           // Label9: the invoice's document key
  bool applyAdvanceTax = false;  // Check3
  bool filer = true;             // Option1 "Filer" (else Option2 "Non Filer")
  bool sendSms = false;          // Check2 "Send SMS to Customers on saving inv"
  bool newBalanceCaption = false;  // Label1(1) reads "New Bal: / Total:" (else "Prev Bal: / Total:")

  // The invoice number the number box holds; 0 when it holds no number the
  // series can hold.
  qint64 invoiceNumber() const;
};

// The window's state the save, the received amount and the print share.
// A cleared window holds the defaults (IsSaved true, nothing waiting).
struct InvoiceState {
  bool IsSaved = true;     // no unsaved change
  bool IsEditing = false;  // a stored invoice opened by its number
  int LineCount = 0;
  QDate InvDate;           // today after clearing; the stored date of an opened invoice
  qint64 LastInvNo = 0;
  int CustTyp = 1;         // Customer.Typ of the chosen customer (0 counter sale)
  bool PrintWaiting = false, ReceivedEntered = false;
  // The amounts of the SMS.
  double PrevBalance = 0, BillAmount = 0, PaidAmount = 0, NewBalance = 0;
  QString SmsText;
};

// The box that takes the focus after a save, a received amount or a print.
enum class Focus {
  None,
  CustomerCode,  // Text1
  SalesmanCode,  // Text7
  SrepCode,      // Text11
  Received,      // Text13
  ItemCode,      // txtCode
};

struct SaveResult {
  bool saved = false;
  Focus focus = Focus::None;
  // Panel 3 of SB3 after a save: the day's profit ("0.00") for a user with
  // the profit right, else empty.
  QString dayProfit;
};

// Checks, asks "Do you want to save these records?", then stores header,
// lines, stock, the line copy, the last rates and the ledger row in one
// transaction. A refusal or a failure shows its message and writes nothing;
// a failure leaves form and state as they were, so the next save starts
// afresh. After the commit: state and form as the saved invoice stands, this
// computer's work rows gone, the SMS sent when due.
SaveResult SaveInvoice(InvoiceForm& form, InvoiceState& state);

// The label of the payment rule in force, from the live option CashRecovery:
// "Credit", "Cash" or "Optional" (Label12, rewritten every second).
QString PaymentLabel();

// True when the window's number and key name a stored invoice (an InvM row
// with that InvNo and RNDT): what the print and the received amount act on.
bool IsStoredInvoice(const InvoiceForm& form);

// The SMS text of a sale to a customer of any type but 0, as the save and
// the received amount build it; amounts as whole numbers.
QString CustomerSmsText(const QString& name, qint64 number, double bill, double previous, double paid,
                        double netBalance);

// Whole units, halves away from zero, as the amounts of the sale are shown.
QString Whole(double amount);

}  // namespace sales
