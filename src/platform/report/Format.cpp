/*
 * Turns a value and a layout format into the text a report shows. formatValue expands named
 * formats, then lets the format choose the way: an empty one goes by the value's type, one with
 * date letters and no digit placeholder becomes a Qt date pattern, and the rest go through
 * toNumber and formatNumber. A value that does not suit its format comes back as its own plain
 * text, not as an error. Numbers are rounded once, by FixedFigure, and then grouped, padded and
 * signed as decimal digits.
 */
#include "platform/report/Format.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace report {

namespace {

const QString kShortDate = QStringLiteral("M/d/yyyy");

bool isNumberType(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

// A date, or a date with a time, held by the value (QDate, QDateTime or ISO text).
bool toDateTime(const QVariant& v, QDateTime* out, bool* hasTime) {
  *hasTime = false;
  if (v.typeId() == QMetaType::QDate) {
    *out = QDateTime(v.toDate(), QTime(0, 0));
    return v.toDate().isValid();
  }
  // Midnight counts as having no time, so such a value shows as a date alone when there is no
  // format.
  if (v.typeId() == QMetaType::QDateTime) {
    *out = v.toDateTime();
    *hasTime = out->time() != QTime(0, 0);
    return out->isValid();
  }
  if (v.typeId() != QMetaType::QString) return false;
  const QString s = v.toString().trimmed();
  // The length is tested first, so that s[4] and s[7] exist; a number such as "1234567890" fails
  // on the dashes and stays a number.
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return false;
  if (s.size() == 10) {
    const QDate d = QDate::fromString(s, Qt::ISODate);
    *out = QDateTime(d, QTime(0, 0));
    return d.isValid();
  }
  QString t = s;
  // Stored text may have a space between date and time; "2024-03-05 14:30:00" gets the ISO "T"
  // before it is parsed.
  t.replace(10, 1, 'T');
  QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
  if (!dt.isValid()) return false;
  *out = dt;
  *hasTime = dt.time() != QTime(0, 0);
  return true;
}


// Named formats.
QString expandNamed(const QString& f) {
  const QString k = f.trimmed().toLower();
  if (k == "standard") return "#,##0.00";
  if (k == "fixed") return "0.00";
  if (k == "percent") return "0.00%";
  if (k == "currency") return "#,##0.00";
  // An empty result sends the value down the same way as no format at all.
  if (k == "general number") return QString();
  if (k == "short date") return kShortDate;
  if (k == "medium date") return "dd-mmm-yy";
  if (k == "long date") return "dddd, mmmm d, yyyy";
  if (k == "short time") return "hh:nn";
  if (k == "medium time") return "hh:nn AM/PM";
  if (k == "long time") return "h:nn:ss AM/PM";
  return f;
}

// A format with a digit placeholder is numeric ("Rs 0.00"); one with date
// letters and none is a date format.
bool isDateFormat(const QString& f) {
  bool quoted = false, dateLetter = false;
  for (int i = 0; i < f.size(); ++i) {
    const QChar c = f[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\\') { ++i; continue; }
    // One unquoted placeholder settles it, whatever letters came before: the "s" in "Rs 0.00" does
    // not make it a date.
    if (c == '0' || c == '#') return false;
    switch (c.toLower().unicode()) {
      case 'd': case 'm': case 'y': case 'h': case 'n': case 's': dateLetter = true; break;
      default: break;
    }
  }
  return dateLetter;
}

// Layout date format ("dd-mmm-yyyy hh:nn AM/PM") to the Qt form.
QString qtDateFormat(const QString& f) {
  QString out;
  // Needed before the loop, since the hour comes ahead of the marker: with AM/PM the hours are
  // written "h" (12-hour), without it "H" (24-hour).
  const bool ampm = f.contains("AM/PM", Qt::CaseInsensitive);
  auto literal = [&out](const QString& text) {
    for (const QChar c : text) {
      if (c.isLetter()) out += '\'' + QString(c) + '\'';
      else if (c == '\'') out += "''";
      else out += c;
    }
  };
  // Separators leave this flag alone, so in "h:mm" the m run still follows the hour and means
  // minutes, while in "dd-mm" the day has cleared it and it means the month.
  bool lastWasHour = false;
  for (int i = 0; i < f.size();) {
    const QChar c = f[i];
    if (c == '"') {
      // A quote that is never closed takes the rest of the format as literal text.
      const int end = f.indexOf('"', i + 1);
      literal(f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1));
      i = end < 0 ? f.size() : end + 1;
      continue;
    }
    if (c == '\\' && i + 1 < f.size()) { literal(f.mid(i + 1, 1)); i += 2; continue; }
    // Tested before the letter runs, or the M of the marker would be read as a month.
    if (f.mid(i, 5).compare("AM/PM", Qt::CaseInsensitive) == 0) {
      out += f[i].isUpper() ? "AP" : "ap";
      i += 5;
      continue;
    }
    const QChar lc = c.toLower();
    int n = 1;
    while (i + n < f.size() && f[i + n].toLower() == lc) ++n;
    const QString run = QString(n, lc);
    switch (lc.unicode()) {
      case 'd': out += QString(qMin(n, 4), 'd'); lastWasHour = false; break;
      case 'y': out += n >= 3 ? "yyyy" : "yy"; lastWasHour = false; break;
      case 'h': out += QString(qMin(n, 2), ampm ? 'h' : 'H'); lastWasHour = true; break;
      case 'n': out += QString(qMin(n, 2), 'm'); lastWasHour = false; break;
      case 's': out += QString(qMin(n, 2), 's'); lastWasHour = false; break;
      case 'm':
        // minutes right after an hour, months otherwise
        if (lastWasHour && n <= 2) out += QString(n, 'm');
        else out += QString(qMin(n, 4), 'M');
        lastWasHour = false;
        break;
      default: literal(run); break;
    }
    i += n;
  }
  return out;
}

// A number under one numeric format section ("#,##0.00", "Rs 0.0", "0%").
QString formatNumberSection(double value, const QString& section) {
  // Split into literal prefix, digit pattern and literal suffix.
  int first = -1, last = -1;
  bool quoted = false;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == '"') { quoted = !quoted; continue; }
    if (quoted) continue;
    // A point or comma counts only once the pattern has begun, so the point of "Rs. 0.00" stays in
    // the prefix. The branch below lets a point directly before a placeholder begin it, as in
    // ".00".
    if (c == '0' || c == '#' || ((c == '.' || c == ',') && first >= 0)) {
      if (first < 0) first = i;
      last = i;
    } else if (c == '.' && first < 0 && i + 1 < section.size() && (section[i + 1] == '0' || section[i + 1] == '#')) {
      first = last = i;
    }
  }
  auto unquote = [](QString s) {
    s.remove('"');
    s.remove('\\');
    return s;
  };
  // A section without placeholders is shown as text alone, and the value does not appear.
  if (first < 0) return unquote(section);
  const QString prefix = unquote(section.left(first));
  const QString pattern = section.mid(first, last - first + 1);
  const QString suffix = unquote(section.mid(last + 1));
  // Scaled before rounding, so the decimals apply to the percentage: 0.125 under "0%" becomes 12.5
  // and shows as 13%.
  if (section.contains('%')) value *= 100;

