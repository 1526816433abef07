// The embedded database shared with other programs on the same machine.
// POSIX drops every lock a process holds on a file when any descriptor of
// that file is closed, so a program that opens and closes the database
// files itself while SQLite has them leaves them unlocked: an outside
// reader then checkpoints and deletes the -wal under the program, which goes
// on writing into the deleted file, and nobody else sees its saves.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/Backup.h"
#include "core/BoardLoad.h"
#include "core/Passwords.h"
#include "core/StationSettings.h"
#include "core/WindowRegistry.h"
#include "platform/ui/ui.h"
#include "shell/Main.h"
#include "shell/frmLogin.h"
#include "support/LoginWindow.h"
#include "support/TestDb.h"
#include "support/Workers.h"

namespace {

// Rows the program and the other programs save, each under its own name.
constexpr const char* kMarks = "SELECT COUNT(*) FROM Category WHERE CName LIKE 'mark %'";

// What an outside tool does (the sqlite3 shell, a backup program): its own
// handle on the file, a read, the integrity check, and a close, which
// checkpoints and deletes the -wal when it finds no other program holding
// the file. Exit code: the number of saved marks, 200 when the file is not
// intact, 201 when it cannot be read.
int outsideReader(int) {
  const QByteArray file = QFile::encodeName(db::Database::params().sqliteFile);
  db::Database::close();  // the worker's own connection is no part of an outside tool
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(file.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 201;
  sqlite3_busy_timeout(h, 30000);
  auto single = [h](const char* sql, QByteArray* out) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
    if (ok) *out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return ok;
  };
  QByteArray users, check, marks;
  const bool read = single("SELECT COUNT(*) FROM USR", &users) && single("PRAGMA integrity_check", &check) &&
                    single(kMarks, &marks);
  sqlite3_close(h);
  if (!read) return 201;
  if (check != "ok") return 200;
  return marks.toInt();
}
const testsupport::RegisterWorker outside("embedded-outside-reader", outsideReader);

// A second Korvani on the same file: reads what the program saved, saves a
// row of its own, closes. Exit code: the marks it saw before its save, or
// 100 + when its save failed.
int secondProgram(int) {
  try {
    QSqlQuery q = db::exec(db::Query::trusted(kMarks));
    const int seen = q.next() ? q.value(0).toInt() : -1;
    db::exec({"INSERT INTO Category (CTID, CName) VALUES (?, ?)", {902, "mark second program"}});
    return seen;
  } catch (const db::Error&) {
    return 100;
  }
}
const testsupport::RegisterWorker second("embedded-second-program", secondProgram);

int marksHere() {
  QSqlQuery q = db::exec(db::Query::trusted(kMarks));
  return q.next() ? q.value(0).toInt() : -1;
}

// Descriptors of this process that point at a deleted file of the database.
std::string deletedDescriptors(const QString& dbFile) {
  QStringList found;
  const QDir fds(QStringLiteral("/proc/self/fd"));
  for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    const QString target = QFile::symLinkTarget(fds.filePath(fd));
    if (target.startsWith(dbFile) && target.endsWith(QLatin1String("(deleted)"))) found << target;
  }
  return found.join(", ").toStdString();
}

}  // namespace

TEST(EmbeddedFile, OtherProgramsSeeEverySaveAfterTheLogin) {
  if (testdb::isPostgres()) GTEST_SKIP() << "the embedded file only";
  testdb::openFresh(true);
  const db::ConnectParams p = db::Database::params();
  const QString wal = p.sqliteFile + "-wal";
  db::exec({"INSERT INTO USR (UID, Name, PW, Details, Login) VALUES (1, 'sana', ?, 'd', 'n')", {HashPassword("abc")}});
  App().ServerMode = true;

  // the login as a clerk makes it: the window's connection, the day's
  // first backup, the board with its balance refresh on a second connection
  ShowLoginWindow();
  auto* w = qobject_cast<frmLogin*>(windows::find("frmLogin"));
  ASSERT_TRUE(w);
  station::set(station::kStationKind, "");
  testsupport::pointLoginAt(w, p);
  w->txtUser()->setText("sana");
  w->txtPassword()->setText("abc");
  ui::Script s;
  s.answer(ui::Yes);
  w->Command1_Click();
  ASSERT_EQ(windows::find("frmLogin"), nullptr) << s.texts().join("|").toStdString();
  ASSERT_TRUE(s.sawText("Data Backup completed successfully.")) << s.texts().join("|").toStdString();
  // named as the backup window names its own, with the engine
  EXPECT_TRUE(QFileInfo::exists(DefaultBackupFolder() + "Korvani_Backup_SQLite(16_Dec_2026)10_0.bak"));
  QCoreApplication::processEvents();
  ASSERT_FALSE(board::FinishBalanceRefresh());

  db::exec({"INSERT INTO Category (CTID, CName) VALUES (?, ?)", {901, "mark program first"}});
  ASSERT_TRUE(QFileInfo::exists(wal));

  // an outside reader sees the save and leaves the -wal to the program
  auto outsideSees = [] { return testsupport::runWorkers("embedded-outside-reader", 1).front(); };
  EXPECT_EQ(outsideSees(), 1);
  EXPECT_TRUE(QFileInfo::exists(wal));
  EXPECT_EQ(deletedDescriptors(p.sqliteFile), "");

  // a second program reads the save and writes its own; the program sees it
  EXPECT_EQ(testsupport::runWorkers("embedded-second-program", 1).front(), 1);
  EXPECT_EQ(marksHere(), 2);

  // the program's next save reaches the others
  db::exec({"INSERT INTO Category (CTID, CName) VALUES (?, ?)", {903, "mark program next"}});
  EXPECT_EQ(outsideSees(), 3);
  EXPECT_TRUE(QFileInfo::exists(wal));
  EXPECT_EQ(deletedDescriptors(p.sqliteFile), "");
  QSqlQuery check = db::exec(db::Query::trusted("PRAGMA integrity_check"));
  ASSERT_TRUE(check.next());
  EXPECT_EQ(check.value(0).toString(), "ok");
  testdb::dropCurrent();
}
