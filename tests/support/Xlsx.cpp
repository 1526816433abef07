/*
 * Unpacks parts of a zip file with zlib and turns three XML parts of a workbook into a Sheet that
 * tests can query by cell address. The shared strings and the style tables are read before the
 * cells, because a cell holds only index numbers into them. The byte readers give 0 past the end
 * of the data and an unreadable member comes back empty, so a damaged file ends in missing data or
 * ok == false, not in an exception.
 */
#include "support/Xlsx.h"

#include <QFile>
#include <QXmlStreamReader>
#include <vector>

#include <zlib.h>

namespace testsupport {

namespace {
// Little-endian read, as zip stores its numbers. An offset outside the data gives 0, which matches
// no record signature, so a walk that runs off the end stops by itself.
quint32 le32(const QByteArray& b, qsizetype at) {
  if (at < 0 || at + 4 > b.size()) return 0;
  const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 le16(const QByteArray& b, qsizetype at) {
  if (at < 0 || at + 2 > b.size()) return 0;
  const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
  return quint16(p[0] | p[1] << 8);
}
// A zip member is bare deflate data without a zlib header, hence the negative window bits. The
// output is sized beforehand from the directory, so one call with Z_FINISH must reach the end of
// the stream; a cut or oversized stream does not, and gives an empty array.
QByteArray inflateRaw(const QByteArray& in, qsizetype outSize) {
  QByteArray out(outSize, Qt::Uninitialized);
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return QByteArray();
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  z.avail_in = uInt(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return rc == Z_STREAM_END ? out : QByteArray();
}
}  // namespace

// Walks the zip's central directory to the member, then reads it from its
// local header (stored or deflated).
QByteArray zipMember(const QString& zipPath, const QString& member) {
  QFile f(zipPath);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  const QByteArray zip = f.readAll();
  // The end record sits at the tail of the file, so the search runs backwards. It holds the number
  // of entries and the offset where the directory starts.
  qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
  if (eocd < 0) return QByteArray();
  const int entries = le16(zip, eocd + 10);
  qsizetype at = le32(zip, eocd + 16);
  for (int i = 0; i < entries && le32(zip, at) == 0x02014b50; ++i) {
    const int method = le16(zip, at + 10);
    const quint32 packed = le32(zip, at + 20), size = le32(zip, at + 24);
    const int nameLen = le16(zip, at + 28), extraLen = le16(zip, at + 30), commentLen = le16(zip, at + 32);
    const quint32 local = le32(zip, at + 42);
    const QByteArray name = zip.mid(at + 46, nameLen);
    // Step to the next entry before comparing the name, so that the continue below cannot stay on
    // the same one.
    at += 46 + nameLen + extraLen + commentLen;
    if (QString::fromUtf8(name) != member) continue;
    // The local header has its own name and extra lengths, and its extra field may differ from the
    // directory's, so the start of the data is worked out from the local ones. The packed and full
    // sizes come from the directory, as a local header may leave them 0.
    const qsizetype data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
    const QByteArray body = zip.mid(data, packed);
    if (method == 0) return body;
    return method == 8 ? inflateRaw(body, size) : QByteArray();
  }
  return QByteArray();
}

namespace {

// One cell format. font and border are positions in fontBold and borderSet, while numFmt is an id
// to look up in numFmts.
struct Xf {
  int font = 0, border = 0;
  QString align;
  int numFmt = 0;
};

// There is no zero digit in column letters, hence the col - 1 at each step: 28 gives 'B' and
// leaves 1, which gives 'A', so "AB"; 26 gives "Z" and leaves 0.
QString lettersOf(int col) {  // 1-based
  QString s;
  for (; col > 0; col = (col - 1) / 26) s.prepend(QChar('A' + (col - 1) % 26));
  return s;
}

}  // namespace

Sheet readFirstSheet(const QString& xlsxPath) {
  Sheet sheet;
  const QByteArray sheetXml = zipMember(xlsxPath, QStringLiteral("xl/worksheets/sheet1.xml"));
  if (sheetXml.isEmpty()) return sheet;

  QStringList shared;
  {
    QXmlStreamReader x(zipMember(xlsxPath, QStringLiteral("xl/sharedStrings.xml")));
    QString cur;
    bool inSi = false;
    while (!x.atEnd()) {
      x.readNext();
      // The text of one entry may be split over several runs, so it is gathered until the entry
      // closes. An empty entry is added too, or the later indexes would shift.
      if (x.isStartElement() && x.name() == u"si") { inSi = true; cur.clear(); }
      else if (x.isStartElement() && x.name() == u"t" && inSi) cur += x.readElementText();
      else if (x.isEndElement() && x.name() == u"si") { inSi = false; shared << cur; }
    }
  }

  std::vector<bool> fontBold, borderSet;
  std::vector<Xf> xfs;
  // the workbook's own codes by id, after the built-in date codes a writer
  // names by number alone
  QMap<int, QString> numFmts{{14, "mm-dd-yy"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"}};
  {
    QXmlStreamReader x(zipMember(xlsxPath, QStringLiteral("xl/styles.xml")));
    QString section;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement()) {
        const auto n = x.name();
        // The same element names occur in several places, so fonts, borders and formats count only
        // inside their own list. The xf elements of cellStyleXfs must stay out: a cell's "s"
        // counts those of cellXfs alone.
        if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs") section = n.toString();
        else if (n == u"numFmt")
          numFmts[x.attributes().value(QStringLiteral("numFmtId")).toInt()] =
              x.attributes().value(QStringLiteral("formatCode")).toString();
        else if (n == u"font" && section == u"fonts") fontBold.push_back(false);
        else if (n == u"b" && section == u"fonts") fontBold.back() = true;
        else if (n == u"border" && section == u"borders") borderSet.push_back(false);
        else if (section == u"borders" && !x.attributes().value(QStringLiteral("style")).isEmpty()) borderSet.back() = true;
        else if (n == u"xf" && section == u"cellXfs")
          xfs.push_back({x.attributes().value(QStringLiteral("fontId")).toInt(), x.attributes().value(QStringLiteral("borderId")).toInt(), {},
                         x.attributes().value(QStringLiteral("numFmtId")).toInt()});
        else if (n == u"alignment" && section == u"cellXfs" && !xfs.empty())
          xfs.back().align = x.attributes().value(QStringLiteral("horizontal")).toString();
      } else if (x.isEndElement()) {
        const auto n = x.name();
        if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs") section.clear();
      }
    }
  }

  QXmlStreamReader x(sheetXml);
  QString addr;
  SheetCell cell;
  QString type;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      const auto n = x.name();
      if (n == u"col") {
        // One col element can cover a run of columns: min 2 and max 4 set the width of B, C and D.
        const int from = x.attributes().value(QStringLiteral("min")).toInt(), to = x.attributes().value(QStringLiteral("max")).toInt();
        for (int c = from; c <= to; ++c) sheet.widths[lettersOf(c)] = x.attributes().value(QStringLiteral("width")).toDouble();
      } else if (n == u"c") {
        addr = x.attributes().value(QStringLiteral("r")).toString();
        type = x.attributes().value(QStringLiteral("t")).toString();
        cell = SheetCell{};
        cell.isText = type == u"s" || type == u"inlineStr" || type == u"str";
        // A cell without "s" reads as 0 and so takes the first format.
        const int s = x.attributes().value(QStringLiteral("s")).toInt();
        if (s >= 0 && s < int(xfs.size())) {
          const Xf& xf = xfs[s];
          cell.bold = xf.font < int(fontBold.size()) && fontBold[xf.font];
          cell.bordered = xf.border < int(borderSet.size()) && borderSet[xf.border];
          cell.align = xf.align;
          cell.numFmt = numFmts.value(xf.numFmt);
        }
      } else if (n == u"f") {
        cell.isFormula = true;
      } else if (n == u"v") {
        const QString v = x.readElementText();
        // For a shared string the value is an index into the list read above; an index outside it
        // gives an empty text.
        cell.value = type == u"s" ? shared.value(v.toInt()) : v;
      } else if (n == u"t") {
        cell.value += x.readElementText();  // inline string
      }
    } else if (x.isEndElement() && x.name() == u"c") {
      // Stored when the element closes, since the formula, value and inline text arrive as its
      // children.
      sheet.cells.insert(addr, cell);
    }
  }
  // Broken XML leaves ok false, though cells read before the error stay in the map.
  sheet.ok = !x.hasError();
  return sheet;
}

}  // namespace testsupport
