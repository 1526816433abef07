#include "themes/ThemeValues.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace themes {
namespace {

// The palette role of a system colour index (the low byte of a value with
// the top bit set).
std::optional<QPalette::ColorRole> systemRole(unsigned index) {
  using R = QPalette::ColorRole;
  static constexpr R kRoles[] = {
      R::Button,           // 0 scroll bar
      R::Window,           // 1 desktop
      R::Highlight,        // 2 active caption
      R::Mid,              // 3 inactive caption
      R::Window,           // 4 menu
      R::Base,             // 5 window
      R::Shadow,           // 6 window frame
      R::WindowText,       // 7 menu text
      R::Text,             // 8 window text
      R::HighlightedText,  // 9 caption text
      R::Button,           // 10 active border
      R::Button,           // 11 inactive border
      R::Dark,             // 12 application workspace
      R::Highlight,        // 13 highlight
      R::HighlightedText,  // 14 highlighted text
      R::Button,           // 15 button face
      R::Dark,             // 16 button shadow
      R::PlaceholderText,  // 17 grey text
      R::ButtonText,       // 18 button text
      R::WindowText,       // 19 inactive caption text
      R::Light,            // 20 button highlight
      R::Shadow,           // 21 3D dark shadow
      R::Midlight,         // 22 3D light
      R::ToolTipText,      // 23 info text
      R::ToolTipBase,      // 24 info background
      R::Window,           // 25 (unused)
      R::Link,             // 26 hot light
      R::Highlight,        // 27 gradient active caption
      R::Mid,              // 28 gradient inactive caption
      R::Highlight,        // 29 menu highlight
      R::Window,           // 30 menu bar
  };
  if (index >= std::size(kRoles)) return std::nullopt;
  return kRoles[index];
}

std::optional<quint32> numberOf(QString t) {
  t = t.trimmed();
  bool ok = false;
  if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
    QString hex = t.mid(2);
    if (hex.endsWith(QLatin1Char('&'))) hex.chop(1);
    if (hex.isEmpty() || hex.size() > 8) return std::nullopt;
    const quint32 v = hex.toUInt(&ok, 16);
    return ok ? std::optional<quint32>(v) : std::nullopt;
  }
  const qint64 v = t.toLongLong(&ok);
  if (!ok || v < -2147483648LL || v > 0xFFFFFFFFLL) return std::nullopt;
  return quint32(v);
}

}  // namespace

std::optional<QColor> colourOf(const QString& styl) {
  const std::optional<quint32> v = numberOf(styl);
  if (!v) return std::nullopt;
  if (*v & 0x80000000u) {
    const auto role = systemRole(*v & 0xFFu);
    if (!role || (*v & 0x7FFFFF00u)) return std::nullopt;
    return QApplication::palette().color(*role);
  }
  if (*v > 0xFFFFFFu) return std::nullopt;
  return QColor(int(*v & 0xFF), int((*v >> 8) & 0xFF), int((*v >> 16) & 0xFF));
}

QString storedColour(const QColor& c) {
  return QString::number((quint32(c.blue()) << 16) | (quint32(c.green()) << 8) | quint32(c.red()));
}

std::optional<double> sizeOf(const QString& styl) {
  bool ok = false;
  const double v = styl.trimmed().toDouble(&ok);
  if (!ok || !(v > 0) || v > 1000) return std::nullopt;
  return v;
}

QString storedSize(double points) { return QString::number(float(points)); }

void substituteStoredFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
}

}  // namespace themes
