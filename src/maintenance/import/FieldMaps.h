#pragma once
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <span>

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
class TargetInsert {
 public:
  TargetInsert(const char* table, std::span<const Field> fields, const char* returning = nullptr);
  // Writes one row; gives the value of the returning column (else invalid).
  QVariant write(const OldRow& row);

 private:
  std::span<const Field> fields_;
  std::vector<int> kinds_;
  QSqlQuery insert_;
  bool returns_ = false;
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

// An amount taken to whole units as the "0" format does: halves away from zero.
double WholeUnits(double amount);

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
