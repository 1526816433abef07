/*
 * Builds the bytes of a dot-matrix printout and keeps the print column beside them. The writer
 * methods return the writer, so calls chain; tab() pads from column_, so whatever appends bytes
 * must also keep column_ right. NumberText() and NumberLength() decide how a number looks and how
 * wide it is, which is what right-aligned figures rest on.
 */
#include "printing/DotMatrixText.h"

#include <algorithm>
#include <cstdio>

#include "platform/report/Format.h"

namespace dotmatrix {

namespace {
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
}  // namespace

TextWriter& TextWriter::text(const QString& s) {
  out_.reserve(out_.size() + s.size());
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    // a surrogate pair is one character the printer cannot print
    if (c.isLowSurrogate()) continue;
    // A high surrogate is above 255 and becomes the "?" of its pair, so the pair takes one column.
    out_.append(u < 256 ? char(u) : '?');
    // a line feed inside a line moves the paper, not the head
    if (every_ || (u != '\n' && u != '\r')) ++column_;
  }
  return *this;
}

TextWriter& TextWriter::tab(int column) {
  column = std::max(column, 1);
  // A head exactly at `column` stays on the line and gets no blanks. After endLine() the column is
  // 1, so the blank count below cannot be negative.
  if (column_ > column) endLine();
  out_.append(QByteArray(column - column_, ' '));
  column_ = column;
  return *this;
}

TextWriter& TextWriter::endingBefore(int column, const QString& s) { return tab(column - int(s.size())).text(s); }

TextWriter& TextWriter::numberEndingAt(int column, const QVariant& v) {
  if (isNull(v)) return tab(column);
  // 12.5 ending at column 40 has length 4: tab to 36, blank in 36, digits in 37 to 40, blank in
  // 41. For -12.5 the length is the same and the minus takes column 36.
  return tab(column - NumberLength(v)).number(v);
}

TextWriter& TextWriter::number(const QVariant& v) {
  if (isNull(v)) return *this;
  const QString digits = NumberText(v);
  // the sign takes the place of the leading blank
  if (digits.startsWith('-')) return text(digits + ' ');
  return text(' ' + digits + ' ');
}

// Integer division finds the current zone: from column 14 it gives 0 + 15 = 15, from column 15 it
// gives 14 + 15 = 29.
TextWriter& TextWriter::zone() { return tab((column_ - 1) / 14 * 14 + 15); }

TextWriter& TextWriter::repeat(char c, int count) {
  if (count <= 0) return *this;
  out_.append(QByteArray(count, c));
  column_ += count;
  return *this;
}

TextWriter& TextWriter::control(char byte) {
  out_.append(byte);
  if (every_) ++column_;
  return *this;
}

TextWriter& TextWriter::endLine() {
  out_.append("\r\n");
  column_ = 1;
  return *this;
}

QString NumberText(const QVariant& v) {
  if (isNull(v)) return QString();
  bool ok = false;
  const double d = report::toNumber(v, &ok);
  if (!ok) return v.toString();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", d == 0 ? 0.0 : d);  // never "-0"
  QString s = QString::fromLatin1(buf);
  if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
  else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
  return s;
}

int NumberLength(const QVariant& v) {
  const QString s = NumberText(v);
  return int(s.size()) - (s.startsWith('-') ? 1 : 0);
}

QString Fixed2(const QVariant& v) { return isNull(v) ? QString() : report::formatValue(report::toNumber(v), "0.00"); }

QString Whole(const QVariant& v) { return isNull(v) ? QString() : report::formatValue(report::toNumber(v), "0"); }

}  // namespace dotmatrix
