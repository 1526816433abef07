#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

// Rendered output read back by tools independent of the program: the words
// of a PDF with their boxes (pdftotext -bbox, poppler-utils) and the
// barcodes of an image (zbarimg, zbar-tools). A missing tool fails the test:
// the test run installs both.
namespace readback {

// One word of a PDF page: its box in points from the page's top left.
struct Word {
  int page = 0;  // from 0
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  QString text;
};

std::vector<Word> pdfWords(const QString& pdfFile);
// The title in the PDF's document information (pdfinfo).
QString pdfTitle(const QString& pdfFile);

// The lines of a page as pdftotext reads them: words of the same baseline
// (within a point), left to right.
std::vector<std::vector<Word>> pdfLines(const std::vector<Word>& words, int page = 0);

// What zbarimg decodes in the part `area` of the image (the whole image when
// empty), as "TYPE:data" ("CODE-39:AB12"), one entry per symbol.
QStringList barcodes(const QImage& image, const QRect& area = QRect());
// The same for many parts of one image, each read on its own, in one run of
// zbarimg: one list per area, in the areas' order.
std::vector<QStringList> barcodes(const QImage& image, const std::vector<QRect>& areas);

// The pages of a PDF as poppler rasterises them (pdftoppm, grey, with its
// usual anti-aliasing) at `dpi`.
std::vector<QImage> pdfPages(const QString& pdfFile, int dpi);

}  // namespace readback
