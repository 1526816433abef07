// The sale report windows on the generated large database (1,000,000 sale
// lines over 700 days): the sale report summarized over a year (list and
// totals) and detailed for a day, a year's printed report to its preview's
// first page (summarized and detailed), the daily sale window's "This Month", a
// redraw of the category chart for a year, and a month's advance tax report
// laid out in its preview. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_sale_reports [runs].
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "platform/clock.h"
#include "platform/report/Preview.h"
#include "platform/ui/FlexGrid.h"
#include "reports/sale/DSale.h"
#include "reports/sale/frmAdvTax.h"
#include "reports/sale/frmModSale.h"
#include "reports/sale/frmSale.h"

namespace {

template <class T>
T* child(QWidget* w, const char* name) {
  return w->findChild<T*>(name);
}

void closePreviews() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* pv = qobject_cast<report::Preview*>(w)) {
      (void)pv->pageCount();
      delete pv;
    }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForSaves();
  SetRight(SectProfitCost.SV, true);
  SetRight(SectInvoice.Rpt, true);
  // The generated sales run from January 2024 for 700 days.
  Clock::setFixed(QDateTime(QDate(2025, 6, 20), QTime(10, 0)));
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 7;

  frmSale sale;
  child<QCheckBox>(&sale, "chkDate")->setChecked(true);
  child<QCheckBox>(&sale, "Check10")->setChecked(true);
  auto* from = child<QDateEdit>(&sale, "DTP1");
  auto* to = child<QDateEdit>(&sale, "DTP2");
  auto* MSG = child<FlexGrid>(&sale, "MSG");
  std::vector<double> year, day, month, chart, tax, yearReport, yearDetailedReport;
  int yearRows = 0, dayRows = 0;
  for (int run = 0; run < runs; ++run) {
    child<QRadioButton>(&sale, "Option2")->setChecked(true);
    from->setDate(QDate(2024, 7, 1));
    to->setDate(QDate(2025, 6, 30));
    year.push_back(bench::timedMs([&] { sale.ShowList(); }));
    yearRows = MSG->rows() - 1;
    child<QRadioButton>(&sale, "Option1")->setChecked(true);
    from->setDate(QDate(2025, 3, 12));
    to->setDate(QDate(2025, 3, 12));
    day.push_back(bench::timedMs([&] { sale.ShowList(); }));
    dayRows = MSG->rows() - 1;
  }
  // The year's report to its preview, its first page shown; then, timed on
  // its own, the rest read and laid out to the last page (what a print or
  // an export waits for).
  from->setDate(QDate(2024, 7, 1));
  to->setDate(QDate(2025, 6, 30));
  std::vector<double> yearReportRest, yearDetailedReportRest;
  for (const bool detailed : {false, true}) {
    child<QRadioButton>(&sale, detailed ? "Option1" : "Option2")->setChecked(true);
    for (int run = 0; run < runs; ++run) {
      (detailed ? yearDetailedReport : yearReport).push_back(bench::timedMs([&] { sale.Report(); }));
      (detailed ? yearDetailedReportRest : yearReportRest).push_back(bench::timedMs([&] { closePreviews(); }));
    }
  }

  DSale daily;
  auto* thisMonth = child<QRadioButton>(&daily, "Option1(1)");
  for (int run = 0; run < runs; ++run) month.push_back(bench::timedMs([&] { thisMonth->click(); }));
  const int monthRows = child<FlexGrid>(&daily, "DG")->rows() - 1;

  frmModSale mod;
  auto* years = child<QComboBox>(&mod, "Combo2");
  years->setCurrentIndex(years->findText("2024"));
  for (int run = 0; run < runs; ++run) chart.push_back(bench::timedMs([&] { mod.ShowModChart(); }));

  frmAdvTax adv;
  child<QDateEdit>(&adv, "DTP1")->setDate(QDate(2025, 3, 1));
  child<QDateEdit>(&adv, "DTP2")->setDate(QDate(2025, 3, 31));
  auto* report = child<QPushButton>(&adv, "Command2");
  for (int run = 0; run < runs; ++run)
    tax.push_back(bench::timedMs([&] {
      report->click();
      closePreviews();
    }));

  std::printf("%s, %lld sale lines, median of %d:\n", p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL",
              RecCount("Invoice"), runs);
  std::printf("  sale report, summarized year (%d items)     %8.1f ms\n", yearRows, bench::median(year));
  std::printf("  sale report, detailed day (%d lines)        %8.1f ms\n", dayRows, bench::median(day));
  std::printf("  sale report, summarized year, first page    %8.1f ms\n", bench::median(yearReport));
  std::printf("  sale report, detailed year, first page      %8.1f ms\n", bench::median(yearDetailedReport));
  std::printf("  ... then the rest, summarized / detailed    %8.1f / %.1f ms\n", bench::median(yearReportRest),
              bench::median(yearDetailedReportRest));
  std::printf("  daily sale, this month (%d invoices)        %8.1f ms\n", monthRows, bench::median(month));
  std::printf("  category chart redraw, a year              %8.1f ms\n", bench::median(chart));
  std::printf("  advance tax, a month to the preview        %8.1f ms\n", bench::median(tax));
  return 0;
}
