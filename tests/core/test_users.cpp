/*
 * Drives the administrator, password-change and profit-password windows and the backup against a
 * test database, with nobody at the screen. A test fills boxes found by object name, calls the
 * button's handler directly and reads the outcome from the tables, the stored settings or the
 * verify functions. A ui::Script takes the place of the message boxes: it records what was said
 * and gives the answers queued beforehand, so each test creates it before the handler runs. The
 * backup test goes furthest: it restores the file it made and moves the connection to the restored
 * database.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>

#include "core/AppState.h"
#include "core/Backup.h"
#include "core/Login.h"
#include "core/InfoCells.h"
#include "core/MachineFiles.h"
#include "core/Passwords.h"
#include "core/Users.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/frmAdmin.h"
#include "shell/frmChangePW.h"
#include "shell/frmSecurity.h"
#include "support/Builders.h"
#include "support/TestDb.h"

namespace {
// First column of the first row as a number; -1 when there is no row, which no expected count can
// equal by accident.
qint64 count(const QString& sql) {
  QSqlQuery q = db::exec(db::Query::trusted(sql));
  return q.next() ? q.value(0).toLongLong() : -1;
}
// The password cell exactly as stored. A missing user and an empty cell both give an empty string,
// so a test that needs the user has to check more than this.
QString pwOf(int uid) {
  QSqlQuery q = db::exec({"SELECT PW FROM USR WHERE UID = ?", {uid}});
  return q.next() ? q.value(0).toString() : QString();
}
// Writes the password as given, without hashing it, so that a test can plant an older plain value
// as well as a hash.
void addUser(int uid, const QString& name, const QString& storedPw) {
  db::exec({"INSERT INTO USR (UID, Name, PW, Details, Login) VALUES (?, ?, ?, 'd', 'n')", {uid, name, storedPw}});
}
// Null when the window has no line edit of that name; callers use the result unchecked, so a
// renamed box crashes the test.
QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }

using UsersTest = DbTest;
}  // namespace

// One window is kept through all the steps, so each save starts from what the boxes still hold:
// the same id typed once is first inserted, then edited twice, then deleted.
TEST_F(UsersTest, UsersTabSavesAndEditsUsers) {
  ui::Script s;
  frmAdmin w;
  box(&w, "Text3")->setText("  ");
  w.Command3_Click();
  EXPECT_EQ(s.last()->text, "Enter User Name Please");
  EXPECT_EQ(s.last()->title, "Name");
  // A name of blanks only counts as empty, and the refused save leaves no row behind.
  EXPECT_EQ(count("SELECT COUNT(*) FROM USR"), 0);

  box(&w, "Text2")->setText("12345");
  box(&w, "Text3")->setText(" rafi ");
  box(&w, "Text4")->setText("counter");
  box(&w, "Text5")->setText("Rafi Khan");
  box(&w, "Text6")->setText("one");
  w.Command3_Click();
  // The name typed as " rafi " is stored without its blanks.
  EXPECT_EQ(count("SELECT COUNT(*) FROM USR WHERE UID = 12345 AND Name = 'rafi' AND Login = 'Rafi Khan'"), 1);
  // Saving a new user also writes one rights row for each of the 16 sections, all without a right.
  EXPECT_EQ(count("SELECT COUNT(*) FROM UsrRight WHERE UID = 12345"), 16);
  EXPECT_TRUE(LoadRights(12345) == RightsSet{});  // a new user holds no right
  const QString first = pwOf(12345);
  EXPECT_TRUE(VerifyPassword(first, "one"));

  // edited with an empty password box: the password stays; a typed one replaces it
  box(&w, "Text6")->clear();
  box(&w, "Text4")->setText("office");
  w.Command3_Click();
  EXPECT_EQ(pwOf(12345), first);
  EXPECT_EQ(count("SELECT COUNT(*) FROM USR WHERE Details = 'office'"), 1);
  box(&w, "Text6")->setText("two");
  w.Command3_Click();
  EXPECT_TRUE(VerifyPassword(pwOf(12345), "two"));
  // Still 16 after three saves: editing a user does not add a second set of rights rows.
  EXPECT_EQ(count("SELECT COUNT(*) FROM UsrRight WHERE UID = 12345"), 16);

  // the rights tab takes the whole id, however long
  w.SST()->setCurrentIndex(2);
  EXPECT_EQ(w.findChild<QLabel*>("Label7")->text(), "12345");

  s.clear();
  // Queued before the click, because the delete asks its question inside the handler.
  s.answer(ui::Yes);
  w.Command5_Click();
  EXPECT_EQ(s.last()->text, "Are you sure to delete this user?");
  EXPECT_EQ(count("SELECT COUNT(*) FROM USR"), 0);
  // The rights go with the user; rows left behind would pass to whoever is given the id next.
  EXPECT_EQ(count("SELECT COUNT(*) FROM UsrRight"), 0);
}

TEST_F(UsersTest, RightsTabReadsAndWritesBySection) {
  addUser(3, "sana", HashPassword("p"));
  // Only sections 16, 2 and 9 have rows, and section 2 has two. The tab has to read such a set,
  // show missing sections as unticked and, on saving, bring it to one row per section.
  db::exec({"INSERT INTO UsrRight (UID, Sect, Edt, Dlt, Rpt, SV) VALUES (3, 16, 0, 0, 0, 1), (3, 2, 1, 0, 0, 0), "
            "(3, 2, 0, 0, 0, 0), (3, 9, 0, 0, 1, 0)"});
  // Makes the edited user the logged-in one, which the HasRight checks at the end depend on.
  App().CurUID = 3;
  ui::Script s;
  frmAdmin w;
  w.SST()->setCurrentIndex(2);
  EXPECT_TRUE(w.box(SectOptions.SV)->isChecked());
  EXPECT_TRUE(w.box(SectMasterTables.Rpt)->isChecked());
  EXPECT_FALSE(w.box(SectInvoice.SV)->isChecked());
  // Ties sections to the boxes' object names, so a box wired to the wrong section or column fails
  // here.
  EXPECT_EQ(w.box(SectMasterTables.Rpt)->objectName(), "Check36");
  EXPECT_EQ(w.box(SectOptions.SV)->objectName(), "Check48");
  EXPECT_EQ(w.box(SectInvoice.Edt)->objectName(), "Check32");

  // "Check /Uncheck All above" of the Save column, then one general right
  w.findChild<QCheckBox*>("Check44")->setChecked(true);
  w.box(SectOptions.SV)->setChecked(false);
  w.box(SectDataMenu.SV)->setChecked(true);
  w.Command8_Click();
  EXPECT_EQ(s.last()->text, "Record saved");
  EXPECT_EQ(count("SELECT COUNT(*) FROM UsrRight WHERE UID = 3"), 16);
  // Together with the count above this proves that no section is doubled or missing: 16 rows, 16
  // different sections from 1 to 16.
  EXPECT_EQ(count("SELECT COUNT(DISTINCT Sect) FROM UsrRight WHERE UID = 3 AND Sect BETWEEN 1 AND 16"), 16);
  // Ten sections keep the Save right: Data menu, ticked by hand, and nine others; Options was
  // unticked before saving.
  EXPECT_EQ(count("SELECT COUNT(*) FROM UsrRight WHERE UID = 3 AND SV = 1"), 10);
  // the logged-in user's own rights take effect at once
  EXPECT_TRUE(HasRight(SectClosing.SV));
  // Never touched in the window: the right loaded from section 9 has to survive the save.
  EXPECT_TRUE(HasRight(SectMasterTables.Rpt));
  EXPECT_TRUE(HasRight(SectDataMenu.SV));
  EXPECT_FALSE(HasRight(SectOptions.SV));
  // Ticking the whole Save column leaves the Edit column alone.
  EXPECT_FALSE(HasRight(SectInvoice.Edt));
}

TEST_F(UsersTest, AdministratorPassword) {
  // an older Base64 value is taken once and replaced by its hash
  InfoSet(InfoCell::AdminPassword, EncodeBase64Text("Old1 "));
  ui::Script s;
  frmAdmin w;
  box(&w, "Text1")->setText("Old1");
  w.Command1_Click();
  // isHidden rather than isVisible: the window itself is never shown, so isVisible would be false
  // whether or not the login had revealed the tabs.
  EXPECT_FALSE(w.SST()->isHidden());
  EXPECT_TRUE(IsPasswordHash(InfoGet(InfoCell::AdminPassword)));
  // Blanks around the administrator password do not count, neither in the typed text here nor in
  // the stored "Old1 ".
  EXPECT_TRUE(VerifyAdminPassword(" Old1"));

  // Run in order against one stored password: the first two tries must leave "Old1" valid, or the
  // third could not succeed. They show that case counts, and that a trailing blank in the
  // confirmation is a mismatch.
  const struct { const char* old; const char* fresh; const char* confirm; const char* msg; } cases[] = {
      {"old1", "n", "n", "Administrator Password in incorrect. Re-try please."},
      {"Old1", "n", "n ", "Confirm password does not match. Retry it please"},
      {"Old1", "New2", "New2", "Login Changed"},
  };
  for (const auto& c : cases) {
    box(&w, "Text7")->setText(c.old);
    box(&w, "Text8")->setText(c.fresh);
    box(&w, "Text9")->setText(c.confirm);
    w.Command6_Click();
    EXPECT_EQ(s.last()->text, c.msg);
  }
  EXPECT_TRUE(VerifyAdminPassword("New2"));
  EXPECT_FALSE(VerifyAdminPassword("Old1"));
  EXPECT_FALSE(InfoGet(InfoCell::AdminPassword).contains("New2"));
}

TEST_F(UsersTest, PasswordChangeChecksThePreviousPasswordAgainstTheStoredOne) {
  addUser(4, "sana", "plain");  // an older plain value: accepted, then hashed
  App().CurUserName = "sana";
  ui::Script s;
  // Opened once for all the tries, so a password remembered from opening would give wrong answers
  // after the first change.
  frmChangePW w;
  EXPECT_EQ(w.findChild<QLabel*>("Label6")->text(), "sana");
  const char* invalid = "Previous Password Invalid. Retype it again please.";
  const char* changed = "Password changed successfully.";
  // `storedMeanwhile`: the password set for the user elsewhere (the users
  // window, another station) before this try.
  const struct { const char* storedMeanwhile; const char* prev; const char* fresh; const char* confirm; const char* msg; } cases[] = {
      {nullptr, "Plain", "n", "n", invalid},
      {nullptr, "plain", "n", "m", "New password did not confirme. Correct it please."},
      {nullptr, "plain", "n2", "n2", changed},
      {nullptr, "plain", "n3", "n3", invalid},  // the stored one is now n2
      {nullptr, "n2", "n3", "n3", changed},
      {"elsewhere", "n3", "n4", "n4", invalid},
      {nullptr, "elsewhere", "n4", "n4", changed},
  };
  // Each try starts from the password the one before left: plain, then n2, n3, elsewhere and at
  // last n4.
  for (const auto& c : cases) {
    // Changes the row behind the open window's back; the next try with n3 has to be refused
    // although n3 was right a moment ago.
    if (c.storedMeanwhile)
      db::exec({"UPDATE USR SET PW = ? WHERE UID = ?", {HashPassword(c.storedMeanwhile), 4}});
    box(&w, "Text3")->setText(c.prev);
    box(&w, "Text1")->setText(c.fresh);
    box(&w, "Text2")->setText(c.confirm);
    w.Command1_Click();
    EXPECT_EQ(s.last()->text, c.msg) << c.prev << " -> " << c.fresh;
    EXPECT_EQ(s.last()->title, "Password");
  }
  EXPECT_TRUE(IsPasswordHash(pwOf(4)));
  EXPECT_TRUE(VerifyPassword(pwOf(4), "n4"));

  // the administrator of the rights window is no user: nothing changes
  const QString before = pwOf(4);
  // No row in USR carries this name, so even n4, valid for sana, is refused.
  App().CurUserName = "Administrator";
  frmChangePW a;
  box(&a, "Text3")->setText("n4");
  box(&a, "Text1")->setText("x");
  box(&a, "Text2")->setText("x");
  a.Command1_Click();
  EXPECT_EQ(s.last()->text, "Previous Password Invalid. Retype it again please.");
  EXPECT_EQ(s.last()->title, "Password");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
  EXPECT_EQ(pwOf(4), before);
}

TEST_F(UsersTest, ProfitPasswordComparesExactly) {
  // A trailing blank is refused for a hashed and for a plain stored value alike, unlike the
  // administrator password, where outer blanks are ignored.
  const struct { QString stored; const char* typed; bool ok; } cases[] = {
      {HashPassword("pr0fit"), "pr0fit", true}, {HashPassword("pr0fit"), "pr0fit ", false},
      {"pr0fit", "pr0fit", true},              {"pr0fit", "pr0fit ", false}};
  for (const auto& c : cases) {
    InfoSet(InfoCell::ProfitPassword, c.stored);
    ui::Script s;
    frmSecurity w;
    int granted = 0;
    QObject::connect(&w, &frmSecurity::Granted, [&granted] { ++granted; });
    box(&w, "Text1")->setText(c.typed);
    w.Command1_Click();
    // Granted is emitted once for a match and not at all otherwise; the caller learns the outcome
    // from this signal.
    EXPECT_EQ(granted, c.ok ? 1 : 0) << c.typed;
    EXPECT_EQ(s.sawText("Password invalid"), !c.ok);
    // a plain value that matched is stored hashed from then on
    if (c.ok) EXPECT_TRUE(IsPasswordHash(InfoGet(InfoCell::ProfitPassword)));
  }
}

TEST_F(UsersTest, ANewDatabaseKeepsTheProfitPasswordDefaultHashed) {
  const QString stored = InfoGet(InfoCell::ProfitPassword);
  EXPECT_TRUE(IsPasswordHash(stored)) << stored.toStdString();
  EXPECT_TRUE(VerifyProfitPassword("0"));
  EXPECT_FALSE(VerifyProfitPassword("1"));
}

TEST_F(UsersTest, BackupRestoresToTheSameRows) {
  // Fixes the minute that goes into the file names. 9:07 on 5 March gives "(05_Mar_2025)9_7": the
  // day is padded to two digits, the hour and minute are not.
  Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 7)));
  addUser(1, "sana", "p");
  build::Item("1").name("A").tp(1).add();
  build::Item("2").name("B").tp(2).add();
  build::Item("3").name("C").tp(3).add();
  // Only a path so far; the folder must not exist until the missing-folder case has run.
  const QString folder = paths::sysPath() + "bk/";
  const QString name = "Korvani_Backup_" + login::GetSQLVersion() + "(05_Mar_2025)9_7";

  // a chosen folder that is missing
  {
    ui::Script s;
    InfoSet(InfoCell::BackupFolder, folder);
    BackupDatabase();
    EXPECT_EQ(s.last()->text, "Distination Folder does not exist.");
    EXPECT_EQ(s.last()->title, "Distination");
    // A folder the user chose is not created for him, as it may be a mistyped path or an absent
    // drive.
    EXPECT_FALSE(QFileInfo::exists(folder));
  }
  // none chosen: the default folder, made at the first backup
  {
    ui::Script s;
    InfoSet(InfoCell::BackupFolder, QString());
    BackupDatabase();
    EXPECT_EQ(s.last()->text, "Data Backup completed successfully.");
    EXPECT_TRUE(QFile::exists(DefaultBackupFolder() + name + ".bak"));
    EXPECT_TRUE(DefaultBackupFolder().startsWith(paths::documentsDir()));
  }
  QDir().mkpath(folder);
  InfoSet(InfoCell::BackupFolder, folder);
  const QString file = folder + name + ".bak";
  // a backup that cannot be written is a failure, not a success
  {
    // A directory in the place of the ".part" file makes the writing fail, whatever rights the
    // test runs with.
    QDir().mkpath(file + ".part");
    ui::Script s;
    EXPECT_THROW(BackupDatabase(), db::Error);
    EXPECT_FALSE(s.sawText("Data Backup completed successfully."));
    EXPECT_FALSE(QFile::exists(file));
    // Has to go before the next backup, which needs the same ".part" name.
    QDir(file + ".part").removeRecursively();
  }
  ui::Script s;
  BackupDatabase();
  EXPECT_EQ(s.last()->text, "Data Backup completed successfully.");
  EXPECT_EQ(s.last()->title, "Backup");
  ASSERT_TRUE(QFile::exists(file));
  // a second and third backup in the same minute take the next free names;
  // no file, the program's or another, is ever replaced
  {
    const QString stem = folder + name;
    // Takes the third name in advance, so the two further backups must become _2 and _4, stepping
    // over this file.
    QFile other(stem + "_3.bak");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not ours");
    other.close();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = f.readAll();
    f.close();
    ui::Script more;
    BackupDatabase();
    BackupDatabase();
    EXPECT_EQ(more.texts().count("Data Backup completed successfully."), 2);
    for (const char* n : {"_2.bak", "_4.bak"}) EXPECT_TRUE(QFile::exists(stem + n)) << n;
    EXPECT_FALSE(QFile::exists(stem + "_5.bak"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), firstBytes);
    f.close();
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("not ours"));
    other.close();
    // The first backup, _2, the foreign _3 and _4.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);  // no ".part" left behind
  }
  // the backup carries the settings' secrets: owner only, on both engines
  EXPECT_EQ(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  // Reads through whichever connection is open, so the same lambda serves the original database
  // and, after the reopening below, the restored one.
  const auto counts = [] {
    return QList<qint64>{count("SELECT COUNT(*) FROM Stock"), count("SELECT COUNT(*) FROM USR"),
                         count("SELECT COUNT(*) FROM Info"), count("SELECT COUNT(*) FROM Customer")};
  };
  const QList<qint64> before = counts();
  db::ConnectParams restored = db::Database::params();
  if (restored.engine == db::Engine::SQLite) {
    // An SQLite backup is itself a database file; a copy is opened so that the backup stays
    // untouched.
    restored.sqliteFile = paths::sysPath() + "restored.sqlite";
    ASSERT_TRUE(QFile::copy(file, restored.sqliteFile));
  } else {
    // On PostgreSQL the file is an archive that pg_restore loads into a new empty database. The
    // program has to be on the PATH of the machine running the tests.
    restored = testdb::newEmptyDatabase();
    QProcess p;
    p.start("pg_restore", {"--no-owner", "--host=" + restored.host, "--username=" + restored.user,
                           "--dbname=" + restored.database, file});
    // -1 waits without a time limit; the exit code is only meaningful once the process has ended.
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }
  // Replaces the test's connection; without it the counts below would compare the original
  // database with itself.
  ASSERT_TRUE(db::Database::open(restored));
  EXPECT_EQ(counts(), before);
}

// The tag becomes part of each backup's file name, so it must hold only characters a file name may
// carry: "SQLite", or "PG" followed by digits alone.
TEST_F(DbTest, BackupNamesCarryTheEngine) {
  const QString tag = login::GetSQLVersion();
  if (db::Database::engine() == db::Engine::SQLite)
    EXPECT_EQ(tag, "SQLite");
  else
    EXPECT_TRUE(QRegularExpression("^PG[0-9]+$").match(tag).hasMatch()) << tag.toStdString();
}
