#pragma once
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/report/Layout.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

// One renderer for every output: a layout with its data is laid out into
// pages once (paginate), then the same pages are painted onto a PDF writer,
// a printer or an image, or read back as text.
namespace report {

// What one control shows at one place of one page (twips from the paper's
// top left corner).
struct Item {
  const Control* control = nullptr;  // style; the layout must outlive the document
  QRect rect;
  QLine line;     // Line controls
  QString text;   // labels, text and function boxes
};

struct Page {
  std::vector<Item> items;
};

struct Document {
  QString title;  // the preview's caption
  QString name;   // of the saved file and the PDF's title
  QPageSize paper;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QSize sizeTwips;  // of the paper in its orientation
  std::vector<Page> pages;

  int pageCount() const { return int(pages.size()); }
};

// Lays a report out a few pages at a time, so a preview can show its first
// page before the rest is laid out. Pages are numbered (%p, %P and the
// dates of labels) once the whole report is laid out.
class Paginator {
 public:
  // A layout whose rows are all there.
  Paginator(const Layout& layout, const QPageSize& paper);
  // A layout whose rows may still be coming in (Rowset::stream): they are
  // taken in as the pages need them, waiting for the read.
  Paginator(Layout& layout, const QPageSize& paper);
  ~Paginator();
  Paginator(const Paginator&) = delete;
  Paginator& operator=(const Paginator&) = delete;

  // Lays out until `pages` pages are complete; true when the report is done.
  // Without `wait` it stops early, instead of waiting, where rows still
  // being read have not come yet.
  bool layOut(int pages, bool wait = true);
  bool finished() const;
  // The pages so far; the last one may still be growing until finished().
  const Document& document() const;
  // The whole document, laid out to its end.
  Document take();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Fills a page's %p, %P and date marks (page from 0, total as shown).
void numberPage(Page& page, int index, const QString& total);

// Lays the layout's data out on pages. `paper` is used when the layout does
// not name its own. Throws Error when a box names a column the data lacks,
// or when its rows are still being read.
Document paginate(const Layout& layout, const QPageSize& paper = QPageSize(QPageSize::A4));

// Paints one page; the painter's device has `dotsPerInch` resolution and its
// origin at the paper's corner. `printerDpi` is the resolution of the
// printer the page is meant for where the device is not its raster (a PDF):
// barcodes are drawn in whole dots of it. 0: the device's own dots.
void paintPage(const Document& doc, int page, QPainter& painter, double dotsPerInch, double printerDpi = 0);
// Each page on a PDF writer or printer set to the document's paper.
void paint(const Document& doc, QPagedPaintDevice& device, double dotsPerInch, double printerDpi = 0);
// A PDF for whatever printer it goes to later: barcodes in whole dots of a
// label printer (kLabelPrinterDpi), at their exact widths.
bool writePdf(const Document& doc, const QString& fileName);
// On the printer, barcodes in its own dots; a printer that writes a PDF
// file is treated as writePdf treats it.
void print(const Document& doc, QPrinter& printer);
QImage renderPage(const Document& doc, int page, double dotsPerInch);

// The text of each page: one line per row of items (same top), items of a
// row in left-to-right order separated by a tab.
QStringList pageTexts(const Document& doc);

}  // namespace report
