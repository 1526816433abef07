/*
 * Reads the rows an invoice design needs, turns them into balance figures and captions, and sends
 * the finished layout to the preview or the printer. A filler reads the ledger row first, since
 * both balance rules start from it, then passes the resulting figures to the block's captions.
 * Missing rows come back as nullopt, while missing notes and pictures come back empty, so callers
 * test for absence instead of catching errors. Output goes through one choice: the direct-print
 * option, then whether a printer can be used.
 */
#include "printing/InvoiceParts.h"

#include <QFile>
#include <QImageReader>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/InfoCells.h"
#include "core/Ledger.h"
#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "core/Rounding.h"
#include "platform/db/database.h"
#include "platform/report/Format.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"

namespace invoiceprint {

using db::Query;

namespace {
double num(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

// Auto-transform applies the orientation stored in the picture, so a rotated photo comes out
// upright. A missing or undecodable file gives a null image.
QImage readImage(const QString& file) {
  if (file.isEmpty() || !QFile::exists(file)) return QImage();
  QImageReader reader(file);
  reader.setAutoTransform(true);
  return reader.read();
}
}  // namespace

std::optional<InvLogRow> ReadInvLog(qint64 invNo) {
  QSqlQuery q = db::exec(
      Query("SELECT InvNo, Dat, InvTime, CID, Name, Address, Contact, AID, Area, SRID, SRName, SMID, SMName, Txt, "
            "SMContact, SRContact, CustContact, RefNo, Advt, FLRTyp, FlrRatio, AdvTax, LicNo, LicExp, CNIC, NTN, "
            "Filer FROM InvLog WHERE InvNo = ?",
            {invNo}));
  if (!q.next()) return std::nullopt;
  InvLogRow r;
  // The pointers stand in exactly the order of the SELECT list, because values are assigned by
  // position. A column added or moved in one must be changed the same way in the other.
  QVariant* cells[] = {&r.InvNo,   &r.Dat,       &r.InvTime,     &r.CID,    &r.Name,   &r.Address, &r.Contact,
                       &r.AID,     &r.Area,      &r.SRID,        &r.SRName, &r.SMID,   &r.SMName,  &r.Txt,
                       &r.SMContact, &r.SRContact, &r.CustContact, &r.RefNo, &r.Advt,  &r.FLRTyp,  &r.FlrRatio,
                       &r.AdvTax,  &r.LicNo,     &r.LicExp,      &r.CNIC,   &r.NTN,    &r.Filer};
  int i = 0;
  for (QVariant* c : cells) *c = q.value(i++);
  return r;
}

std::optional<InvoiceLedgerRow> ReadInvoiceLedgerRow(qint64 invNo, qint64 cid, bool anyBillTotal) {
  // The second half of the OR is a switch: binding 1 lets any bill total through, binding 0 leaves
  // BillTot > 0 to decide. With several matching rows the lowest Entry, then SNO, wins.
  QSqlQuery q = db::exec(Query("SELECT BillTot, Debit, Balance FROM CustAcc WHERE RefNo = ? AND CID = ? AND LOC = 1 "
                               "AND (BillTot > 0 OR ? = 1) ORDER BY Entry, SNO LIMIT 1",
                               {invNo, cid, anyBillTotal ? 1 : 0}));
  if (!q.next()) return std::nullopt;
  return InvoiceLedgerRow{num(q.value(0)), num(q.value(1)), num(q.value(2))};
}

std::optional<CustomerFacts> ReadCustomer(qint64 cid) {
  QSqlQuery q = db::exec(Query("SELECT Typ, Balance FROM Customer WHERE CID = ?", {cid}));
  if (!q.next()) return std::nullopt;
  return CustomerFacts{int(num(q.value(0))), num(q.value(1))};
}

double QcBalOf(qint64 cid) {
  // The sum expression is spliced in as SQL text; only the customer number is bound. Without
  // ledger rows the sum is Null, which COALESCE turns into 0.
  QSqlQuery q =
      db::exec(Query::trusted("SELECT COALESCE(" + QcBalSum() + ", 0) FROM CustAcc WHERE CID = ?", {cid}));
  return q.next() ? num(q.value(0)) : 0.0;
}

// The flag is tested before the mode, so it wins even in mode 0. Stored balance 700, bill 500 and
// received 200 give previous 700 + 200 - 500 = 400 and grand total 700 + 200 = 900. The first two
// cases differ only in the net: qcBal with the flag, the ledger row's balance without it.
BalanceFigures BalanceByCaller(const InvoiceLedgerRow& row, double storedBalance, double qcBal, int mode, bool flag) {
  const double d = row.Debit, t = row.BillTot, r = row.Balance;
  const double k = RoundHalfAway(storedBalance);
  if (flag) return {k + d - t, k + d, d, qcBal};
  if (mode != 0) return {k + d - t, k + d, d, r};
  return BalanceByLedgerRow(row);
}

// The row's balance already includes this bill and the amount received, so both are undone: adding
// Debit gives the total before payment, and taking off BillTot gives the balance before the
// invoice.
BalanceFigures BalanceByLedgerRow(const InvoiceLedgerRow& row) {
  const double d = row.Debit, t = row.BillTot, r = row.Balance;
  return {r + d - t, r + d, d, r};
}

void SetBalanceBlockVisible(report::Layout& layout, bool on, const QStringList& rules) {
  for (const char* name : kBalanceBlock) layout.setVisible(name, on);
  for (const QString& name : rules) layout.setVisible(name, on);
}

// Only the four value labels are written; the captions beside them stay as designed. Visibility is
// set separately by SetBalanceBlockVisible.
void FillBalanceBlock(report::Layout& layout, const BalanceFigures& f) {
  layout.setCaption("Label29", Amount(f.previous));
  layout.setCaption("Label32", Amount(f.grandTotal));
  layout.setCaption("Label34", Amount(f.received));
  layout.setCaption("Label36", Amount(f.net));
}

QString WarrantyNote(int note) {
  QSqlQuery q = db::exec(Query("SELECT Txt FROM Warranty WHERE SNO = ?", {note}));
  return q.next() && !q.value(0).isNull() ? q.value(0).toString() : QString();
}

QString ForLine() { return "For  " + App().BusinessName; }

QImage SignatureImage() {
  const QImage stored = readImage(InfoGet(InfoCell::SignaturePath));
  // The cached copy is used also when the stored file exists but cannot be read as a picture.
  if (!stored.isNull()) return stored;
  return readImage(options::CacheFile(options::Picture::Signature));
}

QString EndNote() {
  const QVariant v = InfoValue(InfoCell::EndNoteText);
  // Only Null becomes "."; a stored empty text stays empty.
  return v.isNull() ? QStringLiteral(".") : v.toString();
}

QImage EndNoteImage() { return readImage(options::CacheFile(options::Picture::EndNote)); }

QString WholeText(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return QString();
  bool ok = false;
  const double d = v.toDouble(&ok);
  // The cast drops the fraction toward zero, so 12.9 prints as "12", while text that is no number,
  // such as "A-7", passes unchanged.
  return ok ? QString::number(qint64(d)) : v.toString();
}

QString Amount(double v) { return report::formatValue(v, "0.00"); }
QString WholeAmount(double v) { return report::formatValue(v, "0") + ".00"; }

namespace {

// A new station prints directly by default; without a printer the invoice
// is shown instead, where it can be saved as PDF, and the preview says why.
bool noPrinter() { return ProgramPrinter().isEmpty() || report::installedPrinters().printers.empty(); }

void sayShownForNoPrinter(report::Preview* preview) {
  // The preview pointer may be null, in which case there is nothing to put the note on.
  if (preview) preview->setNote(QString::fromLatin1(kShownWithoutPrinter));
}

}  // namespace

void ShowOrPrint(report::Layout layout, const db::Query& lines) {
  // The note is added only when printing was asked for and no printer could take it; a preview
  // chosen by option carries none.
  if (!Opt().PrintDirect()) {
    ShowReport(std::move(layout), lines, false, false, false);
  } else if (noPrinter()) {
    sayShownForNoPrinter(ShowReport(std::move(layout), lines, false, false, false));
  } else {
    PrintReport(std::move(layout), lines, false);
  }
}

void ShowOrPrintBound(report::Layout layout) {
  if (!Opt().PrintDirect()) ShowReportSafe(std::move(layout));
  else PrintOrShowBound(std::move(layout));
}

// Does not look at the direct-print option: a caller that comes here directly prints whatever the
// option says, while ShowOrPrintBound checks it first.
void PrintOrShowBound(report::Layout layout) {
  if (noPrinter()) sayShownForNoPrinter(ShowReportSafe(std::move(layout)));
  else PrintBoundReport(std::move(layout));
}

}  // namespace invoiceprint
