#include "maintenance/import/OldFileReader.h"

#include <clocale>
#include <cmath>
#include <locale.h>
#include <mdbtools.h>
#include <algorithm>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>

#include "maintenance/import/Staging.h"
#include "platform/db/database.h"

namespace oldfile {

namespace {

// libmdb prints numbers with the thread's locale: a comma there would turn
// 12.5 into "12,5". This thread reads under the C numeric conventions while
// it lives.
class NumericC {
 public:
  NumericC() {
    c_ = newlocale(LC_NUMERIC_MASK, "C", duplocale(uselocale(nullptr)));
    if (c_) previous_ = uselocale(c_);
  }
  ~NumericC() {
    if (!c_) return;
    uselocale(previous_);
    freelocale(c_);
  }
  NumericC(const NumericC&) = delete;
  NumericC& operator=(const NumericC&) = delete;

 private:
  locale_t c_ = nullptr;
  locale_t previous_ = nullptr;
};

class File {
 public:
  explicit File(const QString& path) {
    if (!QFileInfo(path).isFile()) throw db::Error("The file does not exist: " + path);
    checkSignature(path);
    const QByteArray name = QFile::encodeName(path);
    h_ = mdb_open(name.constData(), MDB_NOFLAGS);
    if (!h_) throw db::Error("The file cannot be read: it is not an Access database. " + path);
    // An Access file is a whole number of pages: a part page at the end is
    // what a copy or a download broken off leaves.
    if (QFileInfo(path).size() % h_->fmt->pg_size != 0)
      fail("The file is damaged: it ends part way through a page, as a file cut short does. " + path);
    if (!mdb_read_catalog(h_, MDB_TABLE) || h_->num_catalog == 0)
      fail("The file's tables cannot be read (it may be damaged or encrypted): " + path);
  }
  ~File() {
    if (h_) mdb_close(h_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  MdbHandle* handle() const { return h_; }

 private:
  // libmdb opens any file, an empty one too; the header page says whether it
  // is an Access database at all.
  static void checkSignature(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw db::Error("The file cannot be read: " + file.errorString() + ". " + path);
    const QByteArray head = file.read(20);
    if (head.isEmpty()) throw db::Error("The file cannot be read: it is empty, not a database. " + path);
    const QByteArray id = head.mid(4, 15);
    if (id != "Standard Jet DB" && id != "Standard ACE DB")
      throw db::Error("The file cannot be read: it is not an Access database. " + path);
  }
  [[noreturn]] void fail(const QString& message) {
    mdb_close(h_);
    h_ = nullptr;
    throw db::Error(message);
  }
  MdbHandle* h_ = nullptr;
};

// Tables without which a file is not the older version's database, however
// many other tables it has.
constexpr const char* kNeededTables[] = {"Info", "Stock", "STCard"};

void checkNeededTables(MdbHandle* h) {
  QStringList present;
  for (unsigned i = 0; i < h->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(h->catalog, i));
    if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) present << QString::fromUtf8(entry->object_name);
  }
  QStringList missing;
  for (const char* t : kNeededTables)
    if (!present.contains(t, Qt::CaseInsensitive)) missing << t;
  if (missing.isEmpty()) return;
  throw db::Error(QString("The file is not a database of the older version: it has no table %1.")
                      .arg(missing.join(", ")));
}

Staging::Kind kindOf(int type) {
  switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return Staging::Kind::Whole;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return Staging::Kind::Real;
    case MDB_DATETIME: return Staging::Kind::Date;
    case MDB_BINARY:
    case MDB_OLE:
    case MDB_COMPLEX: return Staging::Kind::Binary;
    default: return Staging::Kind::Text;
  }
}

// Large enough for any text and memo the older version kept.
constexpr size_t kBindSize = 256 * 1024;

// A stored date is a count of days since 30 December 1899 whose fraction is
// the time of day, also before that day (-1.25 is 29 December 1899, 06:00).
// libmdb's own text covers only 1900 to 9998, so the value is converted
// here, to the second, within the years an Access date can hold.
std::optional<QDateTime> dateOf(double days) {
  if (!std::isfinite(days) || std::fabs(days) > 4.0e6) return std::nullopt;
  const double whole = std::trunc(days);
  qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
  QDate day = QDate(1899, 12, 30).addDays(qint64(whole));
  if (seconds >= 86400) {
    day = day.addDays(1);
    seconds -= 86400;
  }
  if (day.year() < 100 || day.year() > 9999) return std::nullopt;
  return QDateTime(day, QTime(0, 0).addSecs(int(seconds)), QTimeZone::utc());
}

class TableReader {
 public:
  TableReader(MdbTableDef* table, const std::vector<Staging::Column>& columns)
      : table_(table), columns_(columns) {}

  QString where(unsigned column) const {
    return QString("table %1, column %2, row %3")
        .arg(QString::fromUtf8(table_->entry->object_name), columns_[column].name)
        .arg(row_);
  }

  // The cells of the row just fetched; a cell that does not convert cleanly
  // ends the read with where it stands.
  void read(const std::vector<std::vector<char>>& buffers, const std::vector<int>& lengths, QVariantList& values) {
    ++row_;
    values.clear();
    for (unsigned i = 0; i < columns_.size(); ++i) {
      if (columns_[i].kind == Staging::Kind::Binary || lengths[i] <= 0) {
        values << QVariant();
        continue;
      }
      const QString text = QString::fromUtf8(buffers[i].data(), lengths[i]);
      bool ok = true;
      switch (columns_[i].kind) {
        case Staging::Kind::Whole: values << text.toLongLong(&ok); break;
        case Staging::Kind::Real: {
          const double x = text.toDouble(&ok);
          ok = ok && std::isfinite(x);
          values << x;
          break;
        }
        case Staging::Kind::Date: values << Staging::dateText(storedDate(i)); break;
        default: values << text; break;
      }
      if (!ok) throw db::Error("The old file holds \"" + text + "\" in " + where(i) + ", which is not a number.");
    }
  }

