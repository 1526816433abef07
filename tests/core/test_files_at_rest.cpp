// The settings folder holds the database, the station's secrets and the
// backups: nothing there is readable by another user.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <sys/stat.h>

#include "core/MachineFiles.h"
#include "core/StationSettings.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/paths.h"

namespace {

int modeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return int(st.st_mode & 07777);
}

// Points SysPath at a folder that does not exist yet, for one test.
class FilesAtRest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = qgetenv("KORVANI_SYSPATH");
    outer_ = paths::sysPath() + "at-rest";
    QDir(outer_).removeRecursively();
    qputenv("KORVANI_SYSPATH", (outer_ + "/Korvani").toUtf8());
    oldMask_ = ::umask(022);  // the usual desktop mask: new files 0644
  }
  void TearDown() override {
    db::Database::close();
    ::umask(oldMask_);
    qputenv("KORVANI_SYSPATH", old_);
    QDir(outer_).removeRecursively();
  }
  QByteArray old_;
  QString outer_;
  mode_t oldMask_ = 022;
};

}  // namespace

TEST_F(FilesAtRest, SysPathIsOwnerOnlyWhicheverWayItIsMade) {
  const QString sys = QDir::cleanPath(paths::sysPath());
  const struct { const char* how; std::function<void()> make; } ways[] = {
      {"start-up check", [] { EXPECT_TRUE(paths::ensureWritable()); }},
      {"a per-machine file", [] { machinefiles::write("VSL/Pnt.sys", {"PC"}); }},
      {"a station setting", [] { station::set(station::kSqlLoginName, "clerk"); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.how);
    QDir(outer_).removeRecursively();
    w.make();
    EXPECT_EQ(modeOf(sys), 0700);
    // a folder left open by an earlier version is closed again
    ASSERT_EQ(::chmod(QFile::encodeName(sys).constData(), 0755), 0);
    w.make();
    EXPECT_EQ(modeOf(sys), 0700);
  }
}

TEST_F(FilesAtRest, SettingsDatabaseWalAndBackupAreOwnerOnly) {
  ASSERT_TRUE(paths::ensureWritable());
  station::set(station::kSqlLoginPassword, "s3cret");
  const QString ini = paths::sysFile("VSS/Station.ini");
  EXPECT_EQ(modeOf(ini), 0600);
  EXPECT_EQ(station::get(station::kSqlLoginPassword), "s3cret");

  db::ConnectParams p;
  p.engine = db::Engine::SQLite;
  p.sqliteFile = paths::sysFile("KVRTAdTx.sqlite");
  QString error;
  ASSERT_TRUE(db::Database::open(p, &error)) << error.toStdString();
  db::exec(db::Query::trusted("CREATE TABLE Info (NBR INTEGER, Valu2 TEXT)"));
  db::exec({"INSERT INTO Info (NBR, Valu2) VALUES (?, ?)", {5, "gateway token"}});
  const QString backup = paths::sysFile("Korvani_Backup(16_Dec_2026)9_7.bak");
  db::dialect::backupDatabase(backup, QString());
  for (const QString& f : {p.sqliteFile, p.sqliteFile + "-wal", p.sqliteFile + "-shm", backup}) {
    ASSERT_TRUE(QFile::exists(f)) << f.toStdString();
    EXPECT_EQ(modeOf(f), 0600) << f.toStdString();
  }

  // a database file left readable by an earlier version is closed at its next opening
  db::Database::close();
  for (const QString& f : {p.sqliteFile, p.sqliteFile + "-wal", p.sqliteFile + "-shm"})
    if (QFile::exists(f)) ::chmod(QFile::encodeName(f).constData(), 0644);
  ASSERT_TRUE(db::Database::open(p, &error)) << error.toStdString();
  db::exec({"INSERT INTO Info (NBR, Valu2) VALUES (?, ?)", {6, "x"}});
  for (const QString& f : {p.sqliteFile, p.sqliteFile + "-wal", p.sqliteFile + "-shm"})
    if (QFile::exists(f)) EXPECT_EQ(modeOf(f), 0600) << f.toStdString();
}
