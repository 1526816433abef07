/*
 * Finds a printer's kind by searching its upper-cased name for known words; the first match in
 * table order decides.
 */
#include "core/PrinterType.h"

#include <initializer_list>

unsigned char GetPrinterType(const QString& deviceName) {
  struct Group {
    unsigned char kind;
    std::initializer_list<const char*> words;
  };
  // Array order is precedence: "Star Laser" gives 2, because STAR is tried before LASER. Words
  // must be upper case to match the upper-cased name.
  static const Group groups[] = {
      {2, {"BLACK COPPER", "BLACKCOPPER", "POS", "RECEIPT", "TM-", "EPSON TM", "BIXOLON", "STAR", "GP-", "THERMAL",
           "BC", "80MM", "58MM"}},
      {0, {"LQ", "LX", "FX", "DFX", "DLQ", "DOT", "MATRIX"}},
      {1, {"LASER", "LBP", "HP LJ", "PANTUM", "BROTHER HL", "INK", "DESKJET", "OFFICEJET", "STYLUS", "PIXMA"}},
      {3, {"PDF"}},
      {4, {"ONE", "XPS"}},
      {5, {"GENERIC"}},
  };
  const QString name = deviceName.toUpper();
  for (const Group& g : groups)
    for (const char* w : g.words)
      if (name.contains(QLatin1String(w))) return g.kind;
  return 6;
}
