#pragma once
#include <QString>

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
};

db::ConnectParams params();
// Opens the benchmark database; false (and says so) when it does not exist
// yet or cannot be opened.
bool open();
// Creates the schema and fills it with `v` through plain SQL.
void generate(const Volume& v);

}  // namespace bench
