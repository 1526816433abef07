// Time to print a sale invoice as dot-matrix text in style 1 (read, written
// and handed to the port, here a file) and on the page printer of the USB
// form (up to the laid-out page), on the generated database:
//   korvani_gen 5000 40000 30 20000     (30 lines an invoice, 20,000 customers)
//   build/bench/bench_dotmatrix
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Options.h"
#include "core/ReportDisplay.h"
#include "platform/rawport.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "printing/PrintInvoice.h"

namespace {
// The median of `runs` calls of f(i).
template <class F>
double medianMs(int runs, F&& f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) t.push_back(bench::timedMs([&] { f(i); }));
  return bench::median(std::move(t));
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir sys;
  qputenv("KORVANI_SYSPATH", sys.path().toUtf8());
  QApplication app(argc, argv);
  if (!bench::open()) {
    std::fprintf(stderr, "run korvani_gen first\n");
    return 1;
  }
  Options& o = Opt();
  o.setPrinterKind(PrinterKind::DotMatrix);
  o.setDotMatrixPort(DotMatrixPort::LPT1);
  o.setInvoiceStyle(1);
  o.setPrintPrevBalance(true);
  o.setPrintShopHeading(true);
  o.setWarrantyNote(1);
  const QString port = sys.filePath("lpt1.prn");
  rawport::setPortPath("LPT1", port);
  report::setPrinterSource([] { return report::PrinterInventory{{{"Epson", QPageSize(QPageSize::A4)}}, "Epson"}; });
  int pages = 0;
  SetPrintSink([&pages](const report::Document& doc, const QString&) { pages = doc.pageCount(); });

  const qint64 last = qint64(ValNum(GetValue("InvM", "MAX(InvNo)")));
  const qint64 lines = RecCount("Invoice", {"Invno = ?", {last}});
  const int runs = 25;
  PrintInvoice({"INV", last, true, 2, 0, false});  // warm the caches
  const double style1 = medianMs(runs, [&](int i) { PrintInvoice({"INV", last - i, true, 2, 0, false}); });
  const qint64 bytes = QFileInfo(port).size();
  o.setDotMatrixPort(DotMatrixPort::USB);
  PrintInvoice({"INV", last, true, 2, 0, false});
  const double usb = medianMs(runs, [&](int i) { PrintInvoice({"INV", last - i, true, 2, 0, false}); });
  std::printf("invoice %lld with %lld lines:\n", last, lines);
  std::printf("  style 1, read and written to the port (%lld bytes): median %.1f ms\n", bytes, style1);
  std::printf("  USB page, read and laid out (%d page): median %.1f ms\n", pages, usb);
  return 0;
}
