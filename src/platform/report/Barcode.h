#pragma once
#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// Code 39 barcodes drawn from libzint's bars, so that no barcode font is
// needed on the workstation.
namespace report {

// A text box in this font is drawn as the Code 39 barcode of its text, over
// the whole box, as the barcode font of that name would draw it. The box
// still binds to its column like any text box.
inline constexpr const char* kCode39Font = "Bar-Code 39";

// Code 39 has capital letters, digits, space and - . $ / + %; lower case is
// drawn as capitals. The first character of `text` it cannot hold, or a null
// QChar when it holds them all.
QChar code39Refused(const QString& text);

// One bar: its left edge and width as parts of the symbol's width (0..1).
struct Bar {
  double left, width;
};
// The bars of the Code 39 symbol of `text`. A "*" at either end is the
// text's own start or stop mark and is not encoded (libzint adds both).
// Empty when nothing is left or the text has a character Code 39 lacks.
std::vector<Bar> code39Bars(const QString& text);

// Draws those bars over the whole box, as tall as the box, with no
// human-readable line; draws nothing when there are no bars.
void drawCode39(QPainter& painter, const QRectF& box, const QString& text, const QColor& color = Qt::black);

}  // namespace report
