#pragma once
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

// The pieces every laser and thermal invoice design shares: the invoice's
// heading row, its ledger row, the previous-balance figures, the warranty
// and end notes, the signature, and showing or printing the filled layout.
// Every design calls these; none keeps a copy.
namespace invoiceprint {

// The row of the view InvLog for one invoice (columns as the view names
// them). Absent when the invoice, its customer or the customer's area is
// missing.
struct InvLogRow {
  QVariant InvNo, Dat, InvTime, CID, Name, Address, Contact, AID, Area, SRID, SRName, SMID, SMName, Txt,
      SMContact, SRContact, CustContact, RefNo, Advt, FLRTyp, FlrRatio, AdvTax, LicNo, LicExp, CNIC, NTN, Filer;
};
std::optional<InvLogRow> ReadInvLog(qint64 invNo);

// The invoice's own row of the customer ledger (RefNo = the invoice, LOC 1,
// BillTot > 0, or any bill total with `anyBillTotal`): T the bill total, D
// the amount received on it, R the customer's running balance after it.
struct InvoiceLedgerRow {
  double BillTot = 0, Debit = 0, Balance = 0;
};
std::optional<InvoiceLedgerRow> ReadInvoiceLedgerRow(qint64 invNo, qint64 cid, bool anyBillTotal = false);

// Customer.Typ (0 counter sale) and Customer.Balance of a customer; nullopt
// when there is no such customer.
struct CustomerFacts {
  int Typ = 0;
  double Balance = 0;
};
std::optional<CustomerFacts> ReadCustomer(qint64 cid);

// Bal of the view QcBal for one customer, with the condition inside the
// query (the view itself sums every customer): 0 without ledger rows.
double QcBalOf(qint64 cid);

// The four figures of the previous-balance block.
struct BalanceFigures {
  double previous = 0, grandTotal = 0, received = 0, net = 0;
};
// By the caller: the sale window (mode not 0) reckons from the customer's
// stored balance, and after the received amount was entered (flag) shows
// the ledger's balance as net; the view and the re-print run (mode 0) show
// the figures as of the invoice, from its ledger row.
BalanceFigures BalanceByCaller(const InvoiceLedgerRow& row, double storedBalance, double qcBal, int mode, bool flag);
// From the ledger row alone, whoever prints.
BalanceFigures BalanceByLedgerRow(const InvoiceLedgerRow& row);

// The block's captions and values (BalanceBlock): Label30/Label29 previous,
// Label31/Label32 grand total, Label33/Label34 received, Label35/Label36 net.
inline constexpr const char* kBalanceBlock[] = {"Label29", "Label30", "Label31", "Label32",
                                                "Label33", "Label34", "Label35", "Label36"};
void SetBalanceBlockVisible(report::Layout& layout, bool on, const QStringList& rules);
void FillBalanceBlock(report::Layout& layout, const BalanceFigures& f);

// The warranty note of Warranty row 1 or 2; empty when the row is missing.
QString WarrantyNote(int note);
// "For  " + the business name: the line under the signature.
QString ForLine();
// The signature picture: the file at SignaturePath, else this computer's
// cached copy; a null image when neither exists.
QImage SignatureImage();
// The end note: EndNoteText, "." when it was never set.
QString EndNote();
// The end-note picture this computer caches (Mono/En.jpg); a null image
// when there is none.
QImage EndNoteImage();

// A number as the heading prints it ("" for Null).
QString WholeText(const QVariant& v);
// An amount "0.00"; the bill total as whole units followed by ".00".
QString Amount(double v);
QString WholeAmount(double v);

// Shows the filled layout bound to the lines query (preview), or, with
// "Print Invoice Directly without view on the screen", prints it at once on
// the program's printer. The company header labels are left as the filler
// set them.
// With no printer installed the direct print shows the preview instead,
// its note (lblNote) saying why.
void ShowOrPrint(report::Layout layout, const db::Query& lines);
// The same for a layout whose data is already set (the logo as the filler
// left it).
void ShowOrPrintBound(report::Layout layout);
// Prints a bound layout at once on the program's printer; with no printer
// installed shows it as ShowOrPrint does.
void PrintOrShowBound(report::Layout layout);

inline constexpr const char* kShownWithoutPrinter =
    "No printer is installed, so the invoice is shown here instead of printed. It can be saved as PDF.";

}  // namespace invoiceprint
