/*
 * Builds an Access database file in memory as a vector of fixed-size pages, then writes the pages
 * out in order. Write picks the page format, reserves the header, usage-map and catalogue pages,
 * then turns each table's rows into bytes and packs them into data pages before composing the
 * table's definition page. A page's index in the vector is its page number in the file, so a
 * reserved page can be filled late but must not move. Usage maps collect on one shared page, which
 * is put in place only after the catalogue has added its own map.
 */
#include "support/JetWriter.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace jet {

namespace {

// The numbers in which the two page layouts differ. Write picks one and hands it by reference to
// the row and page builders.
struct Format {
  bool jet4;
  int pageSize;
  int rowCountOffset;  // data pages: number of rows, then their offsets
  int colEntrySize;
  int colsStart;       // first column entry on a definition page
};

const Format kJet3{false, 2048, 0x08, 18, 43};
const Format kJet4{true, 4096, 0x0c, 25, 63};

using Page = std::vector<unsigned char>;

// The put helpers overwrite bytes of an existing page, lowest byte first. They check no bounds, so
// the caller must keep the offset and width inside the page.
void put8(Page& p, int at, unsigned v) { p[size_t(at)] = static_cast<unsigned char>(v); }
void put16(Page& p, int at, unsigned v) {
  p[size_t(at)] = v & 0xff;
  p[size_t(at) + 1] = (v >> 8) & 0xff;
}
void put32(Page& p, int at, quint32 v) {
  for (int i = 0; i < 4; ++i) p[size_t(at + i)] = (v >> (8 * i)) & 0xff;
}

void append(std::vector<unsigned char>& b, const void* data, size_t n) {
  const auto* c = static_cast<const unsigned char*>(data);
  b.insert(b.end(), c, c + n);
}
void append16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
void append32(std::vector<unsigned char>& b, quint32 v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}

// XORs n bytes in place with the RC4 stream of the key, so running it again with the same key
// restores the data.
void rc4(const unsigned char* key, int keyLen, unsigned char* data, int n) {
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % keyLen]) & 0xff;
    std::swap(s[i], s[j]);
  }
  for (int k = 0, i = 0, j = 0; k < n; ++k) {
    i = (i + 1) & 0xff;
    j = (j + s[i]) & 0xff;
    std::swap(s[i], s[j]);
    data[k] ^= s[(s[i] + s[j]) & 0xff];
  }
}

// Text and Ole go into the variable part of a row; the other types have a set place in its fixed
// part.
bool fixed(Type t) { return t != Type::Text && t != Type::Ole; }

// These sizes space the fixed columns apart, so they must equal the number of bytes rowBytes
// stores per type, or neighbouring values would overlap.
int fixedSize(Type t) {
  switch (t) {
    case Type::Byte: return 1;
    case Type::Int: return 2;
    case Type::Long:
    case Type::Counter:
    case Type::Single: return 4;
    case Type::Double:
    case Type::Date: return 8;
    case Type::Text:
    case Type::Ole: return 0;
  }
  return 0;
}

// Counter shares its code with Long; a flag bit in the column entry tells them apart.
unsigned typeCode(Type t) {
  switch (t) {
    case Type::Byte: return 0x02;
    case Type::Int: return 0x03;
    case Type::Long:
    case Type::Counter: return 0x04;
    case Type::Single: return 0x06;
    case Type::Double: return 0x07;
    case Type::Date: return 0x08;
    case Type::Text: return 0x0a;
    case Type::Ole: return 0x0b;
  }
  return 0x0a;
}

// Jet 4 takes two bytes per UTF-16 unit and Jet 3 one Latin-1 byte, so "ab" is 4 bytes or 2.
// Characters outside Latin-1 do not survive in Jet 3.
std::vector<unsigned char> textBytes(const Format& f, const QString& s) {
  std::vector<unsigned char> b;
  if (f.jet4) {
    for (QChar c : s) append16(b, c.unicode());
  } else {
    const QByteArray l = s.toLatin1();
    append(b, l.constData(), size_t(l.size()));
  }
  return b;
}

