#include "maintenance/import/OldFileReader.h"

#include <clocale>
#include <locale.h>
#include <mdbtools.h>

#include <QFileInfo>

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
    const QByteArray name = QFile::encodeName(path);
    h_ = mdb_open(name.constData(), MDB_NOFLAGS);
    if (!h_) throw db::Error("The file cannot be read as an Access database: " + path);
    if (!mdb_read_catalog(h_, MDB_TABLE) || h_->num_catalog == 0) {
      mdb_close(h_);
      h_ = nullptr;
      throw db::Error("The file's tables cannot be read (it may be encrypted): " + path);
    }
  }
  ~File() {
    if (h_) mdb_close(h_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  MdbHandle* handle() const { return h_; }

 private:
  MdbHandle* h_ = nullptr;
};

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

void copyTable(MdbCatalogEntry* entry, Staging& staging) {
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
  QVariantList values;
  values.reserve(int(n));
  while (mdb_fetch_row(table)) {
    values.clear();
    for (unsigned i = 0; i < n; ++i) {
      if (columns[i].kind == Staging::Kind::Binary || lengths[i] <= 0) {
        values << QVariant();
        continue;
      }
      const QString text = QString::fromUtf8(buffers[i].data(), lengths[i]);
      switch (columns[i].kind) {
        case Staging::Kind::Whole: values << text.toLongLong(); break;
        case Staging::Kind::Real: values << text.toDouble(); break;
        default: values << text; break;
      }
    }
    staging.insertRow(insert, values);
  }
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

void Probe(const QString& path) { File f(path); }

void CopyToStaging(const QString& path, Staging& staging) {
  NumericC numbers;
  File f(path);
  MdbHandle* h = f.handle();
  mdb_set_date_fmt(h, "%Y-%m-%d %H:%M:%S");
  mdb_set_boolean_fmt_numbers(h);
  mdb_set_bind_size(h, kBindSize);
  staging.begin();
  try {
    for (unsigned i = 0; i < h->num_catalog; ++i) {
      auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(h->catalog, i));
      if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
      const QString name = QString::fromUtf8(entry->object_name);
      if (!ImportedTables().contains(name, Qt::CaseInsensitive)) continue;
      if (staging.hasTable(name)) continue;  // the file's first of two names differing in case
      copyTable(entry, staging);
    }
    staging.commit();
  } catch (...) {
    staging.rollback();
    throw;
  }
}

}  // namespace oldfile
