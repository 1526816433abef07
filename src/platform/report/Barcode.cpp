#include "platform/report/Barcode.h"

#include <zint.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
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

Symbol code39Symbol(const QString& text) {
  QString data = text;
  if (data.startsWith(QLatin1Char('*'))) data.remove(0, 1);
  if (data.endsWith(QLatin1Char('*'))) data.chop(1);
  data = data.toUpper();
  Symbol out;
  if (data.isEmpty() || !code39Refused(data).isNull()) return out;
  std::unique_ptr<zint_symbol, SymbolDeleter> sym(ZBarcode_Create());
  if (!sym) return out;
  sym->symbology = BARCODE_CODE39;
  sym->show_hrt = 0;
  const QByteArray bytes = data.toLatin1();
  if (ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size())) >=
          ZINT_ERROR ||
      ZBarcode_Buffer_Vector(sym.get(), 0) >= ZINT_ERROR || !sym->vector)
    return out;
  // The vector is drawn at zint's own scale; its narrowest bar is the module.
  double from = 1e30, to = -1e30, narrow = 1e30;
  for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next) {
    from = std::min<double>(from, r->x);
    to = std::max<double>(to, r->x + r->width);
    narrow = std::min<double>(narrow, r->width);
  }
  if (to <= from || narrow <= 0) return out;
  for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
    out.bars.push_back({(r->x - from) / narrow, r->width / narrow});
  out.modules = (to - from) / narrow;
  return out;
}

double code39Module(double points) {
  // a character is nine elements, three of them wide, and its gap: 13
  // modules at the ratio of 2 to 1
  return points * 20 / 13;
}

namespace {

double fitModule(const Symbol& s, double boxWidth, double natural, double smallest) {
  if (s.bars.empty()) return 0;
  const double need = s.modules + 2 * kQuietModules;
  const double module = std::min(natural, boxWidth / need);
  return module + 1e-9 < smallest ? 0 : module;
}

}  // namespace

double code39FitModule(const QString& text, double boxWidth, double natural, double smallest) {
  return fitModule(code39Symbol(text), boxWidth, natural, smallest);
}

bool code39Fits(const QString& text, double boxTwips, double points) {
  return code39FitModule(text, boxTwips, code39Module(points), kMinModuleTwips) > 0;
}

void drawCode39(QPainter& painter, const QRectF& box, const QString& text, double natural, double smallest,
                const QColor& color) {
  const Symbol s = code39Symbol(text);
  double module = fitModule(s, box.width(), natural, smallest);
  if (module <= 0) return;
  // Bars on whole device pixels: the module rounded down to whole pixels
  // where it spans one or more, the symbol's edge on a pixel boundary.
  // (the world transform: a widget painted into another's image carries an
  // offset of its own below it, which stays)
  const QTransform t = painter.worldTransform();
  const double perUnit = std::hypot(t.m11(), t.m12());
  if (perUnit <= 0) return;
  const QRectF dev = t.mapRect(box);
  double moduleDev = module * perUnit;
  // (the finest module is one dot of a 203 dpi printer: a hair under one
  // pixel there counts as one)
  if (moduleDev >= 1 - 1e-3) moduleDev = std::max(1.0, std::floor(moduleDev + 1e-3));
  const double left = std::ceil(dev.left() + kQuietModules * moduleDev - 1e-6);
  painter.save();
  painter.setWorldTransform(QTransform());
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Bar& b : s.bars)
    painter.fillRect(QRectF(left + b.left * moduleDev, dev.top(), b.width * moduleDev, dev.height()), color);
  painter.restore();
}

}  // namespace report