// Days since 30 December 1899, the fraction the time of day, away from 0
// (-1.25 is 29 December 1899, 06:00). A double is stored as it is.
double oleDate(const QVariant& v) {
  if (v.typeId() == QMetaType::Double) return v.toDouble();
  const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
  const qint64 days = QDate(1899, 12, 30).daysTo(dt.date());
  const double time = dt.time().msecsSinceStartOfDay() / 86400000.0;
  // Before the base date the time is subtracted, so 28 December 1899, 18:00 is -2 - 0.75 = -2.75,
  // while 1 January 1900, 18:00 is 2 + 0.75 = 2.75.
  return days < 0 ? double(days) - time : double(days) + time;
}

// Both vectors have one entry per column, with 0 as filler where the other applies, so a column's
// index works in either. Long, Text, Double, Text gives fixed offsets 0, 0, 4, 0, variable indexes
// 0, 0, 0, 1, a fixed length of 12 and two variable columns.
struct Layout {
  std::vector<int> fixedOffset, varIndex;
  int fixedLength = 0, varCount = 0;
};

Layout layoutOf(const std::vector<Column>& cols) {
  Layout l;
  for (const Column& c : cols) {
    if (fixed(c.type)) {
      l.fixedOffset.push_back(l.fixedLength);
      l.varIndex.push_back(0);
      l.fixedLength += fixedSize(c.type);
    } else {
      l.fixedOffset.push_back(0);
      l.varIndex.push_back(l.varCount++);
    }
  }
  return l;
}

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Lays a row out as column count, fixed values, variable values, their offsets and the mask of
// present values. With Long 7 and Text "ab", Jet 4 puts the Long at offset 2 and the text at 6 to
// 9, then stores end 10, offset 6, count 1 and mask 0x03, 17 bytes in all.
std::vector<unsigned char> rowBytes(const Format& f, const std::vector<Column>& cols, const Layout& l,
                                    const QVariantList& values) {
  const int n = int(cols.size());
  std::vector<unsigned char> row;
  if (f.jet4)
    append16(row, unsigned(n));
  else
    row.push_back(static_cast<unsigned char>(n));
  const size_t fixedStart = row.size();
  row.resize(fixedStart + size_t(l.fixedLength), 0);
  std::vector<unsigned char> mask(size_t((n + 7) / 8), 0);
  std::vector<int> varOffsets(size_t(l.varCount), 0);
  for (int i = 0; i < n; ++i) {
    const QVariant v = i < values.size() ? values[i] : QVariant();
    const Column& c = cols[size_t(i)];
    if (!fixed(c.type)) continue;
    // A Null keeps its zero bytes in the fixed part, since later columns sit at set offsets; only
    // the clear mask bit marks it.
    if (isNull(v)) continue;
    mask[size_t(i / 8)] |= 1u << (i % 8);
    unsigned char* at = row.data() + fixedStart + l.fixedOffset[size_t(i)];
    switch (c.type) {
      case Type::Byte: at[0] = static_cast<unsigned char>(v.toInt()); break;
      case Type::Int: qToLittleEndian<qint16>(qint16(v.toInt()), at); break;
      case Type::Long:
      // Going through 64 bits before narrowing keeps the bit pattern of values above the signed
      // 32-bit range, such as the catalogue's flags 0x80000002.
      case Type::Counter: qToLittleEndian<qint32>(qint32(v.toLongLong()), at); break;
      case Type::Single: {
        const float x = v.toFloat();
        quint32 bits;
        std::memcpy(&bits, &x, 4);
        qToLittleEndian<quint32>(bits, at);
        break;
      }
      case Type::Double:
      case Type::Date: {
        const double x = c.type == Type::Date ? oleDate(v) : v.toDouble();
        quint64 bits;
        std::memcpy(&bits, &x, 8);
        qToLittleEndian<quint64>(bits, at);
        break;
      }
      case Type::Text:
      case Type::Ole: break;
    }
  }
  for (int i = 0; i < n; ++i) {
    const Column& c = cols[size_t(i)];
    if (fixed(c.type)) continue;
    const QVariant v = i < values.size() ? values[i] : QVariant();
    // The offset is recorded before the Null test, so a Null or Ole column still has an entry and
    // simply spans no bytes.
    varOffsets[size_t(l.varIndex[size_t(i)])] = int(row.size());
    if (isNull(v) || c.type == Type::Ole) continue;
    mask[size_t(i / 8)] |= 1u << (i % 8);
    const auto b = textBytes(f, v.toString());
    row.insert(row.end(), b.begin(), b.end());
  }
  if (l.varCount > 0) {
    // Offsets count from the start of the row. They follow the end of the data in reverse column
    // order, so the last variable column comes first.
    const int eod = int(row.size());
    if (f.jet4) {
      append16(row, unsigned(eod));
      for (int i = l.varCount - 1; i >= 0; --i) append16(row, unsigned(varOffsets[size_t(i)]));
      append16(row, unsigned(l.varCount));
    } else {
      row.push_back(static_cast<unsigned char>(eod));
      for (int i = l.varCount - 1; i >= 0; --i) row.push_back(static_cast<unsigned char>(varOffsets[size_t(i)]));
      row.push_back(static_cast<unsigned char>(l.varCount));
    }
  }
  row.insert(row.end(), mask.begin(), mask.end());
  // Jet 3 keeps offsets in single bytes, so a longer row could not be addressed. The test waits
  // until the mask is on, when the full length is known.
  if (!f.jet4 && row.size() > 255) throw std::runtime_error("A Jet 3 row of this writer stays under 256 bytes.");
  return row;
}

