// What a login costs on the generated database (korvani_gen first): the
// database update with nothing pending, the button board's load, and the
// stock recomputation that follows every saved line.
//   bench_login [items to recompute]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "BenchDb.h"
#include "core/BoardLoad.h"
#include "core/DatabaseUpdate.h"
#include "core/StockProcs.h"
#include "platform/db/transaction.h"

namespace {
template <typename F>
double ms(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed() / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!bench::open()) {
    std::fprintf(stderr, "no benchmark database: run korvani_gen first\n");
    return 1;
  }
  const int items = argc > 1 ? QString(argv[1]).toInt() : 200;
  RunDatabaseUpdate();  // the first run may still have work to do
  std::printf("database update, nothing pending: %.1f ms\n", ms([] { RunDatabaseUpdate(); }));
  std::printf("  empty batches: %.1f ms\n", ms([] { board::FillEmptyBatches(); }));
  std::printf("  customer balances: %.1f ms\n", ms([] { board::RefreshCustomerBalances(); }));
  std::printf("button board load (update included): %.1f ms\n", ms([] { board::Run(); }));
  const double total = ms([&] {
    db::Transaction tx;
    for (int i = 1; i <= items; ++i) {
      const QString code = QString::number(100000 + i);
      UpdateQty(code);
      UpdateBatchQty(code, QString("B%1-1").arg(i));
    }
    tx.commit();
  });
  std::printf("UpdateQty + UpdateBatchQty: %.3f ms per item (%d items)\n", total / items, items);
  return 0;
}
