// The shared read helpers on the generated database: each must stay one
// indexed query whatever the volume.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "platform/ui/FlexGrid.h"

namespace {

// Times five read helpers over the connection that the suite's main opens before it runs them.
// Each function steps a counter through a fixed range of keys, so successive iterations ask for
// different records, and wraps round at the end. Building the key is part of the measured time.
void BM_GetValueItemName(benchmark::State& st) {
  int i = 0;
  for (auto _ : st) {
    // Codes run from 100001 (i = 0) to 105000 (i = 4999), then start again.
    const QString code = QString::number(100001 + (i++ % 5000));
    benchmark::DoNotOptimize(GetValue("Stock", "Name", {"Code = ?", {code}}));
  }
}
BENCHMARK(BM_GetValueItemName);

void BM_RecCountItemLines(benchmark::State& st) {
  int i = 0;
  for (auto _ : st) {
    const QString code = QString::number(100001 + (i++ % 5000));
    benchmark::DoNotOptimize(RecCount("Invoice", {"Code = ?", {code}}));
  }
}
BENCHMARK(BM_RecCountItemLines);

void BM_NewIDCustomerLedger(benchmark::State& st) {
  int i = 0;
  // Customers 1 to 2000 in turn: i = 1999 gives 2000, i = 2000 gives 1 again.
  for (auto _ : st) benchmark::DoNotOptimize(NewIDWhere("CustAcc", "SNO", {"CID = ?", {1 + (i++ % 2000)}}));
}
BENCHMARK(BM_NewIDCustomerLedger);

void BM_SumQryInvoice(benchmark::State& st) {
  int i = 0;
  for (auto _ : st)
    benchmark::DoNotOptimize(SumQry({"SELECT SUM(Net) FROM Invoice WHERE Invno = ?", {1 + (i++ % 100000)}}));
}
BENCHMARK(BM_SumQryInvoice);

void BM_FillGridCustomerLedger(benchmark::State& st) {
  // Made once outside the loop, so the grid's construction is not timed and each fill reuses it.
  FlexGrid g;
  int i = 0;
  for (auto _ : st)
    FillGrid({"SELECT Dat, Details, BillTot, Credit, Debit, Balance FROM CustAcc WHERE CID = ? ORDER BY SNO",
              {1 + (i++ % 2000)}},
             &g);
}
BENCHMARK(BM_FillGridCustomerLedger);

}  // namespace
