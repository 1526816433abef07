// What a login costs on the generated database (korvani_gen first): the
// login window's "Login" pressed, timed until the button board is shown,
// everything between included (database update, user check with password
// hashing, start-of-day clean-up, board load, options loaded hidden).
// Median of the runs after a first one that may still find work pending.
// The customer balance refresh the board starts on its own connection runs
// after the board is shown and is waited for between runs, outside the clock.
//   bench_login [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDb.h"
#include "app/RegisterAll.h"
#include "core/BoardLoad.h"
#include "core/AppState.h"
#include "core/StationSettings.h"
#include "core/WindowRegistry.h"
#include "platform/ui/ui.h"
#include "shell/Main.h"
#include "shell/frmLogin.h"

namespace {
// Points the login window at the benchmark database as a Server station.
bool pointAt(frmLogin* w, const db::ConnectParams& p, const QString& sys) {
  App().ServerMode = true;
  if (p.engine == db::Engine::SQLite) {
    const QString name = QStringLiteral("KorvaniBench");
    const QString link = sys + '/' + name + QStringLiteral(".sqlite");
    if (!QFile::exists(link) && !QFile::link(QFileInfo(p.sqliteFile).absoluteFilePath(), link)) return false;
    App().CatalogName = name;
    w->txtServer()->setText(App().LocalPCName);
  } else {
    App().CatalogName = p.database;
    w->txtServer()->setText(p.host);
    qputenv("PGUSER", p.user.toUtf8());
    station::set(station::kSqlLoginName, p.user);
  }
  w->txtUser()->setText(QStringLiteral("Bench"));
  w->txtPassword()->setText(QString());
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir sys;
  qputenv("KORVANI_SYSPATH", sys.path().toUtf8());
  QApplication app(argc, argv);
  registerAllWindows();
  if (!bench::open()) return 1;
  const db::ConnectParams p = bench::params();
  const int runs = argc > 1 ? QString(argv[1]).toInt() : 10;
  ui::Script script;  // the start-of-day backup offer is declined
  std::vector<double> times, refreshes;
  for (int i = 0; i <= runs; ++i) {
    for (int k = 0; k < 4; ++k) script.answer(ui::No);
    ShowLoginWindow();
    auto* w = qobject_cast<frmLogin*>(windows::find("frmLogin"));
    if (!w || !pointAt(w, p, sys.path())) {
      std::fprintf(stderr, "no login window\n");
      return 1;
    }
    QElapsedTimer t;
    t.start();
    w->Command1_Click();
    QWidget* board = windows::find("frmMain");
    if (!board || windows::find("frmLogin")) {
      std::fprintf(stderr, "login failed: %s\n", qPrintable(script.texts().join(" | ")));
      return 1;
    }
    board->repaint();  // the board on screen
    const double ms = t.nsecsElapsed() / 1e6;
    if (i > 0) times.push_back(ms);
    std::printf("login %d: %.1f ms\n", i, ms);
    // the balance refresh the board started runs on after it is shown; the
    // next login waits for it before its own clock starts (timed apart: it
    // holds the party tables while it walks)
    QElapsedTimer r;
    r.start();
    if (const auto failed = board::FinishBalanceRefresh()) std::fprintf(stderr, "refresh failed: %s\n", qPrintable(*failed));
    const double refreshMs = r.nsecsElapsed() / 1e6;
    if (i > 0) refreshes.push_back(refreshMs);
    std::printf("refresh %d: %.1f ms\n", i, refreshMs);
    windows::unload(board);  // the next login loads it again
    script.clear();
  }
  std::sort(times.begin(), times.end());
  std::printf("login, click to board shown: median %.1f ms (%d runs)\n", times[times.size() / 2], runs);
  std::sort(refreshes.begin(), refreshes.end());
  std::printf("balance refresh after it (rows and totals of both ledgers): median %.1f ms\n",
              refreshes[refreshes.size() / 2]);
  return 0;
}
