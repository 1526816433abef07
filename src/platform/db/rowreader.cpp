/*
 * Runs one query on the main connection straight through SQLite's or libpq's C interface and hands
 * its rows out one at a time, with values typed as the Qt driver types them. The reader's
 * constructor adapts and binds the query, then builds a SQLite or PostgreSQL row source inside
 * detail::runRead; building the source executes the statement, so execution errors surface there.
 * After that the caller alternates next() with value() or text(). SQLite steps through its rows as
 * they are asked for, while PostgreSQL holds the whole result in memory. Two further functions
 * read the socket, server process id and address from the same PostgreSQL handle.
 */
#include "platform/db/rowreader.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QSqlDriver>
#include <QUuid>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/detail.h"
#include "platform/db/dialect.h"

// The Qt plugins hand out their connection as these pointer types; the
// program links the same system libsqlite3.so.0 and libpq.so.5 that the
// plugins load, so the pointers are the libraries' own.
Q_DECLARE_OPAQUE_POINTER(sqlite3*)
Q_DECLARE_METATYPE(sqlite3*)
Q_DECLARE_OPAQUE_POINTER(PGconn*)
Q_DECLARE_METATYPE(PGconn*)

namespace db {

namespace {

// A value the driver sends as Null: an empty variant, or an empty text,
// date or time in one.
bool boundNull(const QVariant& v) {
  // QVariant's own null test does not look into the value it holds, hence the switch below. A
  // default QString() inside a variant is sent as Null, while a QString made from "" is empty but
  // not null and is sent as an empty text.
  if (v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    case QMetaType::QDate: return v.toDate().isNull();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QUuid: return v.value<QUuid>().isNull();
    default: return false;
  }
}

QSqlError engineError(const QString& text, const QString& code) {
  return QSqlError(QString(), text, QSqlError::StatementError, code);
}

// The connection of MainConn's driver. (Its type is known by the name of
// the library's struct, "pg_conn*" for PGconn*, so types are compared, not
// names.)
template <typename T>
T handleOf() {
  const QVariant h = Database::conn().driver()->handle();
  // The type test must come before the cast below: the variant holds a bare pointer, and reading a
  // PGconn* as a sqlite3* would hand one library the other's structure.
  if (!h.isValid() || h.metaType().id() != QMetaType::fromType<T>().id())
    throw Error(QStringLiteral("Data Server is not connected."));
  // constData() points at the variant's stored value, which is itself the connection pointer, so
  // one dereference gives the handle. The connection stays the driver's, and nothing here closes
  // it.
  return *static_cast<const T*>(h.constData());
}

}  // namespace

// Returns -1 when there is no main connection, when it is not a PostgreSQL one, or when libpq has
// no open socket. In the first two cases backendPid is left untouched, so a caller sets it
// beforehand; with a PostgreSQL driver whose pointer is null it becomes 0. The socket belongs to
// libpq and is not for the caller to close.
int detail::mainSocket(int* backendPid) {
  if (!QSqlDatabase::contains(Database::kConnectionName)) return -1;
  const QVariant h = Database::conn().driver()->handle();
  if (!h.isValid() || h.metaType().id() != QMetaType::fromType<PGconn*>().id()) return -1;
  PGconn* c = *static_cast<PGconn* const*>(h.constData());
  if (backendPid) *backendPid = c ? PQbackendPID(c) : 0;
  return c ? PQsocket(c) : -1;
}

QString detail::mainServerAddress() {
  if (!QSqlDatabase::contains(Database::kConnectionName)) return {};
  const QVariant h = Database::conn().driver()->handle();
  if (!h.isValid() || h.metaType().id() != QMetaType::fromType<PGconn*>().id()) return {};
  PGconn* c = *static_cast<PGconn* const*>(h.constData());
  // PQhostaddr returns text owned by the connection, so it is copied into the QString before this
  // function returns. Without a PostgreSQL connection the result is an empty QString, never an
  // error.
  const char* address = c ? PQhostaddr(c) : nullptr;
  return address ? QString::fromLatin1(address) : QString();
}

namespace {

// The Qt driver's precision for numbers that are not whole, which decides
// the type a decimal comes back as.
QSql::NumericalPrecisionPolicy precisionPolicy() { return Database::conn().numericalPrecisionPolicy(); }

}  // namespace

// What both engines offer the reader. A source is built with its statement already executed, and
// next() must be called before the first row as well as between rows. An out-of-range column gives
// an invalid QVariant from value() and false from text().
struct RowReader::Impl {
  virtual ~Impl() = default;
  virtual int columnCount() const = 0;
  virtual QString columnName(int c) const = 0;
  virtual int size() const = 0;
  virtual bool next() = 0;
  virtual QVariant value(int c) const = 0;
  // Lends the cell's UTF-8 bytes without making a QString. It returns false, leaving *utf8 alone,
  // for Null and for cells that are not text, which the caller then reads through value(). The
  // view points into the engine's memory: on SQLite it is good only until the next next(), on
  // PostgreSQL until the reader is destroyed.
  virtual bool text(int c, QByteArrayView* utf8) const = 0;
};

namespace {

// ----------------------------------------------------------------- SQLite

class SqliteRows : public RowReader::Impl {
 public:
  // A constructor that throws gets no destructor call, so each failing path here finalizes the
  // statement itself before it throws.
  SqliteRows(const QString& text, const QVariantList& args) {
    db_ = handleOf<sqlite3*>();
    const QByteArray sql = text.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt_, &tail) != SQLITE_OK) failHere(args);
    // SQLite compiles only the first statement and points tail at what follows it. "SELECT 1; "
    // leaves blanks and passes, while "SELECT 1; SELECT 2" leaves the second statement and is
    // refused instead of being silently dropped.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      throw Error(QStringLiteral("Unable to execute multiple statements at a time"));
    }
    // SQLite treats a parameter that was never bound as Null, so too few values would run and give
    // wrong rows without an error. The counts are compared before anything is bound.
    if (sqlite3_bind_parameter_count(stmt_) != args.size()) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      throw Error(QStringLiteral("Parameter count mismatch"));
    }
    // SQLite numbers its parameters from 1, the list from 0.
    for (int i = 0; i < args.size(); ++i)
      if (bind(i + 1, args[i]) != SQLITE_OK) failHere(args);
    precision_ = precisionPolicy();
    n_ = sqlite3_column_count(stmt_);
    // The first step runs the statement, so a failure is the statement's
    // (and a dropped read may run again), not the reading's.
    step(args);
  }
  // Finalizing also ends the read: outside a transaction, a reader abandoned before its last row
  // keeps SQLite's read lock until this runs. A null statement, as failHere leaves it, is a
  // harmless no-op.
  ~SqliteRows() override { sqlite3_finalize(stmt_); }

  int columnCount() const override { return n_; }
  QString columnName(int c) const override {
    return QString::fromUtf8(sqlite3_column_name(stmt_, c)).remove(QLatin1Char('"'));
  }
  // SQLite finds rows as it is stepped and cannot tell their number in advance, so -1 stands for
  // "not known".
  int size() const override { return -1; }

  bool next() override {
    // The constructor has already stepped to the first row, so the first call only reports that
    // step. With two rows the calls give true (no step), true (second step), then false (third
    // step).
    if (first_) {
      first_ = false;
      return row_;
    }
    // Stepping a finished statement again would make SQLite start it over from the first row, so
    // once the rows have run out every further call stays false.
    if (!row_) return false;
    step({});
    return row_;
  }

  // The cell is read through its sqlite3_value, which the connection's
  // one thread may read directly: a third of the cost of asking the
  // statement for its type, text and length one call each.
  QVariant value(int c) const override {
    if (!row_ || c < 0 || c >= n_) return QVariant();
    sqlite3_value* v = sqlite3_column_value(stmt_, c);
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
      // SQLite types each cell, not each column, so the precision policy applies to the cells
      // stored as reals; under LowPrecisionInt64 a stored 12.7 comes back as 12. HighPrecision
      // takes the default branch and still gives a double.
      case SQLITE_FLOAT:
        switch (precision_) {
          case QSql::LowPrecisionInt32: return QVariant(sqlite3_value_int(v));
          case QSql::LowPrecisionInt64: return QVariant(qlonglong(sqlite3_value_int64(v)));
          default: return QVariant(sqlite3_value_double(v));
        }
      // A Null carries the text type whatever the column was declared as, since a Null cell in
      // SQLite has no type of its own.
      case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
      case SQLITE_BLOB: {
        const char* p = static_cast<const char*>(sqlite3_value_blob(v));
        return QVariant(QByteArray(p, sqlite3_value_bytes(v)));
      }
      default: {
        // The text is asked for before its length: sqlite3_value_text may convert the cell to
        // UTF-8, and sqlite3_value_bytes then counts the bytes of that form.
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QVariant(QString::fromUtf8(p, sqlite3_value_bytes(v)));
      }
    }
  }

  bool text(int c, QByteArrayView* utf8) const override {
    if (!row_ || c < 0 || c >= n_) return false;
    sqlite3_value* v = sqlite3_column_value(stmt_, c);
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    *utf8 = QByteArrayView(p, sqlite3_value_bytes(v));
    return true;
  }

 private:
  // Binds as the Qt driver binds: whole numbers and flags as integers,
  // amounts as reals, bytes as a blob, anything else as its text.
  int bind(int i, const QVariant& v) {
    if (boundNull(v)) return sqlite3_bind_null(stmt_, i);
    switch (v.typeId()) {
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy during the call. It is needed here and
        // in bindText because the local byte array is gone before the statement is stepped.
        return sqlite3_bind_blob(stmt_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
      }
      case QMetaType::Int:
      case QMetaType::Bool: return sqlite3_bind_int(stmt_, i, v.toInt());
      case QMetaType::Double: return sqlite3_bind_double(stmt_, i, v.toDouble());
      case QMetaType::UInt:
      case QMetaType::LongLong: return sqlite3_bind_int64(stmt_, i, v.toLongLong());
      case QMetaType::QDateTime: return bindText(i, v.toDateTime().toString(Qt::ISODateWithMs));
      case QMetaType::QTime: return bindText(i, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
      default: return bindText(i, v.toString());
    }
  }
  int bindText(int i, const QString& s) {
    const QByteArray u = s.toUtf8();
    return sqlite3_bind_text(stmt_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  }

  void step(const QVariantList& args) {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
      row_ = true;
      return;
    }
    // Cleared before a failure is raised, so that after an error next(), value() and text() turn
    // back at their row_ test and never reach the finalized statement.
    row_ = false;
    if (rc != SQLITE_DONE) failHere(args);
  }

  // Message and code are read first, because later calls on the connection may overwrite them.
  // stmt_ is set to null so that the destructor, which does run when the failure comes from
  // next(), does not finalize it a second time.
  [[noreturn]] void failHere(const QVariantList& args) {
    const QString text = QString::fromUtf8(sqlite3_errmsg(db_));
    const QString code = QString::number(sqlite3_extended_errcode(db_));
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    detail::fail(engineError(text, code), args);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  QSql::NumericalPrecisionPolicy precision_ = QSql::LowPrecisionDouble;
  int n_ = 0;
  bool row_ = false;
  // True until the first next(), while the row found by the constructor is still to be reported.
  bool first_ = true;
};

// ------------------------------------------------------------- PostgreSQL

// The server's numbers of its built-in types.
enum : Oid {
  kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kRegproc = 24, kInt4 = 23, kXid = 28, kCid = 29,
  kFloat4 = 700, kFloat8 = 701, kAbstime = 702, kReltime = 703, kDate = 1082, kTime = 1083,
  kTimestamp = 1114, kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700, kVoid = 2278
};

// The type a column's values come back as, as the Qt driver decodes it.
QMetaType typeOf(Oid t) {
  switch (t) {
    case kBool: return QMetaType::fromType<bool>();
    case kInt8: return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4:
    case kVoid:
    case kRegproc:
    case kXid:
    case kCid: return QMetaType::fromType<int>();
    case kNumeric:
    case kFloat4:
    case kFloat8: return QMetaType::fromType<double>();
    case kAbstime:
    case kReltime:
    case kDate: return QMetaType::fromType<QDate>();
    case kTime:
    case kTimeTz: return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz: return QMetaType::fromType<QDateTime>();
    case kBytea: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();
  }
}

// "?" placeholders as "$1", "$2"..., outside quoted text; `count` gets
// how many.
QByteArray numberedPlaceholders(const QString& text, int* count) {
  QString out;
  out.reserve(text.size() + 16);
  QChar quote;
  int n = 0;
  for (const QChar ch : text) {
    if (!quote.isNull()) {
      // Only the same mark that opened the quotation closes it, so a " inside '...' is plain text.
      // A doubled quote, as in 'it''s ?', closes and reopens at once, and the ? is still taken as
      // quoted.
      if (ch == quote) quote = QChar();
      out += ch;
    } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
      quote = ch;
      out += ch;
    } else if (ch == QLatin1Char('?')) {
      out += QLatin1Char('$') + QString::number(++n);
    } else {
      out += ch;
    }
  }
  *count = n;
  return out.toUtf8();
}

