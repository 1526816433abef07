/*
 * Answers printer questions from an inventory fetched anew on each call, either from Qt or from a
 * replacement function held in one process-wide slot. Name lookup, default name and width checks
 * all go through installedPrinters, so a replacement changes them together.
 */
#include "platform/report/Printers.h"

#include <QPrinterInfo>

namespace report {

namespace {
std::function<PrinterInventory()>& source() {
  static std::function<PrinterInventory()> s;
  return s;
}

PrinterInventory systemPrinters() {
  PrinterInventory inv;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    PrinterDesc d;
    d.name = info.printerName();
    const QPageSize size = info.defaultPageSize();
    // Without a valid default size the descriptor keeps its initial A4, so its width stays usable.
    if (size.isValid()) d.paper = size;
    inv.printers.push_back(d);
  }
  inv.defaultName = QPrinterInfo::defaultPrinterName();
  return inv;
}
}  // namespace

int PrinterDesc::widthTwips() const {
  const QSizeF mm = paper.size(QPageSize::Millimeter);
  // Landscape takes the paper's height as its width: A4 gives 297 mm, 16838 twips.
  const double w = orientation == QPageLayout::Landscape ? mm.height() : mm.width();
  return qRound(w * 1440 / 25.4);
}

PrinterInventory installedPrinters() { return source() ? source()() : systemPrinters(); }

void setPrinterSource(std::function<PrinterInventory()> s) { source() = std::move(s); }

std::optional<PrinterDesc> findPrinter(const QString& name) {
  // The inventory is a temporary that lasts only for the loop, hence the returned copy.
  for (const PrinterDesc& p : installedPrinters().printers)
    if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p;
  return std::nullopt;
}

QString GetDefaultPrinterName() { return installedPrinters().defaultName.trimmed(); }

bool PrinterIsA4Wide(const QString& name) {
  const auto p = findPrinter(name);
  // A name that is not installed gives false.
  return p && p->widthTwips() >= kA4WidthTwips;
}

QString FirstA4WidePrinter() {
  for (const PrinterDesc& p : installedPrinters().printers)
    if (p.widthTwips() >= kA4WidthTwips) return p.name;
  return QString();
}

}  // namespace report
