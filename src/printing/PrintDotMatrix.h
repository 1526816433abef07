#pragma once
#include <QByteArray>
#include <QtGlobal>

#include "printing/InvoiceDesignTable.h"

namespace report {
class Layout;
}

// The sale invoice on a dot-matrix printer: five text styles with ESC/P
// control bytes written to the port PrnPort, or, on a printer attached by
// USB, the same invoice laid out as lines of fixed-pitch text on one page of
// the program's printer. Each reads the invoice, its ledger row and the
// options itself; the heading comes from PrnHead1..4 (LoadPrintHeads).
//
// The text is built whole in memory and handed to the port at once, so an
// error (an invoice without lines, a port that cannot be opened) leaves the
// port as it was.

// Style 1 shows its own errors ("Printing Error") and never throws; it
// returns false when it printed nothing (a port that cannot be opened), so
// that the dispatcher does not report the invoice as printed. The others
// throw their errors to the caller (db::Error, rawport::Error,
// report::Error).
bool PrintDotMatrixStyle1(qint64 invNo);
void PrintDotMatrixStyle2(qint64 invNo);
void PrintDotMatrixStyle3(qint64 invNo);
void PrintDotMatrixStyle4(qint64 invNo);
void PrintDotMatrixStyle5(qint64 invNo);
// Prints at once on the program's printer (no dialog); throws like styles
// 2 to 5. The page is laid out whole before the printer is touched.
void PrintDotMatrixUSB(qint64 invNo);

namespace dotmatrix {

// The bytes style 1..5 sends to the port for the invoice. Throws
// report::Error for an invoice without lines, db::Error.
QByteArray InvoiceText(qint64 invNo, int style);
// The one page PrintDotMatrixUSB prints, bound and ready.
report::Layout InvoicePage(qint64 invNo);

}  // namespace dotmatrix

namespace invoiceprint {
// The dispatcher's filler of the dot-matrix rows: design 1..5 a text style,
// 0 the page for a USB printer.
bool FillDotMatrix(const DesignRow& row, const documents::PrintCall& call);
}  // namespace invoiceprint
