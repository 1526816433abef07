// The lists and lookups a counter waits for, on the generated database
// (korvani_gen first), each the median of 10 runs (or as many as asked):
//  - the customer list of the masters window (FillGrid into its grid, shown),
//    beside the same fill with every value read through the Qt driver, the
//    two taken in turn in one run;
//  - the item list of the stock card (its bound grid, shown);
//  - every customer in a bound grid (20,000 rows, 14 columns, shown): with
//    an item object per cell 130-185 ms on SQLite and 142-157 ms on
//    PostgreSQL, on the model 70-121 ms and 70-75 ms (a loaded machine);
//  - a lookup helper (GetValue of an item's name), per call;
//  - the first page of the customer list report shown in its preview, and
//    the whole report laid out.
//   bench_lists [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "platform/db/statement.h"
#include "core/ReportDisplay.h"
#include "masters/Masters.h"
#include "masters/StockLists.h"
#include "platform/report/Preview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"

namespace {
int g_runs = 10;

double median(const std::function<void()>& run, const std::function<void()>& after = {}) {
  std::vector<double> ms;
  run();  // warm the caches
  if (after) after();
  for (int i = 0; i < g_runs; ++i) {
    QElapsedTimer t;
    t.start();
    run();
    ms.push_back(t.nsecsElapsed() / 1e6);
    if (after) after();
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// The runs of two fills taken in turn, so both see the same machine: their
// medians, fastest and slowest.
struct Pair {
  double medianA, minA, maxA, medianB, minB, maxB;
};
Pair alternate(const std::function<void()>& a, const std::function<void()>& b) {
  std::vector<double> ta, tb;
  a();  // warm the caches
  b();
  auto timed = [](const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
  };
  for (int i = 0; i < g_runs; ++i) {
    ta.push_back(timed(a));
    tb.push_back(timed(b));
  }
  std::sort(ta.begin(), ta.end());
  std::sort(tb.begin(), tb.end());
  return {ta[ta.size() / 2], ta.front(), ta.back(), tb[tb.size() / 2], tb.front(), tb.back()};
}

// The customer list as FillGrid filled it before its rows were read through
// the engine's own library: every value through the Qt driver. Kept here
// only to measure the two side by side.
void fillThroughDriver(const db::Query& query, FlexGrid* grid) {
  std::vector<QVariant> cells;
  int n = 0, rows = 0;
  {
    db::Statement r(query);
    const QSqlRecord rec = r.record();
    n = rec.count();
    const int known = r.query().size();
    grid->setValues(0, 0, std::vector<QVariant>());
    cells.reserve(size_t(n + 1) * size_t(std::max(known, 63) + 1));
    cells.emplace_back(QStringLiteral("S.NO"));
    for (int c = 0; c < n; ++c) cells.emplace_back(db::displayName(rec.fieldName(c)));
    const QVariant zero(QStringLiteral("0"));
    while (r.next()) {
      cells.emplace_back(++rows);
      for (int c = 0; c < n; ++c) {
        QVariant v = r.value(c);
        cells.push_back(v.isNull() ? zero : std::move(v));
      }
    }
  }
  grid->setFixedRows(1);
  grid->setValues(rows + 1, n + 1, std::move(cells));
  for (int c = 1; c <= n; ++c) grid->setColWidth(c, 1500);
  grid->setColWidth(0, 0);
  if (n > 0) grid->setColWidth(1, 600);
}

// A report of every customer, one line each, as the lists print.
report::Layout customerReport() {
  report::Layout r("rptCustomerBench");
  AddCompanyHeader(r.reportHeader());
  r.setCaption("Lbcomp", "Bench");
  r.reportHeader().height = 1200;
  r.pageHeader().height = 300;
  const char* heads[] = {"CID", "Name", "Address", "Contact", "Balance"};
  const int x[] = {0, 900, 4200, 6600, 8600};
  const int w[] = {800, 3200, 2300, 1900, 1100};
  for (int i = 0; i < 5; ++i) r.pageHeader().label(QString("Label%1").arg(i), {x[i], 0, w[i], 240}, heads[i]).bold();
  r.detail().height = 250;
  for (int i = 0; i < 5; ++i) r.detail().text(QString("Text%1").arg(i), {x[i], 0, w[i], 240});
  r.pageFooter().height = 300;
  r.pageFooter().pageNumber("Label9", {7000, 0, 2600, 240}).right();
  return r;
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!bench::open()) return 1;
  if (argc > 1) g_runs = std::max(1, QString(argv[1]).toInt());

  FlexGrid customers;
  customers.resize(1000, 600);
  customers.show();
  const db::Query customerQuery = masters::CustomerList(QString(), masters::kAllAreas, masters::CustomerOrder::Name);
  // Each fill in a grid of its own, so that each refill lets go of its own
  // last cells, as the window's does.
  FlexGrid customersThroughDriver;
  customersThroughDriver.resize(1000, 600);
  customersThroughDriver.show();
  const Pair customer = alternate(
      [&] {
        FillGrid(customerQuery, &customers);
        customers.repaint();
      },
      [&] {
        fillThroughDriver(customerQuery, &customersThroughDriver);
        customersThroughDriver.repaint();
      });
  FillGrid(customerQuery, &customers);
  std::printf("customer list (%d rows): %.1f ms (%.1f-%.1f); read through the Qt driver: %.1f ms (%.1f-%.1f)\n",
              customers.rows() - 1, customer.medianA, customer.minA, customer.maxA, customer.medianB, customer.minB,
              customer.maxB);

  DataGrid items;
  items.resize(1000, 600);
  items.show();
  const db::Query itemQuery = stocklists::StockListQuery({});
  const double itemMs = median(
      [&] {
        items.bind("Stock", "Code", itemQuery);
        items.repaint();
      },
      [&] { items.unbind(); });
  items.bind("Stock", "Code", itemQuery);
  std::printf("item list (%d rows): %.1f ms\n", items.rows(), itemMs);

  DataGrid bound;
  bound.resize(1000, 600);
  bound.show();
  const double boundMs = median(
      [&] {
        bound.bind("Customer", "CID", customerQuery);
        bound.repaint();
      },
      [&] { bound.unbind(); });
  bound.bind("Customer", "CID", customerQuery);
  std::printf("customers in a bound grid (%d rows): %.1f ms\n", bound.rows(), boundMs);

  int code = 0;
  const int lookups = 2000;
  const double lookupMs = median([&] {
    for (int i = 0; i < lookups; ++i)
      GetValue("Stock", "Name", {"Code = ?", {QString::number(100001 + (code++ % 5000))}});
  });
  std::printf("lookup GetValue: %.1f us per call\n", lookupMs * 1000 / lookups);

  const db::Query reportQuery("SELECT CID, Name, Address, Contact, Balance FROM Customer ORDER BY CID LIMIT 10000");
  report::Preview* preview = nullptr;
  auto openPreview = [&] {
    report::Layout r = customerReport();
    r.setData(report::Rowset::fromQuery(reportQuery));
    r.bindDetailByPosition();
    preview = new report::Preview(std::move(r));
  };
  const double firstMs = median(
      [&] {
        openPreview();
        preview->resize(1000, 700);
        preview->show();
        preview->repaint();  // page 1 on screen
      },
      [&] {
        delete preview;
        preview = nullptr;
      });
  std::printf("report preview, first page of 10,000 rows: %.1f ms\n", firstMs);
  int pages = 0;
  const double allMs = median(
      [&] {
        openPreview();
        pages = preview->pageCount();  // the whole report laid out
      },
      [&] {
        delete preview;
        preview = nullptr;
      });
  std::printf("report preview, all %d pages laid out: %.1f ms\n", pages, allMs);
  return 0;
}