// A bound value as text for the server, which reads it as the type the
// statement gives the parameter (as a prepared statement's parameter is
// typed by where it stands); bytes go as they are.
struct Param {
  QByteArray data;
  bool null = false;
  bool binary = false;
};

// Whole numbers and text take the default branch as their string form. Only byte arrays are marked
// binary; a Null has empty data and is told apart by its flag, so an empty text stays distinct
// from Null.
Param paramOf(const QVariant& v) {
  Param p;
  if (boundNull(v)) {
    p.null = true;
    return p;
  }
  switch (v.typeId()) {
    case QMetaType::Bool: p.data = v.toBool() ? "true" : "false"; break;
    case QMetaType::Double: {
      const double d = v.toDouble();
      if (std::isnan(d))
        p.data = "NaN";
      else if (std::isinf(d))
        p.data = d < 0 ? "-Infinity" : "Infinity";
      else
        p.data = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
      break;
    }
    case QMetaType::QDate: p.data = v.toDate().toString(Qt::ISODate).toLatin1(); break;
    case QMetaType::QTime: p.data = v.toTime().toString(Qt::ISODateWithMs).toLatin1(); break;
    case QMetaType::QDateTime: p.data = v.toDateTime().toString(Qt::ISODateWithMs).toLatin1(); break;
    case QMetaType::QByteArray:
      p.data = v.toByteArray();
      p.binary = true;
      break;
    default: p.data = v.toString().toUtf8(); break;
  }
  return p;
}

