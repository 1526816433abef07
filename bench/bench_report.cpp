// Time to query, lay out and write to PDF a 10,000-row report on the
// embedded database. Run: cmake -DKORVANI_BENCH=ON, then build/bench/bench_report.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/db/database.h"
#include "platform/report/Layout.h"
#include "platform/report/Render.h"

// Fills a scratch SQLite table, describes a six-column report over it, and times three stages in
// order: the query into a rowset, pagination into a document, and the PDF written from that
// document. The headings and detail cells take their places from the same two arrays, so they stay
// aligned. Filling the table and describing the layout happen before the timer starts and are not
// measured. The exit code is 1 when the database does not open and 2 when the PDF cannot be
// written.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  p.sqliteFile = dir.filePath("bench.sqlite");
  if (!db::Database::open(p)) return 1;
  db::exec(db::Query("CREATE TABLE Item (Code INTEGER, Name TEXT, Batch TEXT, Qty REAL, Price REAL)"));
  QSqlQuery ins = db::prepare(db::Query("INSERT INTO Item VALUES (?, ?, ?, ?, ?)"));
  // One transaction around all the inserts; otherwise SQLite would commit every row on its own and
  // the filling would take far longer.
  db::Database::conn().transaction();
  const int rows = argc > 1 ? QString(argv[1]).toInt() : 10000;
  for (int i = 1; i <= rows; ++i)
    db::execPrepared(ins, {i, QString("Item number %1").arg(i), QString("B%1").arg(i % 97), i % 50, 12.5 + i % 9});
  db::Database::conn().commit();

  report::Layout r("rptBench");
  r.reportHeader().height = 600;
  r.reportHeader().label("Lbcomp", {0, 0, 8000, 400}, "Company").size(14).bold();
  r.pageHeader().height = 300;
  const char* heads[] = {"Code", "Item Name", "Batch", "Qty", "Price", "Value"};
  const int x[] = {0, 1000, 5000, 6200, 7400, 8600};
  const int w[] = {900, 3900, 1100, 1100, 1100, 1100};
  for (int i = 0; i < 6; ++i) r.pageHeader().label(QString("Label%1").arg(i), {x[i], 0, w[i], 240}, heads[i]).bold();
  r.detail().height = 250;
  for (int i = 0; i < 6; ++i) {
    auto& t = r.detail().text(QString("Text%1").arg(i), {x[i], 0, w[i], 240});
    if (i >= 3) t.right().fmt("#,##0.00");
  }
  // Same left edge and width as the sixth column, so the total stands under Value.
  r.reportFooter().sum("Function1", {8600, 0, 1100, 240}, "Value").right().fmt("#,##0.00");
  r.pageFooter().height = 300;
  r.pageFooter().pageNumber("Label9", {7000, 0, 2600, 240}).right();

  QElapsedTimer t;
  t.start();
  r.setData(report::Rowset::fromQuery(
      db::Query("SELECT Code, Name, Batch, Qty, Price, Qty * Price AS Value FROM Item ORDER BY Code")));
  // Columns are matched to Text0 to Text5 by position, so the SELECT order has to follow the order
  // of the headings.
  r.bindDetailByPosition();
  const qint64 queried = t.elapsed();
  const report::Document doc = report::paginate(r);
  const qint64 laidOut = t.elapsed();
  if (!report::writePdf(doc, dir.filePath("bench.pdf"))) return 2;
  const qint64 written = t.elapsed();
  // The timer is never restarted, so each stage is a difference of readings: 40, 100 and 130 give
  // query 40, layout 60, PDF 30.
  std::printf("%d rows, %d pages: query %lld ms, layout %lld ms, PDF %lld ms, total %lld ms\n", rows,
              doc.pageCount(), queried, laidOut - queried, written - laidOut, written);
  return 0;
}
