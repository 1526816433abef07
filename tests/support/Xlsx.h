#pragma once
#include <QMap>
#include <QString>

// Reads back a workbook the program wrote (an .xlsx is a zip of XML parts),
// so tests check what a spreadsheet program would show.
namespace testsupport {

struct SheetCell {
  bool isText = false;   // a string cell (shared or inline), not a number
  bool isFormula = false;
  QString value;         // the text, or the number as stored
  bool bold = false;
  bool bordered = false;
  QString align;         // "left", "center", "right" or "" (general)
  QString numFmt;        // the number format's code ("dd-mm-yy"); "" for General
};

struct Sheet {
  bool ok = false;
  QMap<QString, SheetCell> cells;  // by address, "A1"
  QMap<QString, double> widths;    // column letter -> width
  SheetCell at(const QString& address) const { return cells.value(address); }
};

// One member of a zip file, or an empty array.
QByteArray zipMember(const QString& zipPath, const QString& member);
// The first worksheet of a workbook.
Sheet readFirstSheet(const QString& xlsxPath);

}  // namespace testsupport
