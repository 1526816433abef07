#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "documents/Posting.h"
#include "documents/WorkRows.h"

// Goods a customer brings back, callable without a window: the save (header
// InvR, lines InvoiceR, stock in, one customer ledger row with LOC 2 and the
// balance walked, the owner's work rows cleared; one transaction through
// documents::Post), the received amount paid back, the reading of a stored
// return, and the sale invoices whose lines a return takes over. Work rows
// are the owner's TempSR rows (this user on this computer). Throw db::Error.
namespace returns {

// A line of a sale return as its work row TempSR holds it.
struct SaleReturnLine {
  qint64 sno = 0;
  QString code, name, batch;
  double stp = 0, tp = 0, disc = 0, stax = 0, net = 0, cost = 0, profit = 0;
  qint64 qty = 0, bon = 0;
};

struct SaleReturn {
  std::optional<qint64> editing;  // the stored return being replaced
  QString rndt;                   // its key (an edit: the stored one)
  QDate dat;                      // a new return's date; an edit keeps its own
  qint64 cid = 0, smid = 0, srid = 0;
  QString refNo;                  // "0" when blank
  bool advanceTax = false, filer = false;
  double advTax = 0;
  double grandTotal = 0;
  double paid = 0;                // the amount paid back, posted with the row
  QString sourceInvoices;         // "120,118": the sale invoices pulled in
  std::vector<SaleReturnLine> lines;  // in line order
  qint64 uid = 0;
  QString compN;
};

// The ledger text of a return: "R.Inv: 57", or "R.Inv: 57 (S.Inv:120,118)"
// when lines were pulled in from sale invoices.
QString SaleReturnDetails(qint64 number, const QString& sourceInvoices);
// The invoice list back from such a text ("" when it names none).
QString SourceInvoicesOf(const QString& details);
// What the ledger row keeps: the bill total in whole units, halves away from
// zero; returned (Ret) the same, or, once an amount is paid back, the grand
// total less that amount, to the cent as written (4875.56 paid 500: 4375.56).
struct ReturnAmounts {
  double billTot = 0, ret = 0, debit = 0;
};
ReturnAmounts ReturnLedgerAmounts(double grandTotal, double paid);

// Throws documents::Refused or db::Error (nothing written then).
documents::Posted SaveSaleReturn(const SaleReturn& r);

// The received amount of stored return `number`, whose grand total the
// window shows: its ledger row gets Debit = amount and Ret = grand total -
// amount (to the cent, as ReturnLedgerAmounts), then the customer's balance
// is walked; one transaction. The customer, or nothing when the return has
// no ledger row (nothing is written then).
std::optional<qint64> PostPaidBack(qint64 number, double grandTotal, double amount, qint64 smid, qint64 uid,
                                   const QString& compN);

// The owner's finished lines (a work row with a Net) in line order.
std::vector<SaleReturnLine> SaleWorkLines(const gridwork::Owner& o);

// A stored return's header and its ledger row.
struct StoredSaleReturn {
  qint64 number = 0, cid = 0, smid = 0, srid = 0;
  QString rndt, refNo;
  QDate dat;
  bool advanceTax = false;
  int flrTyp = 0;
  double debit = 0;        // paid back (the ledger row's Debit)
  QString sourceInvoices;  // from the ledger row's Details
};
std::optional<StoredSaleReturn> FindSaleReturn(qint64 number);
// Its lines in line order (sno 1, 2, 3... as the window shows them).
std::vector<SaleReturnLine> StoredSaleReturnLines(qint64 number);

// The owner's work rows replaced by these lines (serials as given), each
// keyed `rndt` and stamped with the header; one transaction.
struct WorkHeader {
  QString rndt;
  qint64 cid = 0, smid = 0, srid = 0;
  QDate dat;
};
void WriteSaleWorkLines(const gridwork::Owner& o, const std::vector<SaleReturnLine>& lines, const WorkHeader& h);

// ---- sale invoices a return takes lines from ----
// One entry per invoice, newest first: number + six blanks + customer name
// + four blanks + date ("dd-MMM-yyyy"). The 200 newest; or the 10 newest
// numbered at most `atMost` (none for 0 or less).
QStringList NewestInvoiceEntries();
QStringList InvoiceEntriesUpTo(qint64 atMost);
// The number of an entry: the text before its first blank.
qint64 InvoiceEntryNumber(const QString& entry);

struct InvoiceHead {
  qint64 cid = 0, smid = 0, srid = 0;
};
std::optional<InvoiceHead> FindInvoiceHead(qint64 number);
// The lines of the invoices, by line number (then invoice number), as the
// return's lines 1, 2, 3...
std::vector<SaleReturnLine> InvoiceLines(const QList<qint64>& numbers);

}  // namespace returns
