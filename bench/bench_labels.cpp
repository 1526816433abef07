// The barcode label window's item search (FindLabelItem) on the generated
// stock of 5,000 items: a code, a name prefix that finds one item, and one
// that fills the pick list. Median of the runs, and the plan of the query.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_labels [runs].
#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "platform/db/dialect.h"
#include "platform/ui/FlexGrid.h"
#include "printing/Labels.h"
#include "printing/frmBC.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  const bool pg = p.engine != db::Engine::SQLite;

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 50;
  frmBC w;
  auto* box = w.findChild<QLineEdit*>("Text1");
  auto* grid = w.findChild<FlexGrid*>("MSG");
  std::printf("%s, %lld items, median of %d:\n", pg ? "PostgreSQL" : "SQLite", RecCount("Stock"), runs);
  for (const char* typed : {"104321", "Item 4321", "Item 43"}) {
    std::vector<double> t;
    for (int run = 0; run < runs; ++run) {
      box->setText(typed);
      t.push_back(bench::timedMs([&] { w.FindLabelItem(0); }));
    }
    std::printf("  FindLabelItem \"%-9s\" %4d rows  %7.2f ms\n", typed, std::max(1, grid->rows() - 1), bench::median(t));
  }
  // The server's driver cannot prepare an EXPLAIN; SQLite shows its plan.
  if (pg) return 0;
  db::Query plan = labels::LabelItems("Item 43", false);
  plan = db::Query::trusted((pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + plan.text(), plan.args());
  QSqlQuery r = db::exec(plan);
  std::printf("  plan:\n");
  while (r.next()) std::printf("    %s\n", qPrintable(r.value(r.record().count() - 1).toString()));
  return 0;
}