  const int dot = pattern.indexOf('.');
  const QString intPart = dot < 0 ? pattern : pattern.left(dot);
  const QString decPart = dot < 0 ? QString() : pattern.mid(dot + 1);
  const bool thousands = intPart.contains(',');
  const int minInt = int(intPart.count('0'));
  const int maxDec = int(decPart.count('0') + decPart.count('#'));
  const int minDec = int(decPart.count('0'));

  // Half away from zero on the figure as written (2.675 -> 2.68), at every size.
  const QString digits = FixedFigure(std::fabs(value), maxDec);
  QString ip = dot < 0 ? digits : digits.section('.', 0, 0);
  // FixedFigure writes as many decimals as there are placeholders; zeros beyond the "0" ones are
  // then dropped. Under "0.0##", 1.5 is written 1.500 and cut to 1.5.
  QString dp = maxDec > 0 ? digits.section('.', 1, 1) : QString();
  while (dp.size() > minDec && dp.endsWith('0')) dp.chop(1);
  // With only "#" before the point, a lone zero is left out: 0.5 under "#.00" gives ".50".
  if (ip == "0" && minInt == 0) ip.clear();
  while (ip.size() < minInt) ip.prepend('0');
  if (thousands && ip.size() > 3) {
    QString grouped;
    for (int i = 0; i < ip.size(); ++i) {
      // A comma goes in wherever a multiple of three digits remains: 1234567 has six left at i = 1
      // and three at i = 4, giving 1,234,567.
      if (i > 0 && (ip.size() - i) % 3 == 0) grouped += ',';
      grouped += ip[i];
    }
    ip = grouped;
  }
  QString body = ip;
  if (dot >= 0) body += '.' + dp;
  // The sign depends on the rounded digits, so -0.004 under "0.00" shows as 0.00 and not -0.00. It
  // goes ahead of the prefix: "-Rs 5.00".
  const bool negative =
      value < 0 && std::any_of(digits.begin(), digits.end(), [](QChar c) { return c >= '1' && c <= '9'; });
  return (negative ? "-" : "") + prefix + body + suffix;
}