// Data pages (type 1) filled from the end, one row after another.
class DataPages {
 public:
  // Holds a reference to the format, not a copy, so the format must outlive this object.
  DataPages(const Format& f, quint32 tdef) : f_(f), tdef_(tdef) {}
  // Returns (index of the page among these, row number on it).
  std::pair<int, int> add(const std::vector<unsigned char>& row) {
    if (pages_.empty() || !fits(row.size())) newPage();
    // Taken after newPage, because growing the vector can move the pages.
    Page& p = pages_.back();
    const int n = counts_.back();
    // Each row ends where the previous one starts. On a Jet 4 page, rows of 100 and 50 bytes start
    // at 3996 and 3946.
    const int start = (n == 0 ? f_.pageSize : lastStart_) - int(row.size());
    std::memcpy(p.data() + start, row.data(), row.size());
    put16(p, f_.rowCountOffset + 2 + 2 * n, unsigned(start));
    counts_.back() = n + 1;
    put16(p, f_.rowCountOffset, unsigned(n + 1));
    lastStart_ = start;
    // Free space is the gap between the offset table and the lowest row: after one 100-byte row in
    // Jet 4, 3996 - 16 = 3980.
    put16(p, 2, unsigned(start - (f_.rowCountOffset + 2 + 2 * (n + 1))));
    return {int(pages_.size()) - 1, n};
  }
  std::vector<Page>& pages() { return pages_; }

 private:
  bool fits(size_t len) const {
    // Counts the offset slot the new row will need as well. The limit of 255 rows keeps row
    // numbers within one byte, as the usage-map pointers require.
    const int used = f_.rowCountOffset + 2 + 2 * (counts_.back() + 1);
    return counts_.back() < 255 && lastStart_ - int(len) >= used;
  }
  void newPage() {
    Page p(size_t(f_.pageSize), 0);
    put8(p, 0, 0x01);
    put8(p, 1, 0x01);
    put32(p, 4, tdef_);
    // This extra field is why the row count sits at 0x0c in Jet 4 and at 0x08 in Jet 3.
    if (f_.jet4) put32(p, 8, 0);
    put16(p, 2, unsigned(f_.pageSize - f_.rowCountOffset - 2));
    pages_.push_back(std::move(p));
    counts_.push_back(0);
    lastStart_ = f_.pageSize;
  }
  const Format& f_;
  quint32 tdef_;
  std::vector<Page> pages_;
  std::vector<int> counts_;
  // Refers to the last page only; earlier pages are not filled further once a new one is begun.
  int lastStart_ = 0;
};

