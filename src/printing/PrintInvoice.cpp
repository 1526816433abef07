/*
 * Turns the printer choices in the options into one row of a fixed design table and runs that
 * row's fill function on the invoice. PrintInvoice loads the shared headings, then goes one of two
 * ways: dot-matrix, which names the port in the printing state and may end in the remote queue, or
 * laser and thermal, which check the document and the chosen design's kind first. LinesQuery
 * builds the query for an invoice's lines from the columns and tables of the same row.
 */
#include "printing/PrintInvoice.h"

#include <array>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "printing/FillCompanyWise.h"
#include "printing/FillHalfPage.h"
#include "printing/FillInvoice.h"
#include "printing/FillThermal.h"
#include "printing/InvoiceDesignTable.h"
#include "printing/PrintDotMatrix.h"
#include "printing/PrintState.h"

namespace invoiceprint {

namespace {

// Batch stands in more than one of the joined tables, so the columns carry their table's name. The
// amounts are worked out by the query: STP 50, Qty 4 and Disc 10 give AMT 200 and DVal 20.
constexpr const char* kRefLines =
    "Invoice.SNO, Invoice.Name, Invoice.Batch, BatchExpiry.ExpDate, Invoice.Qty, Stock.Pack, Invoice.STP, "
    "Invoice.STP * Invoice.Qty AS AMT, Invoice.Disc, Invoice.STP * Invoice.Qty * Invoice.Disc / 100 AS DVal, "
    "Invoice.NET";
// A line whose item or batch row is gone still prints (an empty expiry).
constexpr const char* kRefFrom =
    "Invoice LEFT JOIN Stock ON Stock.Code = Invoice.Code LEFT JOIN BatchExpiry ON BatchExpiry.Code = "
    "Invoice.Code AND BatchExpiry.Batch = Invoice.Batch";

// Option numbers as InvoiceDesigns() gives them; laser rows in the order the
// options window lists them (design 1 is option 6).
constexpr int kUsbRow = -1;
// Rows are found by their first value, not by position, and the first match wins, so a number may
// stand only once. Two rows can share a fill function and variant and differ in the layout alone,
// as 16 and 24 do.
constexpr std::array<DesignRow, 26> kDesigns{{
    // dot-matrix text styles 1 to 5 (written to the port), and the
    // dot-matrix invoice through a page printer (port "USB")
    {kUsbRow, "", FillDotMatrix, 0, nullptr, nullptr},
    {1, "", FillDotMatrix, 1, nullptr, nullptr},
    {2, "", FillDotMatrix, 2, nullptr, nullptr},
    {3, "", FillDotMatrix, 3, nullptr, nullptr},
    {4, "", FillDotMatrix, 4, nullptr, nullptr},
    {5, "", FillDotMatrix, 5, nullptr, nullptr},
    // laser designs 1 to 16
    {6, "rptInv1", FillInvoiceReport, 1, "SNO, Code, Name, STP, qty, Bon, Disc, STax, Net, Batch, UNT", nullptr},
    {7, "rptInv2", FillInvoiceReport, 2, "SNO, Code, Name, STP, qty, Bon, Disc, STax, Net, UNT", nullptr},
    {8, "rptInv3", FillInvoiceReport, 3, "Name, STP, qty, Bon, Disc, STax, Net, UNT", nullptr},
    {9, "rptInvComp", FillCompanyWiseInvoice, 1, nullptr, nullptr},
    {10, "rptInvCompAdj", FillCompanyWiseInvoice, 2, nullptr, nullptr},
    {16, "rptInvCompAdj2", FillCompanyWiseInvoice, 3, nullptr, nullptr},
    {12, "rptInv6", FillHalfPageInvoice, 0, "Name, STP, qty, Bon, Disc, STax, Net, Unt", nullptr},
    {15, "rptInv4inch", FillInvoice4x5, 0, "Name, STP, qty, Bon, Disc, STax, Net, Unt", nullptr},
    {17, "rptInvSK", FillInvoiceVR, 1, "Name, STP, qty, Bon, Disc, Net, SNO", nullptr},
    {18, "rptInvVR", FillInvoiceVR, 2, "Name, STP, qty, code, Disc, Net, SNO", nullptr},
    {19, "rptInvNMR", FillInvoiceNMR, 0, "SNO, Qty, Bon, Code, Name, Batch, STP, Disc, Stax, Net", nullptr},
    {20, "rptInvVR2", FillInvoiceVR, 3, "Name, STP, qty, code, Disc, Net, SNO", nullptr},
    {21, "rptInvRef", FillInvoiceRef, 0, kRefLines, kRefFrom},
    {22, "rptInvCmpNew", FillCompanyWiseInvoice, 4, nullptr, nullptr},
    {23, "rptInvVR3", FillInvoiceVR, 3, "Name, STP, qty, code, Disc, Net, SNO", nullptr},
    {24, "rptInvCompAdj3", FillCompanyWiseInvoice, 3, nullptr, nullptr},
    // thermal receipts
    {11, "rptInvThermGS", FillThermalReceipt, 1, "SNO, Name, STP, qty, Net, UNT", nullptr},
    {13, "rptInvThermGS15", FillThermalReceipt, 2, "Name, STP, Qty, Net", nullptr},
    {14, "rptInvTherm1", FillThermalReceipt, 3, "SNO, Name, STP, Qty, Bon, Disc, Net", nullptr},
    {25, "rptInvTherm3", FillThermalReceipt, 3, "Name, STP, Qty, Net, Disc", nullptr},
}};

bool invoiceExists(qint64 invNo) { return HasRecords(db::Query("SELECT 1 FROM InvM WHERE InvNo = ?", {invNo})); }

// A null row counts as not printed, so the result of FindDesignRow can be passed on unchecked.
bool run(const DesignRow* row, const documents::PrintCall& call) {
  return row && row->fill && row->fill(*row, call);
}

}  // namespace

const DesignRow* FindDesignRow(int option) {
  for (const DesignRow& r : kDesigns)
    if (r.option == option) return &r;
  return nullptr;
}

// Bound values cannot stand for columns or tables, so those are pasted in from the row and just
// the number is bound. The row must have columns; without tables of its own it reads Invoice
// alone, so option 13 selects Name, STP, Qty, Net FROM Invoice.
db::Query LinesQuery(const DesignRow& row, qint64 invNo) {
  return db::Query::trusted(QString("SELECT %1 FROM %2 WHERE Invoice.Invno = ? ORDER BY Invoice.SNO")
                                .arg(QString::fromLatin1(row.columns),
                                     QString::fromLatin1(row.from ? row.from : "Invoice")),
                            {invNo});
}

}  // namespace invoiceprint

