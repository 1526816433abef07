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
                const QColor& color, double dot) {
  const Symbol s = code39Symbol(text);
  double module = fitModule(s, box.width(), natural, smallest);
  if (module <= 0 || dot <= 0) return;
  // Bars on whole dots: the module rounded down to whole dots where it
  // spans one or more, the symbol's edge on a dot boundary. (the world
  // transform: a widget painted into another's image carries an offset of
  // its own below it, which stays)
  const QTransform t = painter.worldTransform();
  const double perUnit = std::hypot(t.m11(), t.m12());
  if (perUnit <= 0) return;
  const QRectF dev = t.mapRect(box);
  double narrow = module * perUnit / dot;
  // (the finest module is one dot of a label printer: a hair under one dot
  // there counts as one)
  const bool wholeDots = narrow >= 1 - 1e-3;
  if (wholeDots) narrow = std::max(1.0, std::floor(narrow + 1e-3));
  // Bars and gaps are narrow (1 module) or wide (2). Code 39 reads a wide
  // element of 2 to 3 narrow ones; in whole dots the wide ones are made as
  // wide as the box allows up to 3, which keeps them apart from the narrow
  // ones also where the printer's dots are not the page's (a PDF drawn in a
  // 203 dpi printer's dots, printed at 300 dpi).
  const auto isWide = [](double modules) { return modules > 1.5; };
  int narrowCount = 0, wideCount = 0;
  for (size_t i = 0; i < s.bars.size(); ++i) {
    ++(isWide(s.bars[i].width) ? wideCount : narrowCount);
    if (i > 0) ++(isWide(s.bars[i].left - s.bars[i - 1].left - s.bars[i - 1].width) ? wideCount : narrowCount);
  }
  double wide = 2 * narrow;
  if (wholeDots) {
    const double room = dev.width() / dot - 2 * kQuietModules * narrow - narrowCount * narrow;
    wide = std::max(wide, std::min(3 * narrow, std::floor(room / std::max(1, wideCount) + 1e-6)));
  }
  const auto dots = [&](double modules) { return isWide(modules) ? wide : narrow; };
  double x = std::ceil(dev.left() / dot + kQuietModules * narrow - 1e-6);
  painter.save();
  painter.setWorldTransform(QTransform());
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (size_t i = 0; i < s.bars.size(); ++i) {
    const Bar& b = s.bars[i];
    if (i > 0) x += dots(b.left - s.bars[i - 1].left - s.bars[i - 1].width);
    painter.fillRect(QRectF(x * dot, dev.top(), dots(b.width) * dot, dev.height()), color);
    x += dots(b.width);
  }
  painter.restore();
}

}  // namespace report