template <typename T>
bool parseWhole(const char* s, T* out) {
  const char* end = s + qstrlen(s);
  const auto r = std::from_chars(s, end, *out);
  return r.ec == std::errc() && r.ptr == end;
}

class PostgresRows : public RowReader::Impl {
 public:
  PostgresRows(const QString& text, const QVariantList& args) {
    PGconn* conn = handleOf<PGconn*>();
    int places = 0;
    const QByteArray sql = numberedPlaceholders(text, &places);
    // The server would take a short list of values for a fault of the
    // connection's protocol, not of the statement.
    if (places != args.size()) throw Error(QStringLiteral("Parameter count mismatch"));
    // The driver fetches each result whole, but a result left unread would
    // make the server refuse the next command.
    while (PGresult* left = PQgetResult(conn)) PQclear(left);
    // values below holds bare pointers into these byte arrays, so params must stay alive and
    // unchanged until PQexecParams returns.
    std::vector<Param> params;
    params.reserve(size_t(args.size()));
    for (const QVariant& a : args) params.push_back(paramOf(a));
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size()), formats(params.size());
    // Type 0 leaves the server to infer a parameter's type from where it stands. Bytes are named
    // as bytea because they go in binary format, which the server reads by the parameter's type.
    std::vector<Oid> types(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
      values[i] = params[i].null ? nullptr : params[i].data.constData();
      lengths[i] = int(params[i].data.size());
      formats[i] = params[i].binary ? 1 : 0;
      if (params[i].binary) types[i] = kBytea;
    }
    // The final 0 asks for every result column as text, which is why value() parses each cell.
    // PQexecParams accepts only one statement per call, so several in one text fail here as they
    // do on SQLite.
    res_ = PQexecParams(conn, sql.constData(), int(params.size()), types.data(),
                        values.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType st = res_ ? PQresultStatus(res_) : PGRES_FATAL_ERROR;
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
      const char* state = res_ ? PQresultErrorField(res_, PG_DIAG_SQLSTATE) : nullptr;
      const QString message = QString::fromUtf8(res_ ? PQresultErrorMessage(res_) : PQerrorMessage(conn));
      PQclear(res_);
      res_ = nullptr;
      detail::fail(engineError(message, state ? QString::fromLatin1(state) : QString()), args);
    }
    rows_ = PQntuples(res_);
    n_ = PQnfields(res_);
    precision_ = precisionPolicy();
    types_.reserve(size_t(n_));
    for (int c = 0; c < n_; ++c) {
      types_.push_back(PQftype(res_, c));
      // Worked out once per column, as a PostgreSQL column has one type for all its rows; text()
      // then needs only a lookup for each cell.
      textColumn_.push_back(typeOf(types_.back()) == QMetaType::fromType<QString>());
    }
  }
  ~PostgresRows() override { PQclear(res_); }

  int columnCount() const override { return n_; }
  QString columnName(int c) const override { return QString::fromUtf8(PQfname(res_, c)); }
  int size() const override { return rows_; }
  // at_ starts at -1, before the first row, and stops at rows_, after the last. With two rows it
  // goes 0, 1, 2 and the calls give true, true, false; the first test keeps it from running on
  // past the end.
  bool next() override {
    if (at_ >= rows_) return false;
    return ++at_ < rows_;
  }

  QVariant value(int c) const override {
    if (at_ < 0 || at_ >= rows_ || c < 0 || c >= n_) return QVariant();
    const Oid t = types_[size_t(c)];
    // Tested before the text is read, because PQgetvalue gives an empty string for Null as well.
    // The Null keeps the column's type, unlike SQLite's, which is typed as text.
    if (PQgetisnull(res_, at_, c)) return QVariant(typeOf(t));
    const char* s = PQgetvalue(res_, at_, c);
    switch (t) {
      case kBool: return QVariant(s[0] == 't');
      case kInt8: {
        // Kept as the driver keeps it: an unsigned number unless negative.
        if (s[0] == '-') {
          qlonglong v = 0;
          return parseWhole(s, &v) ? QVariant(v) : QVariant(qlonglong(0));
        }
        qulonglong v = 0;
        return parseWhole(s, &v) ? QVariant(v) : QVariant(qulonglong(0));
      }
      case kInt2:
      case kInt4:
      case kVoid:
      case kRegproc:
      case kXid:
      // An empty text, which is what a void function's cell holds, gives 0.
      case kCid: return QVariant(atoi(s));
      case kNumeric:
      case kFloat4:
      case kFloat8: return number(t, s);
      case kAbstime:
      case kReltime:
      case kDate: return QVariant(date(s));
      case kTime:
      case kTimeTz: return QVariant(QTime::fromString(QString::fromLatin1(s), Qt::ISODate));
      case kTimestamp:
      case kTimestampTz: return QVariant(QDateTime::fromString(QString::fromLatin1(s), Qt::ISODate));
      case kBytea: {
        size_t len = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &len);
        QByteArray bytes(reinterpret_cast<const char*>(b), qsizetype(len));
        // PQunescapeBytea allocates the decoded bytes through libpq, so they are copied into the
        // QByteArray first and then released with libpq's own function.
        PQfreemem(b);
        return QVariant(bytes);
      }
      default: return QVariant(QString::fromUtf8(s, PQgetlength(res_, at_, c)));
    }
  }

  bool text(int c, QByteArrayView* utf8) const override {
    if (at_ < 0 || at_ >= rows_ || c < 0 || c >= n_) return false;
    if (!textColumn_[size_t(c)] || PQgetisnull(res_, at_, c)) return false;
    *utf8 = QByteArrayView(PQgetvalue(res_, at_, c), PQgetlength(res_, at_, c));
    return true;
  }

 private:
  QVariant number(Oid t, const char* s) const {
    // Under HighPrecision a NUMERIC keeps the server's digits as text, since a double could not
    // hold them all. The float types are binary on the server already and go on to become doubles.
    if (t == kNumeric && precision_ == QSql::HighPrecision) return QVariant(QString::fromLatin1(s));
    double d = 0;
    const char* end = s + qstrlen(s);
    const auto r = std::from_chars(s, end, d);
    if (r.ec != std::errc() || r.ptr != end) {
      if (qstricmp(s, "NaN") == 0)
        d = std::numeric_limits<double>::quiet_NaN();
      else if (qstricmp(s, "Infinity") == 0)
        d = std::numeric_limits<double>::infinity();
      else if (qstricmp(s, "-Infinity") == 0)
        d = -std::numeric_limits<double>::infinity();
      else
        return QVariant();
    }
    if (t == kNumeric) {
      // The cast cuts the fraction off and does not round: 12.7 gives 12 and -12.7 gives -12. Only
      // NUMERIC follows the integer policies; float columns stay doubles.
      if (precision_ == QSql::LowPrecisionInt64) return QVariant(qlonglong(d));
      if (precision_ == QSql::LowPrecisionInt32) return QVariant(int(d));
    }
    return QVariant(d);
  }

  // "2026-03-01" read at once; any other form (a year past 9999, BC) as the
  // driver reads it.
  static QDate date(const char* s) {
    // Reads n digits from position from, or gives -1 when one of them is not a digit, which sends
    // the whole text to the slower reading below.
    auto digits = [s](int from, int n) {
      int v = 0;
      for (int i = from; i < from + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
      }
      return v;
    };
    // The length is tested first, so the fixed positions after it lie within the text.
    // "2026-03-01" gives 2026, 3 and 1, while "10000-01-01" has 11 characters and goes to the
    // fallback.
    if (qstrlen(s) == 10 && s[4] == '-' && s[7] == '-') {
      const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
      if (y >= 0 && m >= 0 && d >= 0) return QDate(y, m, d);
    }
    return QDate::fromString(QString::fromLatin1(s), Qt::ISODate);
  }

  PGresult* res_ = nullptr;
  std::vector<Oid> types_;
  std::vector<bool> textColumn_;  // read as text, neither number nor date
  QSql::NumericalPrecisionPolicy precision_ = QSql::LowPrecisionDouble;
  int rows_ = 0, n_ = 0, at_ = -1;
};

}  // namespace