// Sections are positive;negative;zero, and a missing or empty one falls back to the first. The
// negative section gets the magnitude and must show the sign itself: -5 under "0.00;(0.00)" gives
// "(5.00)".
QString formatNumber(double value, const QString& format) {
  const QStringList sections = format.split(';');
  if (sections.size() >= 3 && value == 0 && !sections[2].isEmpty()) return formatNumberSection(0, sections[2]);
  if (sections.size() >= 2 && value < 0 && !sections[1].isEmpty())
    return formatNumberSection(-value, sections[1]);
  return formatNumberSection(value, sections[0]);
}

}  // namespace

// Text is trimmed and must be a number as a whole, without grouping: "1,234" fails. A failure
// returns 0, so a caller that must tell it from a real zero needs `ok`.
double toNumber(const QVariant& value, bool* ok) {
  bool good = false;
  double d = 0;
  if (isNumberType(value)) {
    d = value.toDouble(&good);
  } else if (value.typeId() == QMetaType::Bool) {
    d = value.toBool() ? -1 : 0;
    good = true;
  } else if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
    d = value.toString().trimmed().toDouble(&good);
  }
  if (ok) *ok = good;
  return good ? d : 0;
}

QString formatValue(const QVariant& value, const QString& rawFormat) {
  if (!value.isValid() || value.isNull()) return QString();
  const QString format = expandNamed(rawFormat);
  QDateTime dt;
  bool hasTime = false;
  const bool isDate = toDateTime(value, &dt, &hasTime);
  if (format.isEmpty()) {
    if (isDate) return hasTime ? dt.toString(kShortDate + " h:mm:ss AP") : dt.date().toString(kShortDate);
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? "True" : "False";
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
      return PlainFigure(value.toDouble());  // as the screens show it
    return value.toString();
  }
  if (isDateFormat(format)) {
    if (!isDate) return value.toString();
    // The C locale keeps month and day names in English, whatever the workstation's language.
    return QLocale::c().toString(dt, qtDateFormat(format));
  }
  bool ok = false;
  const double d = toNumber(value, &ok);
  // Text that is no number, such as "N/A" in a numeric column, is shown unchanged.
  if (!ok) return value.toString();
  return formatNumber(d, format);
}

}  // namespace report
