// The staff register with 5,000 employees on a fresh SQLite database: the
// employee list refilled as a search text is typed (one refill per
// keystroke), and a 2 MB picture stored and shown. Median of the runs.
// Run: cmake -DKORVANI_BENCH=ON, then build/bench/bench_staff [runs].
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "accounts/Staff.h"
#include "accounts/frmEmp.h"
#include "core/AppState.h"
#include "core/Rights.h"
#include "core/Schema.h"
#include "platform/db/transaction.h"

namespace {

// A picture of about 2 MB: a noisy bitmap, which compresses to nothing.
QByteArray bigPicture() {
  // 820 x 820 pixels of three bytes each make 2,017,200 bytes of pixel data.
  QImage img(820, 820, QImage::Format_RGB888);
  auto* rng = QRandomGenerator::global();
  for (int y = 0; y < img.height(); ++y) {
    uchar* line = img.scanLine(y);
    for (int x = 0; x < img.width() * 3; ++x) line[x] = uchar(rng->bounded(256));
  }
  QByteArray out;
  QBuffer b(&out);
  // The buffer has to be open for writing before the image is saved into it; the bytes land in
  // out.
  b.open(QIODevice::WriteOnly);
  img.save(&b, "BMP");
  return out;
}

}  // namespace

// Fills the database, sets rights and user, then times the search box of a window that is never
// shown and the picture calls on a separate label. The default of 5 runs gives 25 keystroke
// samples and 5 of each other timing.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? atoi(argv[1]) : 5;
  QTemporaryDir dir;
  db::ConnectParams p;
  p.sqliteFile = dir.filePath("staff.sqlite");
  QString error;
  if (!db::Database::open(p, &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  schema::CreateSchema();
  {
    // One transaction around all the inserts spares SQLite a commit per row.
    db::Transaction tx;
    QSqlQuery ins = db::prepare(db::Query("INSERT INTO Emp (EID, Name, FName, Desg, DoB, PhNo, Act, Address) "
                                          "VALUES (?, ?, 'Father', 'Clerk', ?, '0300-1234567', ?, 'Street 5, Town')"));
    const char* first[] = {"Ahmad", "Bilal", "Kamran", "Naveed", "Saleem", "Tariq", "Usman", "Zahid"};
    // Every tenth employee gets Act 0, which leaves 4,500 with Act 1. Row 10, for example, is
    // "Kamran 10" (10 % 8 = 2), born 1990-01-11, with Act 0.
    for (int i = 1; i <= 5000; ++i)
      db::execPrepared(ins, {i, QString("%1 %2").arg(first[i % 8]).arg(i), QDate(1990, 1, 1).addDays(i), i % 10 ? 1 : 0});
    tx.commit();
  }
  // Rights and user are set before the window is built, so they are in place for whatever it
  // reads.
  for (Right r : {SectEmployee.SV, SectEmployee.Rpt}) SetRight(r, true);
  App().CurUID = 1;

  frmEmp w;
  auto* search = w.findChild<QLineEdit*>("Text1");
  std::vector<double> keystroke;
  // QLineEdit signals a change only when the text differs. Neighbouring texts here do differ, also
  // from "12" back to "K" in the next run.
  for (int run = 0; run < runs; ++run)
    for (const QString& typed : {QString("K"), QString("Ka"), QString("Kam"), QString(""), QString("12")})
      keystroke.push_back(bench::timedMs([&] { search->setText(typed); }));
  std::vector<double> empty;
  for (int run = 0; run < runs; ++run) {
    // Typed outside the timing, so that clear() has a text to remove and counts as a change.
    search->setText("x");
    empty.push_back(bench::timedMs([&] { search->clear(); }));  // the whole list
  }

  const QByteArray picture = bigPicture();
  QLabel frame;
  frame.resize(160, 190);
  std::vector<double> store, show;
  // Both calls use number 7, and the store goes first, so even the first load follows a store.
  for (int run = 0; run < runs; ++run) {
    store.push_back(bench::timedMs([&] { staff::StoreEmpPicture(7, "Bilal 7", picture); }));
    show.push_back(bench::timedMs([&] { staff::LoadEmpPicture(7, &frame); }));
  }
  std::printf("employee list refill per keystroke: %.1f ms (whole list of 4,500 active: %.1f ms)\n",
              bench::median(keystroke), bench::median(empty));
  std::printf("picture of %lld bytes: stored %.1f ms, shown %.1f ms\n", qint64(picture.size()), bench::median(store),
              bench::median(show));
  return 0;
}
