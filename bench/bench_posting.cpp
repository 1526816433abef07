// The document save path on the generated large database: new transfers of
// 10 and 100 lines, and the edit of a 100-line one, each against one durable
// commit of the same rows (a transaction that only inserts the lines),
// measured in the same run. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_posting [runs].
// The SQLite file is copied first, so the benchmark database stays as generated.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "masters/Transfers.h"
#include "platform/db/transaction.h"

using namespace transfers;

namespace {

std::vector<Line> lines(int firstItem, int count) {
  std::vector<Line> out;
  for (int i = firstItem; i < firstItem + count; ++i) {
    const int item = 1 + (i % 4990);
    out.push_back({QString::number(100000 + item), QString("Item %1").arg(item), QString("B%1-1").arg(item), 1, 0});
  }
  return out;
}

// The same rows written and committed alone: what any save of them costs.
void plainCommit(const std::vector<Line>& ls) {
  db::Transaction tx;
  QSqlQuery ins = db::prepare(Query("INSERT INTO TransIn (SNO, Code, Name, Batch, Qty, Bon, RefNo, ORG, UID, CompN, Dat) "
                                    "VALUES (?, ?, ?, ?, ?, ?, -1, 'Bench', 1, 'BENCH', ?)"));
  for (size_t i = 0; i < ls.size(); ++i)
    db::execPrepared(ins, {qint64(i + 1), ls[i].code, ls[i].name, ls[i].batch, ls[i].qty, ls[i].bon,
                           QDate(2026, 12, 16)});
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  const gridwork::Owner owner{1, "BENCH"};
  const Header h{"Bench", "", QDate(2026, 12, 16)};
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 20;
  std::vector<double> save10, commit10, save100, commit100, edit100;
  int next = 1;
  for (int run = 0; run < runs; ++run) {
    const auto l10 = lines(next, 10), l100 = lines(next + 10, 100), other = lines(next + 110, 100);
    next += 210;
    commit10.push_back(bench::timedMs([&] { plainCommit(l10); }));
    save10.push_back(bench::timedMs([&] { SaveTransfer(Direction::In, h, l10, {}, owner); }));
    commit100.push_back(bench::timedMs([&] { plainCommit(l100); }));
    qint64 no = 0;
    save100.push_back(bench::timedMs([&] { no = SaveTransfer(Direction::In, h, l100, {}, owner); }));
    edit100.push_back(bench::timedMs([&] { SaveTransfer(Direction::In, h, other, no, owner); }));
    db::exec(Query("DELETE FROM TransIn WHERE RefNo = -1"));
  }
  const double c10 = bench::median(commit10), c100 = bench::median(commit100);
  std::printf("%s, %lld items, %lld invoice lines, median of %d:\n", p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL",
              RecCount("Stock"), RecCount("Invoice"), runs);
  std::printf("  10-line transfer save   %7.2f ms   (plain commit of its rows %.2f ms, %.1fx)\n", bench::median(save10), c10,
              bench::median(save10) / c10);
  std::printf("  100-line transfer save  %7.2f ms   (plain commit of its rows %.2f ms, %.1fx)\n", bench::median(save100), c100,
              bench::median(save100) / c100);
  std::printf("  100 lines replaced      %7.2f ms\n", bench::median(edit100));
  return 0;
}
