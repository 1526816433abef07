#pragma once
#include <QByteArray>
#include <QString>

// Text for a dot-matrix printer, built line by line as the printer prints
// it: texts at the print head, tabs to a print column, printer control bytes
// that take no column, and lines ended with CR LF. Every character becomes
// one byte in Latin-1; a character Latin-1 lacks prints as "?".
//
//   dotmatrix::TextWriter w;
//   w.control(15).endLine();                        // condensed print on
//   w.text("Code     : ").text("12").endLine();
//   w.text("Customer : Rehman").tab(46).text("Date       :16-12-2026").endLine();
//   rawport::write("LPT1", w.bytes());
namespace dotmatrix {

class TextWriter {
 public:
  // Text at the current column.
  TextWriter& text(const QString& s);
  // Moves to print column `column` (the first column is 1; below 1 reads
  // 1). A head already past it goes to that column of the next line, so a
  // figure never runs into the text before it.
  TextWriter& tab(int column);
  // Text ending at column `column` - 1, the next item starting at it
  // (a tab to column minus the text's length, then the text).
  TextWriter& endingBefore(int column, const QString& s);
  // A control byte (Chr(15) condensed on, Chr(14) wide): sent as it is and
  // moves no column.
  TextWriter& control(char byte);
  // Ends the line: CR LF, the head back to column 1.
  TextWriter& endLine();
  // A whole line of text.
  TextWriter& line(const QString& s) { return text(s).endLine(); }

  int column() const { return column_; }
  const QByteArray& bytes() const { return out_; }

 private:
  QByteArray out_;
  int column_ = 1;
};

}  // namespace dotmatrix
