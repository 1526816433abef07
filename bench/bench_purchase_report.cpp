// The purchase report and the two return views on the generated large
// database (200,000 purchase lines with the defaults): the detailed list of
// one month and the summarized list of a year (Show List: the list and its
// totals), and a return view's ShowRecord of a 10-line return. Median of the
// runs.
// Run: cmake -DKORVANI_BENCH=ON, korvani_gen once, then build/bench/bench_purchase_report [runs].
// The SQLite file is copied first; purchases (20,000 cards of 10 lines),
// purchase and sale returns (2,000 of each, 10 lines apiece) are added when
// the database holds none.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "platform/db/transaction.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "purchasing/frmPurchRep.h"
#include "returns/frmInvRView.h"
#include "returns/frmPurchRetVw.h"

namespace {

// Drives the purchase report page and the two return views through their own ShowList and
// ShowRecord, and prints the median of each. addDocuments first makes sure there are documents to
// list, then main reuses the same window objects for every run, so construction stays outside the
// clock. Row counts taken from the grids decide whether the times mean anything. kReturns and
// kLines tie both halves together: they size the generated returns, choose which return numbers
// are opened, and give the row count expected in the views.
constexpr int kReturns = 2000, kLines = 10;

// Purchases (20,000 cards of 10 lines) and returns of both kinds spread
// over two years from 2024, each added when the database has none.
void addDocuments() {
  // One transaction spans all three blocks, so up to 264,000 inserted rows share a single commit.
  db::Transaction tx;
  const QDate start(2024, 1, 1);
  if (RecCount("Purchase") == 0) {
    constexpr int kCards = 20000;
    QSqlQuery h = db::prepare(db::Query("INSERT INTO PurchM (CRD, RNDT, Dat, SID, AdvTax, UID) VALUES (?, ?, ?, ?, 0, 1)"));
    QSqlQuery l = db::prepare(db::Query("INSERT INTO Purchase (SNO, RNDT, Code, Name, Batch, TP, Disc, Stax, Cost, STP, "
                                        "Qty, Bon, Net, CRD) VALUES (?, ?, ?, 'Item', ?, 10, 0, 0, 9, 12, 10, 1, 100, ?)"));
    for (int n = 1; n <= kCards; ++n) {
      // The key is padded to 17 digits, so card 1 gets BPC00000000000000001. Header and lines
      // carry the same RNDT and CRD.
      const QString rndt = QString("BPC%1").arg(n, 17, 10, QChar('0'));
      // Integer division spreads the cards evenly: card 20000 falls 700 days after the start, on 1
      // December 2025. June 2024 gets cards 4343 to 5199, or 8,570 lines.
      db::execPrepared(h, {n, rndt, start.addDays(n * 700 / kCards), 1 + n % 200});
      for (int i = 0; i < kLines; ++i) {
        // Stays within 1 to 4990 and gives a card ten different items. Card 1 starts at item 14,
        // code 100014, batch B14-1.
        const int item = 1 + (n * 13 + i) % 4990;
        db::execPrepared(l, {i + 1, rndt, QString::number(100000 + item), QString("B%1-1").arg(item), n});
      }
    }
  }
  if (RecCount("PRetM") == 0) {
    QSqlQuery h = db::prepare(db::Query("INSERT INTO PRetM (CRD, RNDT, Dat, SID, TypID, AdvTax, UID) "
                                        "VALUES (?, ?, ?, ?, ?, 0, 1)"));
    QSqlQuery l = db::prepare(db::Query("INSERT INTO PReturn (SNO, RNDT, Code, Name, Batch, TP, Disc, Stax, Cost, "
                                        "STP, Qty, Bon, Net, CRD) VALUES (?, ?, ?, 'Item', ?, 10, 0, 0, 9, 12, 2, "
                                        "0, 20, ?)"));
    for (int n = 1; n <= kReturns; ++n) {
      const QString rndt = QString("BPR%1").arg(n, 17, 10, QChar('0'));
      // The last bound value is TypID. About three returns share a day.
      db::execPrepared(h, {n, rndt, start.addDays(n * 700 / kReturns), 1 + n % 200, 0});
      for (int i = 0; i < kLines; ++i) {
        const int item = 1 + (n * 7 + i) % 4990;
        db::execPrepared(l, {i + 1, rndt, QString::number(100000 + item), QString("B%1-1").arg(item), n});
      }
    }
  }
  if (RecCount("InvR") == 0) {
    QSqlQuery h = db::prepare(db::Query("INSERT INTO InvR (InvNo, RNDT, Dat, CID, SMID, SRID, FlrRatio, AdvTax, UID) "
                                        "VALUES (?, ?, ?, ?, 0, 0, 1, 2, 1)"));
    // The fixed amounts agree with each other: Net 24 is 2 x 12, and Profit 6 is 2 x (12 - 9).
    QSqlQuery l = db::prepare(db::Query("INSERT INTO InvoiceR (SNO, RNDT, Code, Name, Batch, STP, Qty, Bon, Stax, "
                                        "Disc, Net, Invno, Cost, TP, Profit) VALUES (?, ?, ?, 'Item', ?, 12, 2, 0, "
                                        "0, 0, 24, ?, 9, 10, 6)"));
    for (int n = 1; n <= kReturns; ++n) {
      const QString rndt = QString("BSR%1").arg(n, 17, 10, QChar('0'));
      // With 2,000 returns the remainder never repeats, so customers 1 to 2000 get one return
      // each.
      db::execPrepared(h, {n, rndt, start.addDays(n * 700 / kReturns), 1 + n % 2000});
      for (int i = 0; i < kLines; ++i) {
        const int item = 1 + (n * 11 + i) % 4990;
        db::execPrepared(l, {i + 1, rndt, QString::number(100000 + item), QString("B%1-1").arg(item), n});
      }
    }
  }
  tx.commit();
}

}  // namespace

