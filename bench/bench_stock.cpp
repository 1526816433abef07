// The item card's code proposal and item list by name on 50,000 items of the
// embedded database. Run: cmake -DKORVANI_BENCH=ON, then build/bench/bench_stock [items].
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "core/Schema.h"
#include "masters/StockItems.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

// Fills a fresh temporary database with items, then times two lookups on it one after the other.
// Both figures are means over 50 passes, taken from one running timer, and the filling is
// committed before that timer starts.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  p.sqliteFile = dir.filePath("bench.sqlite");
  if (!db::Database::open(p)) return 1;
  schema::CreateSchema();
  const int items = argc > 1 ? QString(argv[1]).toInt() : 50000;
  const char* words[] = {"Panadol", "Brufen", "Augmentin", "Calpol", "Disprin", "Flagyl", "Ponstan", "Risek"};
  {
    db::Transaction tx;
    QSqlQuery ins = db::prepare(db::Query("INSERT INTO Stock (SNO, Code, Name, CMP, GID) VALUES (?, ?, ?, 0, 0)"));
    // Item 10 gets code "A10" and the name "Augmentin 10 mg 10", item 11 the plain code "11". With
    // 50,000 items the last code is "A50000", so the highest all-digit code is 49999.
    for (int i = 1; i <= items; ++i) {
      // mostly numeric codes, some with letters
      const QString code = i % 10 == 0 ? QString("A%1").arg(i) : QString::number(i);
      db::execPrepared(ins, {i, code, QString("%1 %2 mg %3").arg(words[i % 8]).arg(i % 500).arg(i)});
    }
    tx.commit();
  }
  const int runs = 50;
  QElapsedTimer t;
  t.start();
  double highest = 0;
  for (int i = 0; i < runs; ++i) highest = stock::HighestNumericCode();
  // Nanoseconds over all runs become milliseconds per call: 100,000,000 ns over 50 runs is 2 ms.
  const double proposal = double(t.nsecsElapsed()) / runs / 1e6;
  t.restart();
  // Adds up the rows of all 400 searches; divided by runs when printed, it is the row total of one
  // pass over the eight prefixes.
  int shown = 0;
  const char* typed[] = {"P", "Pa", "Pan", "Pana", "Panad", "Panadol 4", "Panadol 49", "Panadol 499 mg 4"};
  for (int i = 0; i < runs; ++i)
    for (const char* prefix : typed)
      if (auto found = stock::ItemNameSearch(prefix)) shown += int(found->size());
  // Divided by the eight prefixes too, which gives the time of a single search.
  const double search = double(t.nsecsElapsed()) / runs / std::size(typed) / 1e6;
  std::printf("%d items: highest numeric code %.0f in %.2f ms; name prefix search %.2f ms per keystroke (%d rows)\n",
              items, highest, proposal, search, shown / runs);
  return 0;
}
