/*
 * Takes a report layout from binding to the screen or to paper. ShowReport and PrintReport both go
 * through bind, which fills in logo, header and data; after that the layout is moved along, either
 * into a preview window or into PrintBoundReport, which paginates it and hands the pages to the
 * sink or the printer. ShowReportSafe and PrintBoundReport do no binding, so their callers must
 * pass a layout that already has its data.
 */
#include "core/ReportDisplay.h"

#include <QFile>
#include <QImageReader>
#include <QMdiSubWindow>
#include <QPrinter>

#include "core/AppState.h"
#include "core/ShellHooks.h"
#include "platform/paths.h"
#include "platform/report/Preview.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "platform/db/database.h"

namespace {

report::Preview* showPreview(report::Layout layout, const QString& printer) {
  auto* preview = new report::Preview(std::move(layout), printer);
  // With the hook set, the preview may end up inside an MDI frame; it is then the frame that has
  // to be maximized. Without the hook it opens as a window of its own.
  if (shellhooks::showChild) {
    shellhooks::showChild(preview);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(preview->parentWidget())) frame->showMaximized();
  } else {
    preview->show();
  }
  preview->raise();
  preview->activateWindow();
  // The keys scroll the page at once; holding the focus also keeps the
  // preview in front when the main window becomes active again.
  if (auto* page = preview->findChild<QWidget*>(QStringLiteral("PageArea"))) page->setFocus(Qt::OtherFocusReason);
  return preview;
}

// The one sink, empty until set; the reference lets SetPrintSink replace what PrintBoundReport
// reads.
PrintSink& printSink() {
  static PrintSink sink;
  return sink;
}

void printOnPrinter(const report::Document& doc, const QString& name) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(name);
  if (!printer.isValid()) throw report::Error(QString("The printer %1 cannot be opened.").arg(name));
  report::print(doc, printer);
}

// What ShowReport does to a layout before it is laid out.
void bind(report::Layout& layout, const db::Query& query, bool header) {
  // Lives until bind returns, so it spans the reading of the query.
  const db::LongAct reportRead;
  SetReportLogo(layout);
  if (header) SetReportHeader(layout);
  layout.setData(report::Rowset::fromQuery(query));
  layout.bindDetailByPosition();
}

}  // namespace

// The labels start empty and SetReportHeader fills them by these names, so both must agree. Each
// rectangle is x, y, width, height: the second line ends at 420 + 240 = 660, where the third
// begins.
void AddCompanyHeader(report::Section& h) {
  h.picture("mono", {0, 0, 1000, 1000});
  h.label("Lbcomp", {1200, 0, 8400, 400}, QString()).size(16).bold();
  h.label("lbadd1", {1200, 420, 8400, 240}, QString());
  h.label("lbadd2", {1200, 660, 8400, 240}, QString());
  h.label("LbTel", {1200, 900, 8400, 240}, QString());
}

void SetReportHeader(report::Layout& layout) {
  layout.setCaption("Lbcomp", App().BusinessName);
  layout.setCaption("lbadd1", App().BusinessAddress1);
  layout.setCaption("lbadd2", App().BusinessAddress2);
  layout.setCaption("LbTel", App().BusinessContact);
}

void SetReportLogo(report::Layout& layout) {
  const QString file = paths::sysFile("Mono/KorvaniMono.jpg");
  if (!QFile::exists(file)) return;
  report::Control* mono = layout.find("mono");
  if (!mono) return;  // a layout without a logo shows none
  QImageReader reader(file);
  reader.setAutoTransform(true);
  const QImage img = reader.read();
  // An image that cannot be decoded leaves the picture as the layout had it.
  if (!img.isNull()) mono->picture = img;
}

report::Preview* ShowReport(report::Layout layout, const db::Query& query, bool header, bool direct, bool wrap) {
  bind(layout, query, header);
  if (direct) return showPreview(std::move(layout), report::GetDefaultPrinterName());
  return ShowReportSafe(std::move(layout), wrap);
}

QString SafeReportPrinter() {
  const QString current = report::GetDefaultPrinterName();
  if (report::PrinterIsA4Wide(current)) return current;
  const QString wide = report::FirstA4WidePrinter();
  return wide.isEmpty() ? current : wide;
}

report::Preview* ShowReportSafe(report::Layout layout, bool /*wrap*/) {
  return showPreview(std::move(layout), SafeReportPrinter());
}

QString ProgramPrinter() {
  const QString chosen = App().CurrentPrinterName;
  // A chosen printer that is no longer installed falls back to the default.
  if (!chosen.isEmpty() && report::findPrinter(chosen)) return chosen;
  return report::GetDefaultPrinterName();
}

void SetPrintSink(PrintSink sink) { printSink() = std::move(sink); }

void PrintReport(report::Layout layout, const db::Query& query, bool header) {
  bind(layout, query, header);
  PrintBoundReport(std::move(layout));
}

void PrintBoundReport(report::Layout layout) {
  const QString printer = ProgramPrinter();
  // Checked before pagination, which needs the paper of a named printer.
  if (report::installedPrinters().printers.empty() || printer.isEmpty())
    throw report::Error("No printer is installed. The report cannot be printed.");
  // The document points into `layout`, which must therefore outlive the printing below.
  const report::Document doc = report::paginate(layout, report::paperOf(printer));
  if (printSink()) printSink()(doc, printer);
  else printOnPrinter(doc, printer);
}
