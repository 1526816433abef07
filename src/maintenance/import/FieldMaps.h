#pragma once
#include <QSqlQuery>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "maintenance/import/ImportRun.h"

// The copying steps of the import as field maps: for each target column the
// old column it takes, the value it gets, or a named function of the old row.
// One map per target table; the routines in MasterMaps, DocumentMaps and
// RegisterMaps read staging, fill the maps' rows and write them in the run's
// transaction through one prepared insert per map.
namespace import {

// One old row as a map reads it, with what its step knows besides.
struct OldRow {
  OldRow(const QSqlQuery& q, const ImportOptions& o) : query(&q), fields(q.record()), options(&o) {}
  const QSqlQuery* query;
  QSqlRecord fields;  // the old columns' names, read once per query
  const ImportOptions* options;
  qint64 place = 0;   // the row's place in the old query, from 0
  QVariant party;     // the customer or supplier whose ledger is copied
  QString key;        // the RNDT drawn for the row
  QVariant number;    // the header's number the row belongs to
  qint64 entry = 0;   // the ledger's posting number for the row

  // An old column; throws db::Error when the old table lacks it, as the old
  // engine refused a missing column.
  QVariant operator[](const char* column) const;
  double num(const char* column) const { return (*this)[column].toDouble(); }

 private:
  // Each column's place, found by name once per query (names come as
  // literals, so their address is the key).
  mutable QHash<const char*, int> places_;
};

using Compute = QVariant (*)(const OldRow&);

struct Field {
  enum class Take { Old, Value, Computed };
  const char* target;
  Take take;
  const char* old = nullptr;
  QVariant value;
  Compute compute = nullptr;
};
inline Field From(const char* target, const char* old) { return {target, Field::Take::Old, old, {}, nullptr}; }
inline Field Fixed(const char* target, const QVariant& value) { return {target, Field::Take::Value, nullptr, value, nullptr}; }
inline Field By(const char* target, Compute f) { return {target, Field::Take::Computed, nullptr, {}, f}; }

// A map bound to its target table: the insert is prepared once and each
// row's values are converted to the target column's kind (old dates to
// dates, numbers kept in text to numbers), so both engines take them alike.
// A row goes in at once (write) or waits with others to go in by one
// statement of several rows (queue, then flush): the copy of a large table
// then costs a round trip per batch, not per row. Queued rows go in at the
// latest when flush is called; a step flushes before it reads the table.
class TargetInsert {
 public:
  TargetInsert(const char* table, std::span<const Field> fields, const char* returning = nullptr);
  // Writes one row (after the queued ones); gives the first returning column
  // (else invalid).
  QVariant write(const OldRow& row);
  // Queues one row (its values converted now, so a bad old value stops the
  // step at its row); a full batch goes in at once.
  void queue(const OldRow& row);
  // Writes the queued rows. Each row the returning columns give back goes
  // to `returned`, in no set order.
  void flush();
  std::function<void(const QSqlQuery&)> returned;

 private:
  QSqlQuery& statementFor(int rows);
  void appendValues(const OldRow& row, QVariantList& values) const;
  QString table_, columns_, marks_, returning_;
  std::span<const Field> fields_;
  std::vector<int> kinds_;
  std::map<int, QSqlQuery> statements_;  // by rows per statement
  int batchRows_ = 1, tailRows_ = 0;
  QVariantList pending_;
};

// Document keys drawn as GenRNDT draws them, free in the tables it looks
// in: their keys are read once, and each key drawn is taken from then on
// (its row may still wait in a batch).
class KeyPool {
 public:
  KeyPool(const char* firstTable, const char* secondTable);
  QString draw(int length);
  void take(const QString& key);

 private:
  QSet<QString> taken_;
};

// An old value as the target column keeps it (for lookups by key).
QVariant AsTarget(const char* table, const char* column, const QVariant& v);

// Number of rows an old query gives (its text is the program's own).
qint64 OldCount(Staging& old, const QString& select, const QVariantList& args = {});

// The common copying loop: the bar at 0 with the row count as maximum, one
// target row per old row, one advance after each. False when the old query
// had no rows. `each` completes a row before it is written; `extra` widens
// the maximum beyond the row count.
using RowSetup = std::function<void(OldRow&)>;
bool CopyRows(StepContext& ctx, const QString& select, TargetInsert& target, const QVariantList& args = {},
              const RowSetup& each = {}, qint64 extra = 0);
// The same with the rows queued on `target` and left for its flush.
bool QueueRows(StepContext& ctx, const QString& select, TargetInsert& target, const QVariantList& args = {},
               const RowSetup& each = {}, qint64 extra = 0);

// An amount taken to whole units as the "0" format does: halves away from zero.
double RoundedToUnits(double amount);

// The built-in routine of each step.
StepRoutine FieldMapRoutine(Step s);

// The routines, one file per group of Parts' tables.
void TransStock(StepContext& ctx);
void TransCompany(StepContext& ctx);
void TransCustomer(StepContext& ctx);
void TransSupp(StepContext& ctx);
void TransArea(StepContext& ctx);
void TransSalesMan(StepContext& ctx);
void TransInv(StepContext& ctx);
void TransInvRet(StepContext& ctx);
void TransPurch(StepContext& ctx);
void TransPurchRet(StepContext& ctx);
void TransBank(StepContext& ctx);
void TransExp(StepContext& ctx);
void TransSaleTrack(StepContext& ctx);
void TransYearRep(StepContext& ctx);

}  // namespace import
