#pragma once
#include <QColor>
#include <QString>
#include <optional>

// The value forms of theme items as the settings table holds them.
namespace themes {

// A colour is a 32-bit value written "&H" + hexadecimal (with an optional
// trailing "&") or as a signed decimal. With the top bit set its low byte
// names a system colour, taken from the application palette; otherwise it is
// 0x00BBGGRR. Nothing for a text that is not such a number.
std::optional<QColor> colourOf(const QString& styl);
// The decimal text the Settings menu stores for a colour ("197121").
QString storedColour(const QColor& c);

// Flags are on only for exactly "Yes".
inline bool flagOf(const QString& styl) { return styl == QLatin1String("Yes"); }

// A font size in points above zero; nothing otherwise.
std::optional<double> sizeOf(const QString& styl);
// The size as the menu stores it: "8", "9.75".
QString storedSize(double points);

// The font names the rows hold by default have no face on this desktop: they
// are given a substitute once, so a stored name can be used as it stands.
void substituteStoredFonts();

}  // namespace themes