// Collects the definition in d first, because its length and whether it fits are known only after
// the column names are in. The usage map must already have its row, as its pointer is stored here.
Page definitionPage(const Format& f, const Table& t, quint32 numRows, quint32 usageMap, bool system) {
  const Layout l = layoutOf(t.columns);
  std::vector<unsigned char> d;  // the definition from offset 8
  const int n = int(t.columns.size());
  // Ends one past the largest counter value in the rows: 3, 8 and 5 give 9, and a table without
  // counter values keeps 1.
  quint32 nextAuto = 1;
  for (size_t c = 0; c < t.columns.size(); ++c)
    if (t.columns[c].type == Type::Counter)
      for (const QVariantList& r : t.rows)
        if (int(c) < r.size() && !isNull(r[int(c)])) nextAuto = std::max(nextAuto, quint32(r[int(c)].toLongLong() + 1));
  append32(d, 0);  // length, set below
  if (f.jet4) append32(d, 0);
  append32(d, numRows);
  append32(d, nextAuto);
  if (f.jet4) {
    d.push_back(0x01);
    d.insert(d.end(), 3, 0);
    append32(d, 0);
    d.insert(d.end(), 8, 0);
  }
  d.push_back(system ? 0x53 : 0x4e);
  append16(d, unsigned(n));           // max columns
  append16(d, unsigned(l.varCount));  // variable columns
  append16(d, unsigned(n));
  append32(d, 0);  // logical indexes
  append32(d, 0);  // index entries
  append32(d, usageMap);
  append32(d, usageMap);  // pages with free space: the same map
  // The entries begin at page offset 43 in Jet 3 and 63 in Jet 4, and take 18 and 25 bytes each.
  // Adding or dropping a field above or within them shifts all that follows.
  for (int i = 0; i < n; ++i) {
    const Column& c = t.columns[size_t(i)];
    const bool fx = fixed(c.type);
    unsigned flags = 0x02 | (fx ? 0x01 : 0);
    if (c.type == Type::Counter) flags |= 0x04;
    // The length is in bytes, so a 50-character text column gives 100 in Jet 4 and 50 in Jet 3.
    const unsigned len = fx ? unsigned(fixedSize(c.type))
                             : c.type == Type::Ole ? 0u : unsigned(f.jet4 ? c.size * 2 : c.size);
    d.push_back(static_cast<unsigned char>(typeCode(c.type)));
    if (f.jet4) append32(d, 0);
    append16(d, unsigned(i));                          // column number
    append16(d, unsigned(fx ? i : l.varIndex[size_t(i)]));  // place among the variable ones
    append16(d, unsigned(i));                          // number in the row
    if (f.jet4) {
      append16(d, c.type == Type::Text ? 0x409 : 0);
      append16(d, 0);
      d.push_back(static_cast<unsigned char>(flags));
      d.push_back(0);
      append32(d, 0);
    } else {
      append16(d, c.type == Type::Text ? 0x409 : 0);
      append16(d, c.type == Type::Text ? 0x4e4 : 0);
      append16(d, 0);
      d.push_back(static_cast<unsigned char>(flags));
    }
    append16(d, unsigned(fx ? l.fixedOffset[size_t(i)] : 0));
    append16(d, len);
  }
  // Names follow after the last entry, in the same order, each led by its length in bytes: "Id"
  // has length 4 in Jet 4 and 2 in Jet 3.
  for (const Column& c : t.columns) {
    const auto name = textBytes(f, c.name);
    if (f.jet4)
      append16(d, unsigned(name.size()));
    else
      d.push_back(static_cast<unsigned char>(name.size()));
    d.insert(d.end(), name.begin(), name.end());
  }
  append16(d, 0xffff);  // no variable-column usage maps
  if (int(d.size()) + 8 > f.pageSize) throw std::runtime_error("The table definition does not fit one page.");
  Page p(size_t(f.pageSize), 0);
  put8(p, 0, 0x02);
  put8(p, 1, 0x01);
  if (f.jet4)
    put16(p, 2, unsigned(f.pageSize - 8 - int(d.size())));
  else {
    put8(p, 2, 'V');
    put8(p, 3, 'C');
  }
  put32(p, 4, 0);
  std::memcpy(p.data() + 8, d.data(), d.size());
  // Fills in the length reserved as zero at the start of d.
  put32(p, 8, quint32(d.size()));
  return p;
}

Page headerPage(const Format& f, Version v) {
  Page p(size_t(f.pageSize), 0);
  put8(p, 0, 0x00);
  put8(p, 1, 0x01);
  const char* id = v == Version::Ace ? "Standard ACE DB" : "Standard Jet DB";
  // The 15 characters and their terminator fill bytes 4 to 0x13, ending just before the version
  // number.
  std::memcpy(p.data() + 4, id, std::strlen(id) + 1);
  put32(p, 0x14, v == Version::Jet3 ? 0 : v == Version::Jet4 ? 1 : 2);
  // The masked block: sort order and code page; key 0 (not encrypted), no
  // password.
  if (f.jet4)
    put16(p, 0x6e, 0x409);
  else
    put16(p, 0x3a, 0x409);
  put16(p, 0x3c, 0x4e4);
  put32(p, 0x3e, 0);
  const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
  // Must come after the fields above, which lie inside the masked range. The version at 0x14 lies
  // before it and stays readable.
  rc4(key, 4, p.data() + 0x18, f.jet4 ? 128 : 126);
  return p;
}

}  // namespace

