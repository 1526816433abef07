// The distribution reports' General and SAS pages and the report section's
// stock page on the generated large database: the stock card of the busiest
// item over a year and its batch details, "Company Sales Statement" of every
// item (all moved under one company for the run) for a month, and INV.txt of
// the last whole month. Everything runs inside one transaction that is rolled
// back. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_distgen [runs].
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "platform/db/transaction.h"
#include "platform/report/Layout.h"
#include "reports/distribution/DistPages.h"
#include "reports/distribution/DistSas.h"
#include "documents/ScratchRows.h"
#include "documents/ui/ReportFilters.h"
#include "reports/section/StockPositionTab.h"
#include "reports/distribution/frmDist.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir, docs;
  qputenv("KORVANI_DOCDIR", docs.path().toUtf8());
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  db::Transaction tx;  // rolled back at the end

  QString code;
  QDate monthStart;
  {
    QSqlQuery q = db::exec(db::Query("SELECT Code FROM Invoice GROUP BY Code ORDER BY COUNT(*) DESC LIMIT 1"));
    if (q.next()) code = q.value(0).toString();
    QSqlQuery m = db::exec(db::Query("SELECT MAX(Dat) FROM InvM"));
    if (m.next()) monthStart = m.value(0).toDate();
    // The generated sales end on the first day of their last month: the
    // month before it is the last whole one.
    monthStart = QDate(monthStart.year(), monthStart.month(), 1).addMonths(-1);
  }
  const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
  // Every item under company 1 for the run (the generator makes company 0
  // alone).
  db::exec(db::Query("INSERT INTO Company (ID, Name) SELECT 1, 'Bench Pharma' WHERE NOT EXISTS "
                     "(SELECT 1 FROM Company WHERE ID = 1)"));
  db::exec(db::Query("UPDATE Stock SET CMP = 1"));

  const int runs = argc > 1 ? QString(argv[1]).toInt() : 5;
  std::vector<double> card, batches, statement, inv;
  int statementRows = 0;
  qint64 invLines = 0;
  auto* w = new frmDist;
  GeneralTab* g = w->general();
  g->FillMasters();
  g->Option20->setChecked(true);
  for (int i = 0; i < g->Combo12->count(); ++i)
    if (ItemId(g->Combo12->itemText(i)) == "1") g->Combo12->setCurrentIndex(i);
  if (ItemId(g->Combo12->currentText()) != "1") {
    std::fprintf(stderr, "company 1 is not in the list\n");
    return 1;
  }
  g->dates->fromPicker()->setDate(monthStart);
  g->dates->toPicker()->setDate(monthEnd);
  for (int run = 0; run < runs; ++run) {
    card.push_back(bench::timedMs([&] {
      stockcard::Prepare(code, monthEnd.addYears(-1), monthEnd);
      statementRows = int(report::Rowset::fromQuery(documents::ScratchRows("General", "SNO").select(
                                                        "SNO, Dat, Detail, RefNo, Des, A1, B1, C1", "SNO"))
                              .rows.size());
    }));
    batches.push_back(bench::timedMs([&] { stockcard::PrepareBatches(code); }));
    int n = 0;
    statement.push_back(bench::timedMs([&] { n = int(report::Rowset::fromQuery(*g->BuildGeneralReportSql()).rows.size()); }));
    if (run == 0) std::printf("  statement rows %d, card rows %d\n", n, statementRows);
    inv.push_back(bench::timedMs([&] {
      const QString path = sas::WriteInvoices("999", "1      x", monthStart, monthEnd);
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      invLines = f.readAll().count('\n') - 1;
    }));
  }
  delete w;
  std::printf("%s, %lld items, %lld sale lines, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Stock"), RecCount("Invoice"), runs);
  std::printf("  stock card of %s over a year            %8.2f ms\n", qPrintable(code), bench::median(card));
  std::printf("  its batch details                          %8.2f ms\n", bench::median(batches));
  std::printf("  \"Company Sales Statement\", a month         %8.2f ms\n", bench::median(statement));
  std::printf("  INV.txt of %lld lines                    %8.2f ms\n", invLines, bench::median(inv));
  tx.rollback();
  return 0;
}
