// The import window on an old file of 500,000 invoice lines (50,000
// invoices, 5,000 items), written by the tests' old-file writer, imported
// in full into a new SQLite database: how soon the window says the run has
// begun, how often the bar moves, the longest time the window went without
// serving its events (a 10 ms timer's longest gap), each step's time and
// the whole. Once; not part of the test run.
// Run: cmake -DKORVANI_BENCH=ON, then build/bench/bench_import_window [lines].
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "core/AppState.h"
#include "core/Schema.h"
#include "core/Users.h"
#include "maintenance/import/frmDataTransfer.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "support/OldFile.h"

namespace {

// Adds the bulk rows to the sample's own tables. The references below point into t, so no table
// may be added to it while they are in use, and the sample must hold all three names.
std::vector<jet::Table> oldFile(int lines) {
  constexpr int kItems = 5000, kLinesPerInvoice = 10;
  auto t = oldfile_test::Sample();
  jet::Table& stock = *oldfile_test::Find(t, "stock");
  for (int i = 0; i < kItems; ++i)
    stock.rows.push_back({QString("I%1").arg(i), QString("Item %1").arg(i), 10.5, 12.0, 0.1, 50, 50, 1 + i % 2,
                          1 + i % 2});
  jet::Table& invpar = *oldfile_test::Find(t, "InvPar");
  jet::Table& invoice = *oldfile_test::Find(t, "Invoice");
  // A multiple of ten gives every line its invoice: 500,000 lines make 50,000 invoices, numbered 3
  // to 50,002. The lines below start from the same 3, and the two must agree.
  const int invoices = lines / kLinesPerInvoice;
  for (int n = 3; n < 3 + invoices; ++n)
    invpar.rows.push_back({n, 1 + n % 2, QDate(2015, 1, 1).addDays(n / 200), 0, "Customer", "10:00", 1 + n % 2});
  invoice.rows.reserve(size_t(lines) + invoice.rows.size());
  for (int i = 0; i < lines; ++i) {
    const int item = (i * 7) % kItems;
    invoice.rows.push_back({3 + i / kLinesPerInvoice, QString("I%1").arg(item), QString("Item %1").arg(item),
                            1 + i % 5, i % 97 == 0 ? 1 : 0, 10.5, 1 + i % kLinesPerInvoice, "", 12.0, 0, 0.0, 0.0,
                            10.5, 0});
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  const int lines = argc > 1 ? QString(argv[1]).toInt() : 500000;
  QTemporaryDir dir;
  qputenv("KORVANI_SYSPATH", dir.path().toUtf8());

  db::ConnectParams p;
  // A new file in the temporary folder, which is deleted with everything in it when main ends.
  p.sqliteFile = dir.filePath("target.sqlite");
  QString error;
  if (!db::Database::open(p, &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  schema::CreateSchema();
  db::exec(db::Query("INSERT INTO USR (UID, Name, PW, Details, Login) VALUES (1, 'Bench', '', 'bench', 'Bench')"));
  // Must be the same word that is put into Text1 below, and the user number set next is that of
  // the row just inserted.
  SetAdminPassword("bench");
  App().CurUID = 1;
  App().LocalPCName = QStringLiteral("BENCH");

  const QString path = dir.filePath("old.mdb");
  QElapsedTimer clock;
  clock.start();
  const auto tables = oldFile(lines);
  qint64 rows = 0;
  for (const jet::Table& t : tables) rows += qint64(t.rows.size());
  jet::Write(path, jet::Version::Jet4, tables);
  std::printf("old file written: %lld rows (%d invoice lines) in %lld ms\n", rows, lines, clock.elapsed());

  frmDataTransfer w;
  w.resize(1000, 760);
  w.show();
  ui::Script script;
  auto* text1 = w.findChild<QLineEdit*>("Text1");
  text1->setText("bench");
  // The path has to be in the script before Command1 is clicked, because click() returns only when
  // the button's handlers have finished.
  script.type(path);
  // The password check and the file, as the keys and the button give them.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(text1, &enter);
  w.findChild<QPushButton*>("Command1")->click();
  w.findChild<QRadioButton*>("Option2")->setChecked(true);
  auto* start = w.findChild<QPushButton*>("Command2");
  auto* bar = w.findChild<QProgressBar*>("PGB");
  auto* label = w.findChild<QLabel*>("Label4");
  // The enabled start button is the sign that the password and the file were accepted; without it
  // there is nothing to measure.
  if (!start->isEnabled()) {
    std::printf("the file was not connected: %s\n", qPrintable(script.texts().join(" / ")));
    return 1;
  }

  // -1 stands for not seen yet, since 0 is a possible time. A figure printed as -1 was never
  // reached.
  qint64 firstText = -1, lastTick = -1, longestGap = 0, ticks = 0, barMoves = 0, readEnd = -1;
  int readMaximum = -1;
  QString current;
  qint64 since = 0;
  // The bar sends this signal only for a new value, so setting the same one again isn't counted.
  QObject::connect(bar, &QProgressBar::valueChanged, [&] { ++barMoves; });
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // The start button is disabled while the import runs, so ticks outside the run are left out.
    if (start->isEnabled()) return;
    const qint64 now = clock.elapsed();
    // The timer fires only when the window serves its events, so a stretch of 200 ms without them
    // shows as a gap of at least about that length. The first tick has no earlier one to compare
    // with.
    if (lastTick >= 0) longestGap = std::max(longestGap, now - lastTick);
    lastTick = now;
    ++ticks;
    if (firstText < 0 && !label->text().isEmpty()) firstText = now;
    // A maximum above 100 is taken as the row count of the file being read; the first tick that
    // finds a different maximum marks the end of reading.
    if (readMaximum < 0 && bar->maximum() > 100) readMaximum = bar->maximum();
    if (readEnd < 0 && readMaximum > 0 && bar->maximum() != readMaximum) readEnd = now;
    // The label is looked at on each tick, so a step that begins and ends between two ticks isn't
    // listed and its time goes to a neighbour.
    if (label->text() != current) {
      if (!current.isEmpty()) std::printf("  %-50s %8lld ms\n", qPrintable(current), now - since);
      current = label->text();
      since = now;
    }
  });
  timer.start();
  // Drops the messages from connecting the file, so those printed at the end belong to the run.
  script.clear();
  clock.restart();
  // Returns when the import is over; the ticks arrive meanwhile, as the run serves events. The
  // timer must therefore be started before the click.
  start->click();
  const qint64 total = clock.elapsed();
  // No later text closes the last step, so it is printed here against the total.
  if (!current.isEmpty()) std::printf("  %-50s %8lld ms\n", qPrintable(current), total - since);
  timer.stop();
  std::printf("messages: %s\n", qPrintable(script.texts().join(" / ")));
  std::printf("first progress text after %lld ms\n", firstText);
  std::printf("file read (bar over %d rows) by %lld ms\n", readMaximum, readEnd);
  std::printf("bar moved %lld times; the timer served %lld times, its longest gap %lld ms\n", barMoves, ticks,
              longestGap);
  std::printf("whole run: %lld ms (wall time on a shared machine: an upper bound)\n", total);
  return 0;
}
