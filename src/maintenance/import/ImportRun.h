#pragma once
#include <QString>
#include <functional>
#include <span>

#include "maintenance/import/ImportPrep.h"

class Staging;

// The import of the older version's database: the old tables (in staging)
// repaired and checked first, then, in one transaction on the target, the
// target emptied, the company header, the copying steps, the quantities in
// hand and the items' serials within their companies.
namespace import {

struct ImportOptions {
  bool fullRun = false;            // "Transfer All Data"; else the masters run
  bool stock = true, companies = true, customers = true, suppliers = true, areas = true;
  bool inHandQty = true, customerBalances = true, supplierBalances = true;
  bool updateFirst = false;        // run DataUpdate on the old tables first
  bool deleteMissing = true;       // delete old lines of items the old stock lacks
  int oldFileKind = 1;             // 1 .mdb, 2 .accdb
};

// What the window shows while a run works. Each may be empty.
struct ImportDisplay {
  std::function<void(const QString&)> label;               // the step's text
  std::function<void(qint64 value, qint64 maximum)> progress;
  std::function<void(const Duplicates&)> duplicates;       // the repeated codes found
};

// The copying steps, in the full run's order.
enum class Step {
  TransCompany, TransStock, TransArea, TransCustomer, TransSupp, TransSalesMan, TransInv, TransInvRet, TransPurch,
  TransPurchRet, TransBank, TransExp, TransSaleTrack, TransYearRep
};

struct StepDef {
  Step step;
  const char* routine;
  const char* label;     // shown as the step begins
  const char* oldTable;  // the full run copies when the test counts a row
  const char* test;
};
std::span<const StepDef> Steps();
const StepDef& StepOf(Step s);

// What a copying routine works with: the old tables, the choices and the
// progress display (value 0 and its maximum, then one advance per row).
class StepContext {
 public:
  StepContext(Staging& old, const ImportOptions& options, const ImportDisplay& display)
      : old_(old), options_(options), display_(display) {}
  Staging& old() const { return old_; }
  const ImportOptions& options() const { return options_; }
  void label(const QString& text) const;
  void start(qint64 maximum);
  void advance();

 private:
  Staging& old_;
  const ImportOptions& options_;
  const ImportDisplay& display_;
  qint64 value_ = 0, maximum_ = 0;
};

// A copying step's routine: writes the target inside the run's transaction,
// throws db::Error to end the run. Every step has its field map (FieldMaps);
// SetStepRoutine puts another routine in its place, an empty one puts the
// field map back.
using StepRoutine = std::function<void(StepContext&)>;
void SetStepRoutine(Step s, StepRoutine routine);

enum class Outcome { Completed, Duplicates, MissingCodes };

// The run on filled staging. Duplicates and MissingCodes stop before the
// target is touched, with their messages shown; an error throws db::Error
// with the target as it was. DataUpdate shows its own "Completed".
Outcome RunImport(Staging& old, const ImportOptions& options, const ImportDisplay& display = {});

// The company header copied from the old Info rows 1, 14, 15 and 16.
// Throws db::Error when a column or one of the rows is missing.
void CopyHeader(Staging& old, int oldFileKind);

}  // namespace import