// Exit code 1 means the scratch database did not open, 2 that a list failed, 3 that a return view
// came up short.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  db::ConnectParams p;
  if (!bench::openScratch(dir.path(), &p)) return 1;
  bench::prepareForPurchases();
  addDocuments();
  for (Right r : {SectPurchStock.Rpt, SectPurchStock.Edt, SectInvoice.Rpt, SectInvoice.Edt}) SetRight(r, true);
  // Collects the messages raised from here on; the check after the list runs treats even one as a
  // failure.
  ui::Script quiet;
  // A count of 0, or text that is no number, skips the loop and leaves monthRows at 0, so the
  // program ends with code 2 before a median is taken.
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 10;

  frmPurchRep w;
  PurchRepPage* page = w.page();
  page->Init();
  // findChild matches object names, so these strings must follow the names set in the window.
  auto* check = w.findChild<QCheckBox*>("Check1");
  auto *from = w.findChild<QDateEdit*>("DTP1"), *to = w.findChild<QDateEdit*>("DTP2");
  auto* list = w.findChild<FlexGrid*>("MSG");
  check->setChecked(true);
  std::vector<double> month, year, purchRet, saleRet;
  int monthRows = 0, yearRows = 0;
  for (int run = 0; run < runs; ++run) {
    // Choices and dates are set outside the clock; only ShowList is timed.
    w.findChild<QRadioButton*>("Option1")->setChecked(true);
    from->setDate(QDate(2024, 6, 1));
    to->setDate(QDate(2024, 6, 30));
    month.push_back(bench::timedMs([&] { page->ShowList(); }));
    // Both lists fill the same grid, so the count is read before the next ShowList replaces the
    // rows. The heading row is taken off.
    monthRows = list->rows() - 1;
    w.findChild<QRadioButton*>("Option2")->setChecked(true);
    from->setDate(QDate(2024, 1, 1));
    to->setDate(QDate(2024, 12, 31));
    year.push_back(bench::timedMs([&] { page->ShowList(); }));
    yearRows = list->rows() - 1;
  }
  if (monthRows == 0 || yearRows == 0 || !quiet.shown().empty()) {
    std::fprintf(stderr, "the lists came out empty: %s\n", qPrintable(quiet.texts().join(" / ")));
    return 2;
  }
  {
    frmPurchRetVw v;
    frmInvRView s;
    for (int run = 0; run < runs; ++run) {
      // Each run opens another return, 1000 to 1009 with the default ten runs. Generated numbers
      // end at 2000.
      purchRet.push_back(bench::timedMs([&] { v.ShowRecord(kReturns / 2 + run); }));
      saleRet.push_back(bench::timedMs([&] { s.ShowRecord(kReturns / 2 + run); }));
    }
    // Checks the last return opened in each view: ten lines and a heading make 11 rows.
    if (v.grid()->rows() != kLines + 1 || s.grid()->rows() != kLines + 1) {
      std::fprintf(stderr, "a return did not show\n");
      return 3;
    }
  }
  std::printf("%s, %lld purchase lines, %lld purchase return lines, %lld sale return lines, median of %d:\n",
              p.engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL", RecCount("Purchase"), RecCount("PReturn"),
              RecCount("InvoiceR"), runs);
  std::printf("  detailed list of June 2024 (%d rows)     %8.2f ms\n", monthRows, bench::median(month));
  std::printf("  summarized list of 2024 (%d items)     %8.2f ms\n", yearRows, bench::median(year));
  std::printf("  purchase return view ShowRecord          %8.2f ms\n", bench::median(purchRet));
  std::printf("  sale return view ShowRecord              %8.2f ms\n", bench::median(saleRet));
  return 0;
}
