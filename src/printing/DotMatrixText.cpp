#include "printing/DotMatrixText.h"

namespace dotmatrix {

TextWriter& TextWriter::text(const QString& s) {
  out_.reserve(out_.size() + s.size());
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    // a surrogate pair is one character the printer cannot print
    if (c.isLowSurrogate()) continue;
    out_.append(u < 256 ? char(u) : '?');
    // a line feed inside a line moves the paper, not the head
    if (u != '\n' && u != '\r') ++column_;
  }
  return *this;
}

TextWriter& TextWriter::tab(int column) {
  column = std::max(column, 1);
  if (column_ > column) endLine();
  out_.append(QByteArray(column - column_, ' '));
  column_ = column;
  return *this;
}

TextWriter& TextWriter::endingBefore(int column, const QString& s) { return tab(column - int(s.size())).text(s); }

TextWriter& TextWriter::control(char byte) {
  out_.append(byte);
  return *this;
}

TextWriter& TextWriter::endLine() {
  out_.append("\r\n");
  column_ = 1;
  return *this;
}

}  // namespace dotmatrix
