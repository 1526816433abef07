// The import's old side with an old file of 200,000 invoice lines (and
// 5,000 items, 20,000 invoices, 2,000 customers): the file read into
// staging, then the preparation and checks (repairs, repeated codes,
// missing codes, their deletion). Median of the runs, in milliseconds.
// Run: cmake -DKORVANI_BENCH=ON, then build/bench/bench_import [runs].
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

#include "maintenance/import/ImportPrep.h"
#include "maintenance/import/OldFileReader.h"
#include "maintenance/import/Staging.h"
#include "support/JetWriter.h"

namespace {

// The invoice loop below divides by a literal 10, so kLines must stay ten times kInvoices: the
// last line, 199,999, gives 1 + 19,999 = invoice 20,000, the highest one that InvPar holds.
constexpr int kLines = 200000, kItems = 5000, kInvoices = 20000, kCustomers = 2000;

std::vector<jet::Table> oldFile() {
  using jet::Type;
  // A row's values are matched to the columns by position, so a new column needs its value at the
  // same place in each row pushed below.
  jet::Table stock{"stock",
                   {{"ItemCode", Type::Text, 20}, {"ItemName", Type::Text}, {"Perpr", Type::Double},
                    {"TradePrice", Type::Double}, {"Stax", Type::Single}, {"Stock", Type::Long},
                    {"OpStock", Type::Long}, {"CMP", Type::Long}},
                   {}};
  for (int i = 0; i < kItems; ++i)
    stock.rows.push_back({QString("I%1").arg(i), QString("Item %1").arg(i), 10.5, 12.0, 0.1, i % 50, i % 50, i % 40});
  jet::Table customer{"Customer", {{"AccNo", Type::Long}, {"Name", Type::Text}}, {}};
  for (int i = 1; i <= kCustomers; ++i) customer.rows.push_back({i, QString("Customer %1").arg(i)});
  jet::Table invpar{"InvPar", {{"Invno", Type::Long}, {"AccNo", Type::Long}, {"Dat", Type::Date}}, {}};
  // Accounts stay within 1 to 2,000: invoice 1 belongs to customer 2, and invoice 2,000 wraps to
  // customer 1. Sixty invoices share a date, so the last one falls 333 days after the first of
  // January.
  for (int i = 1; i <= kInvoices; ++i) invpar.rows.push_back({i, 1 + i % kCustomers, QDate(2015, 1, 1).addDays(i / 60)});
  jet::Table invoice{"Invoice",
                     {{"Invno", Type::Long}, {"ItemCode", Type::Text, 20}, {"ItemName", Type::Text},
                      {"Qty", Type::Long}, {"Bon", Type::Long}, {"Perpr", Type::Double}, {"TP", Type::Double},
                      {"Disc", Type::Single}, {"Ret", Type::Long}},
                     {}};
  invoice.rows.reserve(kLines);
  for (int i = 0; i < kLines; ++i)
    invoice.rows.push_back({1 + i / 10, QString("I%1").arg(i % kItems), QString("Item %1").arg(i % kItems), 1 + i % 9,
                            0, 10.5, 12.0, 2.5, 0});
  jet::Table stcard{"STCard",
                    {{"NBR", Type::Long}, {"ItemCode", Type::Text, 20}, {"ItemName", Type::Text},
                     {"Party", Type::Text}, {"Qty", Type::Long}},
                    {}};
  for (int i = 0; i < kItems; ++i) stcard.rows.push_back({1 + i / 20, QString("I%1").arg(i), "x", "1", 100});
  jet::Table ret{"StockReturn",
                 {{"NBR", Type::Long}, {"ItemCode", Type::Text, 20}, {"ItemName", Type::Text}, {"Qty", Type::Long}},
                 {{1, "I1", "Item 1", 1}}};
  jet::Table topay{"Topay", {{"AccNo", Type::Long}, {"Name", Type::Text}}, {{1, "Supplier"}}};
  jet::Table info{"Info", {{"Nbr", Type::Long}, {"Vallu", Type::Text}}, {{1, "Bench Traders"}}};
  return {info, stock, customer, invpar, invoice, stcard, ret, topay};
}

// Takes its own copy to sort, so the caller's vector keeps the order of the runs. With 3 values it
// returns index 1, with 4 the upper of the middle two. The vector must not be empty.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("old.mdb");
  jet::Write(path, jet::Version::Jet4, oldFile());
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 3;
  // Wall time and the process's CPU time: on a loaded machine the first is
  // an upper bound.
  std::vector<double> read, prepare, readCpu, prepareCpu;
  // Counts the processor time of the whole process since an arbitrary start, so only the
  // difference of two calls means anything.
  auto cpuMs = [] { return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC; };
  for (int r = 0; r < runs; ++r) {
    // Made anew in each run, so no run adds its rows to those of the one before.
    Staging s;
    QElapsedTimer t;
    t.start();
    double cpu = cpuMs();
    oldfile::CopyToStaging(path, s);
    read.push_back(double(t.nsecsElapsed()) / 1e6);
    readCpu.push_back(cpuMs() - cpu);
    // Both clocks start again here, which keeps the reading out of the preparation's figures.
    t.restart();
    cpu = cpuMs();
    import::AddOldUnitColumn(s);
    import::RemoveDuplicates(s);
    const bool duplicates = import::FindDuplicates(s).any();
    // Counted before DelMissing, which would otherwise have removed what is to be counted.
    const qint64 missing = import::CountMissingCodes(s);
    import::DelMissing(s);
    prepare.push_back(double(t.nsecsElapsed()) / 1e6);
    prepareCpu.push_back(cpuMs() - cpu);
    // Each item has its own code and the lines use only those codes, so neither check should find
    // anything. Printed after the times are taken, so the output isn't measured.
    if (duplicates || missing) std::printf("unexpected: duplicates %d, missing %lld\n", duplicates, missing);
  }
  std::printf("read %d invoice lines into staging: %.0f ms (CPU %.0f ms)\n", kLines, median(read), median(readCpu));
  std::printf("preparation and checks: %.0f ms (CPU %.0f ms)\n", median(prepare), median(prepareCpu));
  return 0;
}
