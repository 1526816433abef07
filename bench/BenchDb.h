#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/database.h"

// The benchmark database: generated once by korvani_gen and opened by every
// benchmark. Where it is:
//   KORVANI_BENCH_DB   an SQLite file (default /tmp/korvani-bench.sqlite), or
//   KORVANI_BENCH_PGHOST + KORVANI_BENCH_PGDB (+ KORVANI_BENCH_PGUSER) for PostgreSQL.
namespace bench {

struct Volume {
  int items = 5000;
  int batchesPerItem = 3;
  int customers = 2000;
  int suppliers = 200;
  int invoices = 100000;
  int linesPerInvoice = 10;  // 1,000,000 lines with the defaults
  int purchases = 20000;
  int linesPerPurchase = 10;
  // Supplier 1's ledger is brought to this many rows (its purchases and
  // payments), the long ledger a purchase save walks.
  int heavySupplierRows = 10000;
  int supplierOrders = 20000;
  int linesPerOrder = 5;
};

db::ConnectParams params();
// Opens the benchmark database; false (and says so) when it does not exist
// yet or cannot be opened.
bool open();
// Creates the schema and fills it with `v` through plain SQL.
void generate(const Volume& v);

// Opens the benchmark database for a program that writes into it: the
// SQLite file is copied into `scratchDir` first, so the database stays as
// generated. False (with a message) when there is none. `used` gets the
// parameters opened.
bool openScratch(const QString& scratchDir, db::ConnectParams* used = nullptr);

// Readies the opened database for saves: the update run, user 1 logged in
// on station "BENCH" (a bench may name another station after), and
// quantities large enough that no save finds an item short (the generated
// quantities are not those of the generated movements).
void prepareForSaves();
// The same for purchase saves: the new card numbers follow the generated.
void prepareForPurchases();

// Milliseconds one call takes, and the median of several.
double timedMs(const std::function<void()>& f);
double median(std::vector<double> v);

}  // namespace bench