Written Write(const QString& path, Version version, const std::vector<Table>& tables) {
  // Jet 4 and ACE share one page format and differ only in the header's name and version number.
  const Format& f = version == Version::Jet3 ? kJet3 : kJet4;
  Written written{f.pageSize, {}};
  // Pages: 0 header, 1 usage maps, 2 the catalogue's definition, then each
  // table's definition and data pages, then the catalogue's data pages.
  std::vector<Page> pages;
  pages.push_back(headerPage(f, version));
  pages.emplace_back();  // usage maps, filled at the end
  pages.emplace_back();  // the catalogue's definition
  DataPages maps(f, 0);

  // Stores a map as a type byte, the first page and one bit per page, and returns its pointer with
  // the page number above the row byte. Ten pages from page 4 give bits 0xff 0x03; as row 2 the
  // pointer is 0x0102.
  auto mapRow = [&](quint32 first, int count) {
    std::vector<unsigned char> m;
    m.push_back(0x00);
    append32(m, count > 0 ? first : 0);
    // A table without rows still gets one zero byte, so its definition has a map to point to.
    std::vector<unsigned char> bits(size_t(std::max(1, (count + 7) / 8)), 0);
    for (int i = 0; i < count; ++i) bits[size_t(i / 8)] |= 1u << (i % 8);
    m.insert(m.end(), bits.begin(), bits.end());
    const auto [page, row] = maps.add(m);
    // The pointer below names page 1 outright, so a map on a second page would be addressed
    // wrongly.
    if (page != 0) throw std::runtime_error("The usage maps do not fit their page.");
    return (quint32(1) << 8) | quint32(row);
  };

  Table catalogue{"MSysObjects",
                  {{"Id", Type::Long}, {"ParentId", Type::Long}, {"Name", Type::Text, 128}, {"Type", Type::Int},
                   {"Flags", Type::Long}, {"LvProp", Type::Ole}},
                  {}};
  // The catalogue lists itself under its definition page, 2. LvProp has no value here and is
  // written as Null.
  catalogue.rows.push_back({2, 0, "MSysObjects", 1, qint64(0x80000002)});
  for (const Table& t : tables) {
    // The number is claimed before the data pages exist because each of them carries it. If the
    // first table needs two data pages, it takes 3 for its definition and 4 and 5 for data, and
    // the next definition is page 6.
    const quint32 tdef = quint32(pages.size());
    pages.emplace_back();
    const Layout l = layoutOf(t.columns);
    DataPages data(f, tdef);
    for (const QVariantList& r : t.rows) data.add(rowBytes(f, t.columns, l, r));
    const quint32 first = quint32(pages.size());
    const int count = int(data.pages().size());
    for (Page& p : data.pages()) pages.push_back(std::move(p));
    pages[tdef] = definitionPage(f, t, quint32(t.rows.size()), mapRow(first, count), false);
    catalogue.rows.push_back({tdef, 0, t.name, 1, 0});
    // The row count follows the 8-byte page start and the length, plus one more 32-bit field in
    // Jet 4.
    Placed placed{t.name, tdef, {}, qint64(tdef) * f.pageSize + (f.jet4 ? 16 : 12)};
    for (int i = 0; i < count; ++i) placed.dataPages.push_back(first + i);
    written.tables.push_back(std::move(placed));
  }
  {
    const Layout l = layoutOf(catalogue.columns);
    DataPages data(f, 2);
    for (const QVariantList& r : catalogue.rows) data.add(rowBytes(f, catalogue.columns, l, r));
    const quint32 first = quint32(pages.size());
    const int count = int(data.pages().size());
    for (Page& p : data.pages()) pages.push_back(std::move(p));
    pages[2] = definitionPage(f, catalogue, quint32(catalogue.rows.size()), mapRow(first, count), true);
  }
  // The catalogue's map was the last one added, so the page is complete now and has at least that
  // row.
  pages[1] = std::move(maps.pages().front());

  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + path.toStdString());
  for (const Page& p : pages) out.write(reinterpret_cast<const char*>(p.data()), qint64(p.size()));
  return written;
}

}  // namespace jet
