#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The system's printers as the report layer sees them (CUPS through Qt).
namespace report {

struct PrinterDesc {
  QString name;
  QPageSize paper = QPageSize(QPageSize::A4);
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  // Width of the printer's page in its current paper and orientation.
  int widthTwips() const;
};

struct PrinterInventory {
  std::vector<PrinterDesc> printers;  // in the system's order
  QString defaultName;                // empty: no default printer
};

// The installed printers. The source can be replaced (tests install a
// fixed list); an empty function goes back to the system's printers.
PrinterInventory installedPrinters();
void setPrinterSource(std::function<PrinterInventory()> source);

// A4 paper is 210 mm (11906 twips) wide; drivers report it rounded to whole
// points (11900), so a page counts as A4-wide from 209.5 mm on.
constexpr int kA4WidthTwips = 11877;

std::optional<PrinterDesc> findPrinter(const QString& name);  // case-insensitive
QString GetDefaultPrinterName();
// True when that installed printer's page is at least as wide as A4 paper.
bool PrinterIsA4Wide(const QString& name);
// The first installed printer at least as wide as A4; empty when none.
QString FirstA4WidePrinter();

}  // namespace report
