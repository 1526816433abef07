#pragma once
#include <functional>

#include "platform/db/sql.h"
#include "platform/report/Layout.h"

namespace report {
class Preview;
struct Document;
}  // namespace report

// Showing a report layout: the company header, the logo, the query bound to
// the detail by position, and the preview window as a child of the main
// window. Errors (a failing query, a layout that does not fit its query)
// reach the caller as db::Error or report::Error; nothing is shown then.
//
//   report::Layout r = rptCust();                // declared by its subsystem
//   r.setCaption("Label2", "Areas : All");
//   ShowReport(std::move(r), {"SELECT CID, CName, Balance FROM Customer ORDER BY CID"});

// Binds and shows one layout. `header` fills the company header labels;
// `direct` shows the preview on the default printer's paper, otherwise
// ShowReportSafe lays it out on an A4-wide printer's paper. `wrap` is
// accepted for the callers' sake and changes nothing.
report::Preview* ShowReport(report::Layout layout, const db::Query& query, bool header = true,
                            bool direct = false, bool wrap = false);

// The company header labels Lbcomp, lbadd1, lbadd2, LbTel from the program
// state. Throws report::Error when the layout lacks one of them.
void SetReportHeader(report::Layout& layout);
// Places those labels and the logo `mono` at the top of a full-page layout's
// section, as the printed lists and documents have them.
void AddCompanyHeader(report::Section& section);

// The logo Mono/KorvaniMono.jpg under SysPath into the picture `mono`, when
// both the file and the picture exist.
void SetReportLogo(report::Layout& layout);

// Shows a bound layout laid out for a printer at least as wide as A4: the
// default printer when it is, else the first installed one that is (the
// machine's default printer is never changed); the default printer's paper
// when none is.
report::Preview* ShowReportSafe(report::Layout layout, bool wrap = false);

// The printer a report is laid out for by ShowReportSafe.
QString SafeReportPrinter();

// Binds a layout as ShowReport binds it and prints it at once, without a
// preview or a print dialog, on the program's printer (ProgramPrinter),
// laid out on that printer's paper. Throws report::Error saying why nothing
// was printed (no printer installed, the printer cannot be opened), and
// what the query throws.
void PrintReport(report::Layout layout, const db::Query& query, bool header = true);
// Prints a layout whose data is already set, as PrintReport does.
void PrintBoundReport(report::Layout layout);

// The printer the program prints to: the one chosen in the program when it
// is installed, else the default printer; empty when there is none.
QString ProgramPrinter();

// Where PrintReport sends the laid-out pages: by default the named printer.
// The document points into the layout and lives only for the call.
// Tests put their own sink here; an empty sink goes back to the printer.
using PrintSink = std::function<void(const report::Document& doc, const QString& printer)>;
void SetPrintSink(PrintSink sink);
