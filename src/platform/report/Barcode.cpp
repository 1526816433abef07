#include "platform/report/Barcode.h"

#include <zint.h>

#include <QPainter>
#include <algorithm>
#include <memory>

namespace report {

namespace {

bool holds(QChar c) {
  const QChar u = c.toUpper();
  return (u >= QLatin1Char('A') && u <= QLatin1Char('Z')) || (u >= QLatin1Char('0') && u <= QLatin1Char('9')) ||
         QStringLiteral(" -.$/+%").contains(u);
}

struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

}  // namespace

QChar code39Refused(const QString& text) {
  for (QChar c : text)
    if (!holds(c)) return c;
  return QChar();
}

std::vector<Bar> code39Bars(const QString& text) {
  QString data = text;
  if (data.startsWith(QLatin1Char('*'))) data.remove(0, 1);
  if (data.endsWith(QLatin1Char('*'))) data.chop(1);
  data = data.toUpper();
  if (data.isEmpty() || !code39Refused(data).isNull()) return {};
  std::unique_ptr<zint_symbol, SymbolDeleter> sym(ZBarcode_Create());
  if (!sym) return {};
  sym->symbology = BARCODE_CODE39;
  sym->show_hrt = 0;
  const QByteArray bytes = data.toLatin1();
  if (ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size())) >=
          ZINT_ERROR ||
      ZBarcode_Buffer_Vector(sym.get(), 0) >= ZINT_ERROR || !sym->vector)
    return {};
  double from = 1e30, to = -1e30;
  for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next) {
    from = std::min<double>(from, r->x);
    to = std::max<double>(to, r->x + r->width);
  }
  std::vector<Bar> bars;
  if (to <= from) return bars;
  for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
    bars.push_back({(r->x - from) / (to - from), r->width / (to - from)});
  return bars;
}

void drawCode39(QPainter& painter, const QRectF& box, const QString& text, const QColor& color) {
  const std::vector<Bar> bars = code39Bars(text);
  for (const Bar& b : bars)
    painter.fillRect(QRectF(box.left() + b.left * box.width(), box.top(), b.width * box.width(), box.height()), color);
}

}  // namespace report