  unsigned rowsRead() const { return row_; }

 private:
  // A stored value that is no date is a damaged cell: the clerk is told
  // where it lies, not the meaningless number it holds.
  QDateTime storedDate(unsigned i) const {
    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
    if (col->cur_value_len == 8) {
      const double days = mdb_pg_get_double(table_->entry->mdb, col->cur_value_start);
      if (const std::optional<QDateTime> when = dateOf(days)) return *when;
    }
    throw db::Error("The old file is damaged: " + where(i) + " holds no date.");
  }

  MdbTableDef* table_;
  const std::vector<Staging::Column>& columns_;
  unsigned row_ = 0;
};

// Reports the rows read to the caller's progress every so many rows.
class RowCounter {
 public:
  RowCounter(const ReadProgress& progress, qint64 rowsInAll) : progress_(progress), all_(rowsInAll) { report(); }
  void row() {
    if (++read_ % kEvery == 0) report();
  }
  void report() const {
    if (progress_) progress_(std::min(read_, all_), all_);
  }

 private:
  static constexpr qint64 kEvery = 64;
  const ReadProgress& progress_;
  qint64 read_ = 0, all_;
};

void copyTable(MdbCatalogEntry* entry, Staging& staging, RowCounter& counter) {
  MdbTableDef* table = mdb_read_table(entry);
  if (!table) throw db::Error(QString("The table %1 cannot be read.").arg(QString::fromUtf8(entry->object_name)));
  struct Free {
    MdbTableDef* t;
    ~Free() { mdb_free_tabledef(t); }
  } freeTable{table};
  mdb_read_columns(table);
  mdb_rewind_table(table);

  const unsigned n = table->num_cols;
  std::vector<Staging::Column> columns;
  std::vector<std::vector<char>> buffers(n, std::vector<char>(kBindSize));
  std::vector<int> lengths(n, 0);
  for (unsigned i = 0; i < n; ++i) {
    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
    Staging::Column c{QString::fromUtf8(col->name), kindOf(col->col_type), col->is_long_auto != 0};
    columns.push_back(c);
    // Binary cells are not read: nothing the import copies is binary.
    if (c.kind != Staging::Kind::Binary) mdb_bind_column(table, int(i + 1), buffers[i].data(), &lengths[i]);
  }
  QSqlQuery insert = staging.createTable(QString::fromUtf8(entry->object_name), columns);
  if (n == 0) return;
  TableReader reader(table, columns);
  QVariantList values;
  values.reserve(int(n));
  while (mdb_fetch_row(table)) {
    reader.read(buffers, lengths, values);
    staging.insertRow(insert, values);
    counter.row();
  }
  // libmdb passes over a data page it cannot read with a warning: the row
  // count of the table's definition tells what went missing.
  if (reader.rowsRead() != table->num_rows)
    throw db::Error(QString("The old table %1 is damaged: its definition counts %2 rows, but %3 could be read.")
                        .arg(QString::fromUtf8(entry->object_name))
                        .arg(table->num_rows)
                        .arg(reader.rowsRead()));
}

}  // namespace

const QStringList& ImportedTables() {
  static const QStringList t = {
      "Info",     "Company",    "Stock",      "Terr",       "Customer",  "Topay",     "AccDet",    "PartyDet",
      "InvPar",   "Invoice",    "STCard",     "StockReturn", "Saleman",  "Bank",      "BStat",     "Exp",
      "ExpHead",  "SaleTrack",  "YearRep",    "cashInHand", "NWLog",     "PrintInv",  "PrintInv2", "PrintInv3",
      "RemPrint", "Batch",      "Return",     "Arsale",     "chngstock", "chngstock2", "chngstock3", "Expiry",
      "GRP",      "LastInv",    "LastInv2",   "LastInv3",   "Yesterday", "Rec",       "SaleSummary", "ShareHold",
      "Category"};
  return t;
}

void Probe(const QString& path) {
  File f(path);
  checkNeededTables(f.handle());
}

void CopyToStaging(const QString& path, Staging& staging, const ReadProgress& progress) {
  NumericC numbers;
  File f(path);
  MdbHandle* h = f.handle();
  mdb_set_date_fmt(h, "%Y-%m-%d %H:%M:%S");
  mdb_set_boolean_fmt_numbers(h);
  mdb_set_bind_size(h, kBindSize);
  checkNeededTables(h);
  // The tables to copy, the file's first of two names differing in case,
  // and their rows in all as their definitions count them.
  std::vector<MdbCatalogEntry*> entries;
  QStringList names;
  qint64 rowsInAll = 0;
  for (unsigned i = 0; i < h->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(h->catalog, i));
    if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
    const QString name = QString::fromUtf8(entry->object_name);
    if (!ImportedTables().contains(name, Qt::CaseInsensitive) || names.contains(name, Qt::CaseInsensitive)) continue;
    names << name;
    entries.push_back(entry);
    if (progress) {
      if (MdbTableDef* table = mdb_read_table(entry)) {
        rowsInAll += table->num_rows;
        mdb_free_tabledef(table);
      }
    }
  }
  RowCounter counter(progress, rowsInAll);
  staging.begin();
  try {
    for (MdbCatalogEntry* entry : entries) copyTable(entry, staging, counter);
    staging.commit();
    counter.report();
  } catch (...) {
    staging.rollback();
    throw;
  }
}

}  // namespace oldfile
