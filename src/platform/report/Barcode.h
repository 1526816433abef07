#pragma once
#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// Code 39 barcodes drawn from libzint's bars, so that no barcode font is
// needed on the workstation.
namespace report {

// A text box in this font is drawn as the Code 39 barcode of its text, as
// the barcode font of that name would draw it: bars of the font's own width
// from the box's left edge, not stretched to the box. The box still binds to
// its column like any text box.
inline constexpr const char* kCode39Font = "Bar-Code 39";

// Blank modules kept on each side of a symbol, inside its box, so that a
// scanner tells it from its neighbour.
inline constexpr int kQuietModules = 10;
// A label printer's resolution, the coarsest of the printers labels go to.
// Where the printer is not known (a PDF), bars are drawn in whole dots of
// it: 300 and 600 dpi printers print such bars as evenly, a 203 dpi one
// exactly.
inline constexpr double kLabelPrinterDpi = 203;
// The narrowest bar drawn: one dot of a label printer, in twips.
inline constexpr double kMinModuleTwips = 1440.0 / kLabelPrinterDpi;

// Code 39 has capital letters, digits, space and - . $ / + %; lower case is
// drawn as capitals. The first character of `text` it cannot hold, or a null
// QChar when it holds them all.
QChar code39Refused(const QString& text);

// One bar: its left edge and width in modules from the symbol's first bar.
struct Bar {
  double left, width;
};
// The bars of the Code 39 symbol of `text` and its width in modules (no
// quiet zone). A "*" at either end is the text's own start or stop mark and
// is not encoded (libzint adds both). No bars when nothing is left or the
// text has a character Code 39 lacks.
struct Symbol {
  std::vector<Bar> bars;
  double modules = 0;
};
Symbol code39Symbol(const QString& text);

// The module (narrow bar) of the barcode font at `points` size, in twips:
// one character of the symbol as wide as the font's em.
double code39Module(double points);

// The module `text` is drawn with in a box `boxWidth` wide (any unit; the
// modules in the same unit): `natural`, or less where the symbol and its
// quiet zones would not fit, never below `smallest`. 0 when the text has no
// symbol or it does not fit even then.
double code39FitModule(const QString& text, double boxWidth, double natural, double smallest);

// Whether the barcode of `text` fits a box `boxTwips` wide in the font at
// `points` size.
bool code39Fits(const QString& text, double boxTwips, double points);

// Draws the symbol in the box, as tall as the box, after a quiet zone at its
// left edge, with the module code39FitModule gives (`natural` and
// `smallest` in the painter's units). The module is taken down to whole
// dots of the printer and every bar edge put on a dot, counted from the
// device's origin, so that the printer prints each module as the same
// number of dots. `dot` is that printer dot in device units: 1 where the
// device is the raster itself (an image, a screen), more where the device
// only describes the page (a PDF of 600 units to the inch for a 203 dpi
// printer: 600 / 203), whose bars then keep their exact widths. No
// human-readable line; nothing when the symbol does not fit.
void drawCode39(QPainter& painter, const QRectF& box, const QString& text, double natural, double smallest,
                const QColor& color = Qt::black, double dot = 1);

}  // namespace report
