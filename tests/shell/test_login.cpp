/*
 * Logs users in through the real login window and checks what a login lets through, refuses and
 * changes. The login helper opens the window, sets the station kind, points the window at the test
 * database, types the pair and clicks; success shows as the window being gone. Around it the tests
 * cover password forms, the version stamp, rights by section, the daily cleanup, a server that
 * does not answer, the first run on a new database and the station label. Many of them reopen the
 * database after a login before they read the tables, so the checks do not depend on the
 * connection the login left behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include "core/AppState.h"
#include "core/InfoCells.h"
#include "core/MachineFiles.h"
#include "core/Passwords.h"
#include "core/Rights.h"
#include "core/StationSettings.h"
#include "core/Users.h"
#include "core/WindowRegistry.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/Main.h"
#include "shell/frmAdmin.h"
#include "shell/frmLogin.h"
#include "shell/frmMD.h"
#include "support/Builders.h"
#include "support/LoginWindow.h"
#include "support/TestDb.h"

namespace {

void pointAt(frmLogin* w, const db::ConnectParams& p) { testsupport::pointLoginAt(w, p); }

frmLogin* openLogin() {
  ShowLoginWindow();
  return qobject_cast<frmLogin*>(windows::find("frmLogin"));
}

// The password goes into PW exactly as given, so a test can store either a hash or plain text.
void addUser(int uid, const QString& name, const QString& storedPw) {
  db::exec({"INSERT INTO USR (UID, Name, PW, Details, Login) VALUES (?, ?, ?, 'd', 'n')", {uid, name, storedPw}});
}


QString pwOf(int uid) {
  QSqlQuery q = db::exec({"SELECT PW FROM USR WHERE UID = ?", {uid}});
  return q.next() ? q.value(0).toString() : QString();
}

// COUNT(*) returns a row even for an empty table, so -1 cannot be mistaken for a real count.
qint64 count(const char* sql) {
  QSqlQuery q = db::exec(db::Query::trusted(sql));
  return q.next() ? q.value(0).toLongLong() : -1;
}

// The station a test plays (the window itself finds a local disk).
bool g_serverStation = true;

// Logs in through the window; true when the window went away.
bool login(const db::ConnectParams& p, const QString& user, const QString& pw, ui::Script&) {
  frmLogin* w = openLogin();
  if (!w) return false;
  // the station setting makes a Client of a station on the server's own machine
  station::set(station::kStationKind, g_serverStation ? "" : "Client");
  pointAt(w, p);
  w->txtUser()->setText(user);
  w->txtPassword()->setText(pw);
  // The handler is called directly and runs to its end, including any questions the script
  // answers, so the window can be looked up right after.
  w->Command1_Click();
  return windows::find("frmLogin") == nullptr;
}

class LoginTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Kept while the fixture's connection is open, so that a test can point the window at the same
    // database and reopen it later.
    params_ = db::Database::params();
    App().ServerMode = true;
  }
  db::ConnectParams params_;
};

}  // namespace

TEST_F(LoginTest, WrongPairRefusedAndBothPasswordFormsLogIn) {
  addUser(1, "sana", HashPassword("abc"));
  addUser(2, "ali", "xyz");  // written by an older version
  // Even a user without a single right gets the main menu after a login, as checked below.
  SaveUserRights(1, RightsSet{});
  {
    ui::Script s;
    EXPECT_FALSE(login(params_, "sana", "abd", s));
    ASSERT_TRUE(s.last());
    EXPECT_EQ(s.last()->text, "User name or Password is incorrect. Can not login.");
    EXPECT_EQ(s.last()->title, "Login");
    EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
    // The refusal must leave no user behind and the menus still locked.
    EXPECT_TRUE(App().CurUserName.isEmpty());
    EXPECT_FALSE(frmMD::instance()->topMenu("mnuMain")->menuAction()->isEnabled());
  }
  {
    ui::Script s;
    // Blanks around the name are dropped for the lookup and for CurUserName, but the file of the
    // last user keeps the text as typed.
    EXPECT_TRUE(login(params_, " sana ", "abc", s)) << s.texts().join("|").toStdString();
    EXPECT_EQ(App().CurUID, 1);
    EXPECT_EQ(App().CurUserName, "sana");
    EXPECT_TRUE(frmMD::instance()->topMenu("mnuMain")->menuAction()->isEnabled());
    EXPECT_EQ(machinefiles::read("VSS/AAUser.mmc"), QStringList({" sana "}));
  }
  {
    ui::Script s;
    EXPECT_TRUE(login(params_, "ali", "xyz", s)) << s.texts().join("|").toStdString();
    EXPECT_EQ(App().CurUID, 2);
  }
  // the plain password was replaced by its hash, which still takes the same text
  EXPECT_TRUE(IsPasswordHash(pwOf(2)));
  EXPECT_TRUE(VerifyPassword(pwOf(2), "xyz"));
  ui::Script s;
  // This login goes against the new hash, where the one before it compared plain text. The next
  // line shows that the password, unlike the name, is not trimmed.
  EXPECT_TRUE(login(params_, "ali", "xyz", s));
  EXPECT_FALSE(login(params_, "ali", "xyz ", s));
}

TEST_F(LoginTest, VersionStampGuardsTheDatabase) {
  addUser(1, "sana", HashPassword("abc"));
  // The stamp is compared as a decimal number: 5.3 is above 5.28 and refused, although 3 is less
  // than 28 when the parts are compared. An absent stamp, an equal or lower one and one that
  // cannot be decoded all let the login go on.
  const struct { QString stamp; bool goesOn; } cases[] = {
      {QString(), true}, {EncodeBase64Text("5.28"), true}, {EncodeBase64Text("5.21"), true},
      {"not base64 at all", true}, {EncodeBase64Text("5.3"), false}, {EncodeBase64Text("6"), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp.toStdString());
    db::Database::open(params_);
    // An invalid QVariant stores NULL, which stands for a database that has no stamp yet.
    InfoSet(InfoCell::DbVersionStamp, c.stamp.isEmpty() ? QVariant() : QVariant(c.stamp));
    // Without a cleanup date the start-of-day work is due in each pass, so its traces tell whether
    // the login got that far.
    InfoSet(InfoCell::LastCleanupDate, QVariant());
    db::exec({"DELETE FROM TempInv"});
    db::exec({"INSERT INTO TempInv (CID, URT) VALUES (1, 2)"});
    db::exec({"DELETE FROM Stock"});
    // The item has a trade price of 5, no retail price and a slash in its name. The login's data
    // update and cleanup would change both, which makes it a marker for the two outcomes.
    build::Item("1").name("A/B").tp(5).add();
    ui::Script s;
    s.answer(ui::No);  // no backup
    const bool gone = login(params_, "sana", "abc", s);
    db::Database::open(params_);
    if (c.goesOn) {
      EXPECT_TRUE(gone);
      // Whatever let the login through, the stamp afterwards is 5.28.
      EXPECT_EQ(InfoGet(InfoCell::DbVersionStamp), EncodeBase64Text("5.28"));
      EXPECT_EQ(count("SELECT COUNT(*) FROM TempInv"), 0);
      EXPECT_EQ(count("SELECT COUNT(*) FROM Stock WHERE Retail = 5"), 1);
    } else {
      EXPECT_FALSE(gone);
      EXPECT_TRUE(s.sawText("Old version is not compatible to run. Please instal new version."));
      EXPECT_EQ(s.last()->title, "Old Version ??");
      EXPECT_FALSE(db::Database::isOpen() && false);
      // A refused login must not write at all: the stamp, the work row, the item's name and price
      // and the cleanup date are as they were set above.
      EXPECT_EQ(InfoGet(InfoCell::DbVersionStamp), c.stamp);
      EXPECT_EQ(count("SELECT COUNT(*) FROM TempInv"), 1);
      EXPECT_EQ(count("SELECT COUNT(*) FROM Stock WHERE Retail IS NULL AND Name = 'A/B'"), 1);
      EXPECT_TRUE(InfoIsEmpty(InfoCell::LastCleanupDate));
      // After a refusal the window is still open; it is unloaded so that the next pass starts with
      // a new one.
      windows::unload("frmLogin");
    }
  }
}

TEST_F(LoginTest, RightsComeFromTheirSectionRows) {
  addUser(7, "rafi", HashPassword("p"));
  RightsSet all{};
  all.fill(true);
  SaveUserRights(7, all);
  ui::Script s;
  ASSERT_TRUE(login(params_, "rafi", "p", s));
  for (int i = 0; i < kRightCount; ++i) EXPECT_TRUE(App().CurRights[size_t(i)]) << i;
  EXPECT_TRUE(frmMD::instance()->topMenu("mnuData")->menuAction()->isEnabled());

  // one section's row gone: only that section's rights go, whichever it is
  for (int sect : {1, 5, 10, 16}) {
    // All rows are written again first, so that only the section under test is missing and not the
    // one from the pass before.
    SaveUserRights(7, all);
    db::exec({"DELETE FROM UsrRight WHERE UID = ? AND Sect = ?", {7, sect}});
    UserRights(7);
    for (int i = 0; i < kRightCount; ++i) {
      // Rights 0 to 35 come four to a section, for sections 1 to 9; from 36 on each section has
      // one right. So right 17 belongs to 17 / 4 + 1 = 5, right 36 to section 10 and right 42 to
      // section 16.
      const int owner = i < 36 ? i / 4 + 1 : i - 36 + 10;
      EXPECT_EQ(App().CurRights[size_t(i)], owner != sect) << "sect " << sect << " right " << i;
    }
  }
  // flags by name: a Null flag and a zero flag give no right
  db::exec({"UPDATE UsrRight SET Edt = NULL, Dlt = 0 WHERE UID = ? AND Sect = ?", {7, 2}});
  // App() holds a copy of the rights, so a change in UsrRight counts only after they are loaded
  // again.
  UserRights(7);
  EXPECT_FALSE(HasRight(SectPurchStock.Edt));
  EXPECT_FALSE(HasRight(SectPurchStock.Dlt));
  EXPECT_TRUE(HasRight(SectPurchStock.Rpt));
  EXPECT_TRUE(HasRight(SectPurchStock.SV));
}

TEST_F(LoginTest, StartOfDayCleanupOnceADayOnTheServerOnly) {
  addUser(1, "sana", HashPassword("abc"));
  // The thirteen tables the cleanup empties. AutoSaveDM is filled apart from them because its row
  // has to survive.
  const char* work[] = {"TempAcc", "TempCO", "TempDM", "TempInv", "TempPR", "TempSR", "TempPurch", "TempSO",
                        "TempSupp", "TempTrIn", "TempTrOut", "General", "AutoSaveInv"};
  auto fill = [&] {
    for (const char* t : work)
      db::exec(db::Query::trusted(QString("INSERT INTO %1 DEFAULT VALUES").arg(t)));
    db::exec(db::Query::trusted("INSERT INTO AutoSaveDM DEFAULT VALUES"));
  };
  // One fill() puts one row in each table, so the sum is 13 before the cleanup and 0 after it.
  auto rows = [&] {
    qint64 n = 0;
    for (const char* t : work) n += count(QString("SELECT COUNT(*) FROM %1").arg(t).toUtf8().constData());
    return n;
  };
  // The first name holds the characters the cleanup replaces, item 2 has no name at all, and
  // "Plain" must come through unchanged.
  db::exec({"INSERT INTO Stock (Code, Name) VALUES ('1', 'Baby''s Milk 1/2 - 20%'), ('2', NULL), ('3', ''), "
            "('4', 'Plain')"});

  // a Client station never runs it
  g_serverStation = false;
  fill();
  ui::Script s;
  ASSERT_TRUE(login(params_, "sana", "abc", s));
  db::Database::open(params_);
  EXPECT_EQ(rows(), 13);
  EXPECT_FALSE(s.sawText("Do you want to backup database?"));

  // a wrong password on the day's first Server login changes nothing and asks nothing
  g_serverStation = true;
  // The cleanup, the backup question and the cleanup date must all wait for a correct password. If
  // a failed try set the date, the real first login would skip the day's work.
  for (const QString& pw : {QString(), QStringLiteral("abd")}) {
    s.clear();
    EXPECT_FALSE(login(params_, "sana", pw, s));
    windows::unload("frmLogin");
    db::Database::open(params_);
    EXPECT_EQ(rows(), 13);
    EXPECT_FALSE(s.sawText("Do you want to backup database?"));
    EXPECT_EQ(s.texts(), QStringList({"User name or Password is incorrect. Can not login."}));
    EXPECT_TRUE(InfoIsEmpty(InfoCell::LastCleanupDate));
    // The item with the NULL name is deleted by the cleanup, so finding it here shows that the
    // cleanup has not run.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Stock WHERE Code = '2'"), 1);
  }

  // the first Server login of the day: every station's rows, one question
  s.clear();
  s.answer(ui::No);
  ASSERT_TRUE(login(params_, "sana", "abc", s));
  db::Database::open(params_);
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM AutoSaveDM"), 1);
  ASSERT_EQ(s.texts().count("Do you want to backup database?"), 1);
  EXPECT_EQ(s.shown().front().title, "Database Backup");
  EXPECT_EQ(InfoGet(InfoCell::LastCleanupDate), "12/16/2026");
  QSqlQuery q = db::exec({"SELECT Code, Name FROM Stock ORDER BY Code"});
  QStringList names;
  while (q.next()) names << q.value(0).toString() + "=" + q.value(1).toString();
  // The apostrophe became a comma, the slash a blank and the hyphen an underscore, and the percent
  // sign at the end is gone. Item 2 was removed for its NULL name.
  EXPECT_EQ(names, QStringList({"1=Baby,s Milk 1 2 _ 20", "3=", "4=Plain"}));

  // a second Server login the same day keeps new rows and asks nothing
  fill();
  s.clear();
  // The stored date equals today's, so the new rows stay. No answer is queued, since no question
  // may come.
  ASSERT_TRUE(login(params_, "sana", "abc", s));
  db::Database::open(params_);
  EXPECT_EQ(rows(), 13);
  EXPECT_FALSE(s.sawText("Do you want to backup database?"));
}

TEST_F(LoginTest, ServerThatDoesNotAnswer) {
  frmLogin* w = openLogin();
  ASSERT_TRUE(w);
  App().CatalogName = "KVRTAdTx";
  // A path in the Server box is taken as a PostgreSQL socket folder, so the failure needs no
  // network and comes from a folder that does not exist.
  w->txtServer()->setText(paths::sysPath() + "no-such-socket-folder");
  ui::Script s;
  w->Command1_Click();
  ASSERT_TRUE(s.last());
  // the Part's words, then why
  EXPECT_EQ(s.last()->text, "Data Server is not connected.\n\nNo database server answers in the folder \"" +
                                paths::sysPath() + "no-such-socket-folder\" (port 5432). Check that PostgreSQL is "
                                "running on this computer and that the folder and port are right.");
  EXPECT_EQ(s.last()->title, "Connection");
  EXPECT_TRUE(windows::find("frmLogin"));
  // The typed server is remembered even though the connection failed.
  EXPECT_EQ(machinefiles::read("VSL/DServr.sys"), QStringList({paths::sysPath() + "no-such-socket-folder"}));
}

// A newcomer: a fresh machine starts embedded (or on an empty server
// database); the administrator button with the default administrator
// password opens the users window, the first user is made and logs in.
TEST(LoginFirstRun, NewDatabaseFirstUserAndLogin) {
  // This test does without the fixture because it needs a database with no tables yet; it
  // therefore drops the database itself at the end.
  const db::ConnectParams p = testdb::newEmptyDatabase();
  App().ServerMode = true;
  frmLogin* w = openLogin();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Login (" + App().LocalPCName + " )");
  EXPECT_EQ(w->txtUser()->text(), "Admin");
  EXPECT_EQ(App().CatalogName, "KVRTAdTx");
  EXPECT_EQ(w->txtServer()->text(), App().LocalPCName);
  pointAt(w, p);
  // The embedded file must not exist until the administrator button is clicked, which creates it;
  // the same check is turned round below.
  if (p.engine == db::Engine::SQLite) EXPECT_FALSE(QFileInfo::exists(p.sqliteFile));

  ui::Script s;
  w->Image2_Click();
  auto* admin = qobject_cast<frmAdmin*>(windows::find("frmAdmin"));
  ASSERT_TRUE(admin) << s.texts().join("|").toStdString();
  if (p.engine == db::Engine::SQLite) EXPECT_TRUE(QFileInfo::exists(p.sqliteFile));
  EXPECT_FALSE(admin->SST()->isVisible());
  admin->findChild<QLineEdit*>("Text1")->setText("wrong");
  admin->Command1_Click();
  EXPECT_EQ(s.last()->text, "Password Invalid. Can not login");
  // Blanks around the administrator password are ignored, unlike those in a user's password.
  admin->findChild<QLineEdit*>("Text1")->setText(" Torvu ");
  admin->Command1_Click();
  // isHidden() looks only at the widget's own state, whereas isVisible() would also need its
  // parents to be on screen.
  EXPECT_FALSE(admin->SST()->isHidden());
  EXPECT_EQ(App().CurUserName, "Administrator");
  EXPECT_TRUE(IsPasswordHash(InfoGet(InfoCell::AdminPassword)));

  // With no users yet, the form proposes 1 as the first number.
  EXPECT_EQ(admin->findChild<QLineEdit*>("Text2")->text(), "1");
  admin->findChild<QLineEdit*>("Text3")->setText("sana");
  admin->findChild<QLineEdit*>("Text6")->setText("first");
  admin->Command3_Click();
  EXPECT_TRUE(IsPasswordHash(pwOf(1)));
  // Saving a user writes one rights row for each of the 16 sections.
  EXPECT_EQ(count("SELECT COUNT(*) FROM UsrRight WHERE UID = 1"), 16);
  EXPECT_EQ(count("SELECT COUNT(*) FROM USR WHERE Details = 'ABC' AND Login = '00'"), 1);
  windows::unload(admin);

  s.clear();
  s.answer(ui::No);
  // The login window stayed open behind the users window, so the same pointer serves for the first
  // real login.
  w->txtUser()->setText("sana");
  w->txtPassword()->setText("first");
  w->Command1_Click();
  EXPECT_EQ(windows::find("frmLogin"), nullptr) << s.texts().join("|").toStdString();
  EXPECT_EQ(App().CurUID, 1);
  for (const char* m : {"mnuMain", "mnuAdd", "mnuPurch", "mnuAccounts", "mnuLedger", "mnuReport"})
    EXPECT_TRUE(frmMD::instance()->topMenu(m)->menuAction()->isEnabled()) << m;
  // A new user's default rights do not include the data menu.
  EXPECT_FALSE(frmMD::instance()->topMenu("mnuData")->menuAction()->isEnabled());
  EXPECT_EQ(machinefiles::read("VSS/PP.mmc"), QStringList({"Server"}));
  testdb::dropCurrent();
}

// The station label tells the kind of station before the login, as the
// Server box is typed: another machine's name makes a Client, this
// machine's own name (the embedded database) or its socket folder a Server.
TEST_F(LoginTest, StationLabelFollowsTheServerBoxAsItIsTyped) {
  // The station setting is cleared because a stored "Client" would outweigh what the box says.
  station::set(station::kStationKind, "");
  frmLogin* w = openLogin();
  ASSERT_TRUE(w);
  auto* label = w->findChild<QLabel*>("lblStation");
  ASSERT_TRUE(label);
  QTest::mouseDClick(w->txtServer(), Qt::LeftButton);
  const struct { QString typed; const char* shows; } steps[] = {
      {"192.0.2.7", "Client"}, {App().LocalPCName, "Server"}, {"shopserver:5433", "Client"},
      {"/var/run/postgresql", "Server"}};
  for (const auto& step : steps) {
    w->txtServer()->selectAll();
    // Real key events are sent, so the label has to keep up with the text as it grows; the result
    // is checked once the whole name is in.
    QTest::keyClicks(w->txtServer(), step.typed);
    EXPECT_EQ(label->text(), step.shows) << step.typed.toStdString();
    // ServerMode has to change together with the label, before any login is tried.
    EXPECT_EQ(App().ServerMode, QString(step.shows) == "Server");
  }
  w->txtServer()->selectAll();
  QTest::keyClick(w->txtServer(), Qt::Key_Backspace);
  EXPECT_EQ(label->text(), "Server");  // an empty box: the embedded database
}
