/*
 * Carries old rows from staging into target tables through field maps. QueueRows runs the old
 * query and wraps it in an OldRow, lets the step complete the row, and hands it to a TargetInsert.
 * That object takes a value for each field, converts it to the kind the schema catalogue gives its
 * column, and gathers rows until a batch is full. What is still queued goes in only through flush
 * or write, so whoever calls QueueRows must flush the target afterwards. KeyPool supplies document
 * keys, and FieldMapRoutine links a step to its copying routine.
 */
#include "maintenance/import/FieldMaps.h"

#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Ledger.h"
#include "core/SchemaCatalog.h"
#include "maintenance/import/Staging.h"
#include "platform/db/database.h"
#include "platform/numbers.h"

namespace import {

namespace {

// Values bound to one batch statement: well inside what either engine takes.
constexpr int kBatchValues = 2000;

QVariant valueOf(const Field& f, const OldRow& row) {
  switch (f.take) {
    case Field::Take::Old: return row[f.old];
    case Field::Take::Value: return f.value;
    case Field::Take::Computed: return f.compute(row);
  }
  return {};
}

// Staging keeps dates as "yyyy-MM-dd HH:mm:ss" text; the target's date
// columns hold the day.
QVariant asDate(const QVariant& v) {
  // Null never arrives here, since convert answers it first. A date with a time loses the time:
  // "2019-03-05 14:30:00" becomes 2019-03-05. Text that none of the three readings below takes,
  // blank text included, throws and so stops the step.
  if (v.typeId() == QMetaType::QDate) return v;
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  const QString text = v.toString().trimmed();
  QDateTime when = QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
  if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
  if (when.isValid()) return when.date();
  const QDate day = QDate::fromString(text, "yyyy-MM-dd");
  if (day.isValid()) return day;
  throw db::Error("The old value \"" + text + "\" is not a date.");
}

// An old number: read as it is when staging holds it as a number (the
// copy of a large table would otherwise write and read back each one as
// text), else its text read as a number.
double numberOf(const QVariant& v, const char* what) {
  // Types not listed here go through their text, so a number kept as " 12.5 " reads as 12.5 after
  // trimming.
  switch (v.typeId()) {
    case QMetaType::Double: return v.toDouble();
    case QMetaType::LongLong:
    case QMetaType::Int: return double(v.toLongLong());
    default: break;
  }
  bool ok = false;
  const double d = v.toString().trimmed().toDouble(&ok);
  if (!ok) throw db::Error("The old value \"" + v.toString() + "\" is not " + what + ".");
  return d;
}

QVariant asWhole(const QVariant& v) {
  // A bool must be answered before numberOf, which would read it as the text "true" or "false" and
  // throw.
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
  // Rounded before the cast, because the cast alone would cut 2.7 down to 2 instead of giving 3.
  return qint64(RoundedToUnits(numberOf(v, "a whole number")));
}

QVariant asReal(const QVariant& v) { return numberOf(v, "a number"); }

// Null stays Null for every kind, so the readers above need no case for it. The kind comes as the
// int that TargetInsert stores; a blob, or a kind not listed, passes through unchanged.
QVariant convert(const QVariant& v, int kind) {
  if (!v.isValid() || v.isNull()) return QVariant();
  switch (schema::Kind(kind)) {
    case schema::Kind::Whole:
    case schema::Kind::Flag:
    case schema::Kind::Identity: return asWhole(v);
    case schema::Kind::Real: return asReal(v);
    case schema::Kind::Date: return asDate(v);
    case schema::Kind::Text: return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
    case schema::Kind::Blob: break;
  }
  return v;
}

}  // namespace

// Reads the row the query stands on now, so a value must be taken before the query moves on. A
// name found at a second address just gets a second entry with the same index. A missing column
// throws, so a wrong name in a map stops the step instead of writing Null.
QVariant OldRow::operator[](const char* column) const {
  auto it = places_.find(column);
  if (it == places_.end()) {
    const int i = fields.indexOf(QString::fromLatin1(column));
    if (i < 0) throw db::Error(QString("The old data has no column %1.").arg(column));
    it = places_.insert(column, i);
  }
  return query->value(*it);
}

// Only a view of the fields is kept, so the map's array must outlive this object. Columns, marks
// and kinds are built in field order, the order in which appendValues later adds the values. A
// batch of 12 fields holds 2000 / 12 = 166 rows, or 1992 values.
TargetInsert::TargetInsert(const char* table, std::span<const Field> fields, const char* returning)
    : table_(table), returning_(returning ? returning : ""), fields_(fields) {
  QStringList columns, marks;
  for (const Field& f : fields) {
    const schema::Column* c = schema::FindColumn(table, f.target);
    if (!c) throw db::Error(QString("The target table %1 has no column %2.").arg(table, f.target));
    columns << c->name;
    marks << "?";
    kinds_.push_back(int(c->kind));
  }
  columns_ = columns.join(", ");
  marks_ = "(" + marks.join(", ") + ")";
  // A batch's values stay well inside what either engine binds to one statement.
  batchRows_ = std::max(1, kBatchValues / int(fields.size()));
  statementFor(1);  // a statement the engine refuses stops the step before any row
}

// Finds or prepares the insert for this number of rows. At most three are kept: one row, a full
// batch, and the latest other size. With batches of 166, a flush of 40 rows followed by one of 12
// drops the statement for 40. A reference to such a statement therefore holds only until another
// odd size is asked for.
QSqlQuery& TargetInsert::statementFor(int rows) {
  auto it = statements_.find(rows);
  if (it != statements_.end()) return it->second;
  QStringList values;
  for (int i = 0; i < rows; ++i) values << marks_;
  QString sql = QString("INSERT INTO %1 (%2) VALUES %3").arg(table_, columns_, values.join(", "));
  if (!returning_.isEmpty()) sql += " RETURNING " + returning_;
  // The statement of a full batch and the one-row statement serve the whole
  // step; a shorter last batch needs one of its own.
  if (rows != 1 && rows != batchRows_) statements_.erase(std::exchange(tailRows_, rows));
  return statements_.emplace(rows, db::prepare(db::Query::trusted(sql))).first->second;
}

void TargetInsert::appendValues(const OldRow& row, QVariantList& values) const {
  for (size_t i = 0; i < fields_.size(); ++i) values << convert(valueOf(fields_[i], row), kinds_[i]);
}

QVariant TargetInsert::write(const OldRow& row) {
  flush();  // rows go in in the order they came
  QVariantList values;
  values.reserve(qsizetype(fields_.size()));
  appendValues(row, values);
  QSqlQuery& insert = statementFor(1);
  db::execPrepared(insert, values);
  if (returning_.isEmpty()) return {};
  // Only the first column of the first returned row is read; finish then releases the result so
  // the same statement can run again.
  const QVariant v = insert.next() ? insert.value(0) : QVariant();
  insert.finish();
  return v;
}

void TargetInsert::queue(const OldRow& row) {
  appendValues(row, pending_);
  // The queue is one flat list of values, so a full batch is measured as rows times fields.
  if (pending_.size() >= qsizetype(batchRows_) * qsizetype(fields_.size())) flush();
}

// Does nothing on an empty queue, so calling it again is harmless.
void TargetInsert::flush() {
  const int rows = int(pending_.size() / qsizetype(fields_.size()));
  if (rows == 0) return;
  QSqlQuery& insert = statementFor(rows);
  // The queue is emptied before the insert runs, so a batch that the engine refuses is not sent
  // again by a later flush.
  const QVariantList values = std::exchange(pending_, {});
  db::execPrepared(insert, values);
  if (!returning_.isEmpty())
    while (insert.next())
      if (returned) returned(insert);
  insert.finish();
}

// A null or empty table name is skipped, so a pool can look in one table alone. The name is
// checked against the catalogue first because it goes into the SQL text, where it cannot be bound
// as a value.
KeyPool::KeyPool(const char* firstTable, const char* secondTable) {
  for (const char* table : {firstTable, secondTable}) {
    if (!table || !*table) continue;
    if (!schema::FindTable(table)) throw db::Error(QString("No such document table: %1").arg(table));
    QSqlQuery q = db::exec(db::Query::trusted(QString("SELECT RNDT FROM %1 WHERE RNDT IS NOT NULL").arg(table)));
    while (q.next()) take(q.value(0).toString());
  }
}

// Keys compare without regard to case, as the key columns do.
void KeyPool::take(const QString& key) { taken_.insert(key.toUpper()); }

// Draws until the set lacks the key, with no limit on tries, so the length must leave plenty of
// unused keys.
QString KeyPool::draw(int length) {
  for (;;) {
    const QString key = RandomRNDT(length);
    if (taken_.contains(key)) continue;
    taken_.insert(key);
    return key;
  }
}

// An unknown column gives the value back unconverted, where the TargetInsert constructor would
// throw.
QVariant AsTarget(const char* table, const char* column, const QVariant& v) {
  const schema::Column* c = schema::FindColumn(table, column);
  return c ? convert(v, int(c->kind)) : v;
}

// The select is wrapped as a subquery, so it must be a single statement without a closing
// semicolon.
qint64 OldCount(Staging& old, const QString& select, const QVariantList& args) {
  return old.value("SELECT COUNT(*) FROM (" + select + ")", args).toLongLong();
}

bool QueueRows(StepContext& ctx, const QString& select, TargetInsert& target, const QVariantList& args,
               const RowSetup& each, qint64 extra) {
  // The select runs twice, once to count for the progress bar and once to read. With no rows the
  // bar is not started.
  const qint64 n = OldCount(ctx.old(), select, args);
  if (n <= 0) return false;
  ctx.start(n + extra);
  QSqlQuery q = ctx.old().exec(select, args);
  // One OldRow serves the whole loop, so what `each` sets, such as the party or key, stays for the
  // next row unless it is set again. `each` runs before the row is queued because computed fields
  // may read those members.
  OldRow row(q, ctx.options());
  for (; q.next(); ++row.place) {
    if (each) each(row);
    target.queue(row);
    ctx.advance();
  }
  return true;
}

// Flushes even when the query gave no rows, so rows queued on the target earlier go in too.
bool CopyRows(StepContext& ctx, const QString& select, TargetInsert& target, const QVariantList& args,
              const RowSetup& each, qint64 extra) {
  const bool any = QueueRows(ctx, select, target, args, each, extra);
  target.flush();
  return any;
}

double RoundedToUnits(double amount) { return RoundFigure(amount, 0); }

// A step added to the enum needs a case here. Otherwise runStep would call the empty function
// returned at the end, which throws std::bad_function_call and not db::Error.
StepRoutine FieldMapRoutine(Step s) {
  switch (s) {
    case Step::TransStock: return TransStock;
    case Step::TransCompany: return TransCompany;
    case Step::TransCustomer: return TransCustomer;
    case Step::TransSupp: return TransSupp;
    case Step::TransArea: return TransArea;
    case Step::TransSalesMan: return TransSalesMan;
    case Step::TransInv: return TransInv;
    case Step::TransInvRet: return TransInvRet;
    case Step::TransPurch: return TransPurch;
    case Step::TransPurchRet: return TransPurchRet;
    case Step::TransBank: return TransBank;
    case Step::TransExp: return TransExp;
    case Step::TransSaleTrack: return TransSaleTrack;
    case Step::TransYearRep: return TransYearRep;
  }
  return {};
}

}  // namespace import
