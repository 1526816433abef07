#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

// Text for a dot-matrix printer, built line by line as the printer prints
// it: texts at the print head, tabs to a print column, printer control bytes
// and lines ended with CR LF. Every character becomes one byte in Latin-1; a
// character Latin-1 lacks prints as "?".
//
//   dotmatrix::TextWriter w;
//   w.control(15).endLine();                        // condensed print on
//   w.text("Code     : ").text("12").endLine();
//   w.text("Customer : Rehman").tab(46).text("Date       :16-12-2026").endLine();
//   rawport::write("LPT1", w.bytes());
//
// The invoice styles count every byte they send as a column, control bytes
// and line feeds included, as the port's column counter always did for
// them; the listings count only what the head prints:
//
//   dotmatrix::TextWriter w(dotmatrix::Columns::EveryByte);
//   w.control(18).control(14).tab(17).text("Al-Noor");  // 14 blanks before the name
namespace dotmatrix {

enum class Columns { PrintedOnly, EveryByte };

class TextWriter {
 public:
  explicit TextWriter(Columns columns = Columns::PrintedOnly) : every_(columns == Columns::EveryByte) {}

  // Text at the current column.
  TextWriter& text(const QString& s);
  // Moves to print column `column` (the first column is 1; below 1 reads
  // 1). A head already past it goes to that column of the next line, so a
  // figure never runs into the text before it.
  TextWriter& tab(int column);
  // Text ending at column `column` - 1, the next item starting at it
  // (a tab to column minus the text's length, then the text).
  TextWriter& endingBefore(int column, const QString& s);
  // A number on its own, its last digit in column `column`: a tab to the
  // column minus the number's length, then the number between its sign
  // place and a trailing blank (Number). Null writes nothing at all.
  TextWriter& numberEndingAt(int column, const QVariant& v);
  // A number on its own at the head: blank (or minus), digits, blank.
  TextWriter& number(const QVariant& v);
  // To the start of the next print zone (columns 1, 15, 29, ...).
  TextWriter& zone();
  // `count` copies of `c`; nothing for a count below 1.
  TextWriter& repeat(char c, int count);
  TextWriter& blanks(int count) { return repeat(' ', count); }
  // A control byte (Chr(15) condensed on, Chr(14) wide). It moves no column
  // unless every byte counts.
  TextWriter& control(char byte);
  // Ends the line: CR LF, the head back to column 1.
  TextWriter& endLine();
  // A whole line of text.
  TextWriter& line(const QString& s) { return text(s).endLine(); }
  // A line of one line feed: the paper moves two lines.
  TextWriter& feedLine() { return control('\n').endLine(); }

  int column() const { return column_; }
  const QByteArray& bytes() const { return out_; }

 private:
  QByteArray out_;
  int column_ = 1;
  bool every_ = false;
};

// The digits of a number as the writers print it: C locale, at most 15
// significant digits, no trailing zeros, no point for a whole number, no
// zero before the point of a fraction (".5", "-.5"); text as it is; Null
// (and an invalid value) empty.
QString NumberText(const QVariant& v);
// Its length without the sign: the width a number on its own takes after
// its sign place.
int NumberLength(const QVariant& v);
// "0.00" and "0" of a value, halves away from zero; Null empty.
QString Fixed2(const QVariant& v);
QString Whole(const QVariant& v);

}  // namespace dotmatrix
