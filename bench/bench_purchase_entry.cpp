// The purchase card's line entry on the generated large database: the item
// lookup by code (Enter in the code box), the search list by the beginning
// of a name, and the finishing of a line while 15 lines are entered (work
// row, header stamp, advance tax sum). Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_purchase_entry [runs].
// The SQLite file is copied first; on PostgreSQL the work rows it writes are
// deleted at the end.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchDb.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/DatabaseUpdate.h"
#include "core/Rights.h"
#include "documents/ItemLookup.h"
#include "purchasing/frmPurch.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double timed(const std::function<void()>& f) {
  QElapsedTimer t;
  t.start();
  f();
  return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p = bench::params();
  if (p.engine == db::Engine::SQLite) {
    const QString copy = dir.filePath("bench.sqlite");
    if (!QFile::copy(p.sqliteFile, copy)) {
      std::fprintf(stderr, "no benchmark database at %s: run korvani_gen first\n", qPrintable(p.sqliteFile));
      return 1;
    }
    p.sqliteFile = copy;
  }
  if (!db::Database::open(p)) return 1;
  RunDatabaseUpdate();
  db::exec(db::Query("INSERT INTO USR (UID, Name) SELECT 1, 'bench' WHERE NOT EXISTS (SELECT 1 FROM USR WHERE UID = 1)"));
  App().CurUID = 1;
  App().LocalPCName = "BENCHPURCH";
  SetRight(SectPurchStock.SV, true);
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;

  std::vector<QString> codes, names;
  {
    QSqlQuery q = db::exec(db::Query("SELECT Code, Name FROM Stock ORDER BY Code LIMIT 200"));
    while (q.next()) {
      codes.push_back(q.value(0).toString());
      names.push_back(q.value(1).toString().left(6));
    }
  }
  std::vector<double> lookup, search, finish;
  for (int run = 0; run < runs; ++run) {
    const QString code = codes[size_t(run) % codes.size()];
    lookup.push_back(timed([&] { items::OfferedMatches(code, items::Match::Beginning); }));
    search.push_back(timed([&] {
      QSqlQuery q = db::exec(items::OfferedSearchQuery(names[size_t(run) % names.size()], items::Match::Beginning));
      while (q.next()) {
      }
    }));
  }
  {
    frmPurch w;
    auto box = [&](const char* n) { return w.findChild<QLineEdit*>(n); };
    for (int run = 0; run < runs; ++run) {
      w.ClearAll(true);
      for (int line = 0; line < 16; ++line) {
        box("txtCode")->setText(codes[size_t(line)]);
        w.LookUpItem();
        box("txtTP")->setText("10");
        box("txtDisc")->setText("0");
        box("txtQty")->setText("5");
        box("txtBonus")->setText("0");
        box("txtSTP")->setText("1000");
        if (line < 15)
          w.FinishFrameLine();
        else
          finish.push_back(timed([&] { w.FinishFrameLine(); }));
      }
    }
  }
  db::exec(db::Query("DELETE FROM TempPurch WHERE compN = 'BENCHPURCH'"));
  std::printf("%s, %lld items, median of %d:\n", p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL",
              RecCount("Stock"), runs);
  std::printf("  item lookup by code           %7.2f ms\n", median(lookup));
  std::printf("  search list by name beginning %7.2f ms\n", median(search));
  std::printf("  16th line finished            %7.2f ms\n", median(finish));
  return 0;
}