void QueueRemotePrint(qint64 invNo) {
  db::Transaction tx;
  // The serial is drawn in the transaction that uses it, so a failed insert commits neither.
  const qint64 sno = tx.drawNext("RemPrint", "sno");
  db::exec(db::Query("INSERT INTO RemPrint (sno, LC, NBR, UID) VALUES (?, 1, ?, ?)", {sno, invNo, App().CurUID}));
  tx.commit();
}

bool PrintInvoice(const documents::PrintCall& call) {
  using namespace invoiceprint;
  LoadPrintHeads();
  const Options& o = Opt();
  const PrinterKind kind = o.printerKind();
  if (kind == PrinterKind::DotMatrix) {
    const DotMatrixPort port = o.dotMatrixPort();
    Prn().PrnPort = DotMatrixPortName();
    if (o.PrintLocationRemote()) {
      QueueRemotePrint(call.number);
      return true;
    }
    if (!invoiceExists(call.number)) return false;
    // The port outranks the style: USB with style 3 takes row -1, LPT1 with style 3 takes row 3.
    return run(FindDesignRow(port == DotMatrixPort::USB ? kUsbRow : o.DotMatrixStyle()), call);
  }
  // Laser and thermal designs print only a saved invoice, as stored.
  if (!call.stored || call.docType != QLatin1String("INV")) return false;
  const int option = kind == PrinterKind::Laser ? o.LaserInvoiceStyle() : o.ThermalStyle();
  const InvoiceDesign* design = FindInvoiceDesign(option);
  // Laser and thermal options draw on the same run of numbers, so a number of the other kind is
  // refused here.
  if (!design || design->kind != kind) return false;
  if (!invoiceExists(call.number)) return false;
  return run(FindDesignRow(option), call);
}