// Text and values are prepared once, outside the lambda, so that running it again repeats exactly
// the same statement.
RowReader::RowReader(const Query& q) {
  const QString text = dialect::adaptStatement(q.text());
  QVariantList bound;
  bound.reserve(q.args().size());
  for (const QVariant& a : q.args()) bound << toBound(a);
  detail::runRead(text, [&] {
    // Releases what an earlier run of the lambda may have left before a new source is made. Each
    // run builds its source afresh, and the source asks for the connection's handle itself, so a
    // pointer from a previous connection is not reused.
    d_.reset();
    if (Database::engine() == Engine::SQLite)
      d_ = std::make_unique<SqliteRows>(text, bound);
    else
      d_ = std::make_unique<PostgresRows>(text, bound);
  });
}

// Defined here, where Impl is a complete type, because destroying the owned source needs its
// virtual destructor.
RowReader::~RowReader() = default;

int RowReader::columnCount() const { return d_->columnCount(); }
QString RowReader::columnName(int c) const { return d_->columnName(c); }
int RowReader::size() const { return d_->size(); }
bool RowReader::next() { return d_->next(); }
QVariant RowReader::value(int c) const { return d_->value(c); }
bool RowReader::text(int c, QByteArrayView* utf8) const { return d_->text(c, utf8); }

}  // namespace db
