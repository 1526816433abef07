// Several stations on one PostgreSQL server, set up as the README's
// "Several stations" says, on a server of the test's own (the shared test
// server is never stopped): the first login makes the schema, a second
// program logs in as a Client and sees the first one's invoice, and the
// server goes away and comes back between two saves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/MachineFiles.h"
#include "core/Options.h"
#include "core/Passwords.h"
#include "core/Rights.h"
#include "core/StationSettings.h"
#include "core/WindowRegistry.h"
#include "platform/ui/ui.h"
#include "sales/frmInv.h"
#include "shell/Main.h"
#include "shell/frmLogin.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/PrivateServer.h"
#include "support/TestDb.h"
#include "support/Workers.h"

using testsupport::press;

namespace {

const char* const kCatalog = "KVRTAdTx";

frmLogin* openLogin() {
  ShowLoginWindow();
  return qobject_cast<frmLogin*>(windows::find("frmLogin"));
}

// Types a server name as a user does: a double-click unlocks the box.
void typeServer(frmLogin* w, const QString& server) {
  QTest::mouseDClick(w->txtServer(), Qt::LeftButton);
  EXPECT_FALSE(w->txtServer()->isReadOnly());
  w->txtServer()->selectAll();
  QTest::keyClicks(w->txtServer(), server);
}

// Logs in through the login window; the message boxes it showed.
bool logIn(const QString& server, const QString& user, const QString& pw, ui::Script& s) {
  frmLogin* w = openLogin();
  if (!w) return false;
  App().CatalogName = kCatalog;
  typeServer(w, server);
  w->txtUser()->setText(user);
  w->txtPassword()->setText(pw);
  s.answer(ui::No);  // no backup at the day's first login
  w->Command1_Click();
  return windows::find("frmLogin") == nullptr;
}

// The README's steps on the server: the login of the server computer's
// user ("shop", the owner of the database), the database as the login
// window names it, citext, and the Clients' login that acts as "shop".
void prepareAsTheReadmeSays(const testsupport::PrivateServer& srv) {
  srv.admin({"CREATE ROLE shop LOGIN", QString("CREATE DATABASE \"%1\" OWNER shop").arg(kCatalog),
             "CREATE ROLE counter LOGIN PASSWORD 'secret' IN ROLE shop", "ALTER ROLE counter SET role = 'shop'"});
  srv.admin({"CREATE EXTENSION IF NOT EXISTS citext"}, kCatalog);
}

class SeveralStations : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testdb::isPostgres()) GTEST_SKIP() << "a shared server only";
    QString error;
    ASSERT_TRUE(srv.start(&error)) << error.toStdString();
    App().LocalPCName = "PC1";
    station::set(station::kStationKind, "");
  }
  void TearDown() override {
    windows::unload("frmLogin");
    db::Database::close();
  }
  QString socketServer() const { return srv.socketFolder() + ":" + QString::number(srv.port()); }
  QString networkServer() const { return "127.0.0.1:" + QString::number(srv.port()); }
  testsupport::PrivateServer srv;
};

// The second program: a Client station on the same server through the
// network, with the station's SQL login.
int secondStation(int) {
  db::Database::close();
  App().LocalPCName = "PC2";
  station::set(station::kStationKind, "Client");
  station::set(station::kSqlLoginName, "counter");
  station::set(station::kSqlLoginPassword, "secret");
  ui::Script s;
  if (!logIn(qEnvironmentVariable("KORVANI_SECOND_SERVER"), "sana", "abc", s)) {
    std::fprintf(stderr, "second station: %s\n", qPrintable(s.texts().join('|')));
    return 1;
  }
  if (App().ServerMode || machinefiles::read("VSS/PP.mmc") != QStringList{"Client"}) return 2;
  if (s.sawText("Do you want to backup database?")) return 3;  // a Client starts no day
  if (RecCount("InvM", {"InvNo = ? AND CID = 12", {qEnvironmentVariableIntValue("KORVANI_FIRST_INVOICE")}}) != 1)
    return 4;
  return 0;
}
const testsupport::RegisterWorker second("SecondStation", secondStation);

}  // namespace

TEST_F(SeveralStations, FromAnEmptyServerToTwoStationsAndThroughAServerRestart) {
  prepareAsTheReadmeSays(srv);
  const int logBefore = int(srv.errorLines().size());
  qputenv("PGUSER", "shop");  // stands in for the server computer's operating-system user

  // the first login, on the server computer through its socket (and port),
  // makes the schema in the empty database and leaves the log clean
  ui::Script s;
  EXPECT_FALSE(logIn(socketServer(), "sana", "abc", s));
  EXPECT_EQ(s.texts(), QStringList({"User name or Password is incorrect. Can not login."}));
  EXPECT_EQ(srv.errorLines().mid(logBefore).join('\n').toStdString(), "");
  EXPECT_TRUE(App().ServerMode);
  EXPECT_GT(RecCount("Info"), 0);
  db::exec({"INSERT INTO USR (UID, Name, PW, Details, Login) VALUES (1, 'sana', ?, 'd', 'n')", {HashPassword("abc")}});
  windows::unload("frmLogin");
  s.clear();
  ASSERT_TRUE(logIn(socketServer(), "sana", "abc", s)) << s.texts().join('|').toStdString();
  EXPECT_EQ(machinefiles::read("VSS/PP.mmc"), QStringList({"Server"}));
  EXPECT_EQ(srv.errorLines().mid(logBefore).join('\n').toStdString(), "");

  // a sale typed and saved on the first station (no salesman asked)
  ClearRights();
  for (Right r : {SectInvoice.SV, SectInvoice.Rpt, SectInvoice.Edt}) SetRight(r, true);
  Opt().setUseSalesman(false);
  db::tryExec({"INSERT INTO Salesman (SMID, Name) VALUES (0, 'General')"});
  db::tryExec({"INSERT INTO SRep (SRID, Name) VALUES (0, 'General')"});
  build::Item("A1").name("Amoxil").stp(100).cost(80).tp(90).opening(60).add();
  build::Customer(12).name("Rehman").type(2).add();
  frmInv w;
  w.resize(1280, 760);
  w.show();
  QApplication::setActiveWindow(&w);
  auto box = [&w](const char* name) { return w.findChild<QLineEdit*>(name); };
  auto typeLine = [&](const char* qty) {
    box("txtCode")->setText("A1");
    press(box("txtCode"), Qt::Key_Return);
    for (auto [name, text] : {std::pair{"txtSTP", "100"}, std::pair{"txtQty", qty}, std::pair{"txtBonus", "0"},
                              std::pair{"txtDisc", "0"}}) {
      box(name)->setText(text);
      press(box(name), Qt::Key_Return);
    }
  };
  auto save = [&] {
    s.clear();
    s.answer(ui::Yes);
    press(box("txtCode"), Qt::Key_F5);
  };
  box("Text1")->setText("12");
  press(box("Text1"), Qt::Key_Return);
  typeLine("2");
  save();
  ASSERT_EQ(RecCount("InvM"), 1) << s.texts().join('|').toStdString();
  const qint64 first = box("Text4")->text().toLongLong();

  // the next invoice's lines are typed, not saved, when the second station
  // logs in on a new day: a Client's login leaves them
  press(box("txtCode"), Qt::Key_F12);
  box("Text1")->setText("12");
  press(box("Text1"), Qt::Key_Return);
  typeLine("3");
  const qint64 unsaved = RecCount("AutoSaveInv");
  ASSERT_GT(unsaved, 0);
  InfoSet(InfoCell::LastCleanupDate, "12/15/2026");
  qputenv("KORVANI_SECOND_SERVER", networkServer().toUtf8());
  qputenv("KORVANI_FIRST_INVOICE", QByteArray::number(first));
  EXPECT_EQ(testsupport::runWorkers("SecondStation", 1), std::vector<int>({0}));
  EXPECT_EQ(RecCount("AutoSaveInv"), unsaved);

  // the server stops: the save says so and keeps the typed lines
  ASSERT_TRUE(srv.stop());
  save();
  EXPECT_EQ(s.texts(), QStringList({QString::fromLatin1(db::kServerUnreachableMessage)}));
  EXPECT_EQ(w.State.LineCount, 1);
  EXPECT_FALSE(w.State.IsSaved);

  // back again: the same program saves them, the connection opened anew
  ASSERT_TRUE(srv.start());
  save();
  EXPECT_TRUE(w.State.IsSaved) << s.texts().join('|').toStdString();
  EXPECT_EQ(RecCount("InvM"), 2);
  EXPECT_EQ(RecCount("Invoice", {"Invno = ?", {box("Text4")->text().toLongLong()}}), 1);
  EXPECT_EQ(RecCount("AutoSaveInv"), 0);
}

// A wrong server name, a refused connection, a missing database, a missing
// login and a wrong password each say which it is, after the Part's words.
TEST_F(SeveralStations, EachConnectionFaultSaysWhichItIs) {
  prepareAsTheReadmeSays(srv);
  QTcpServer probe;  // a port nothing listens on once the probe lets it go
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const QString refused = "127.0.0.1:" + QString::number(probe.serverPort());
  probe.close();
  struct Case {
    QString server, kind, catalog, pgUser, password, says;
  };
  const Case cases[] = {
      {"no-such-host.invalid", "Client", kCatalog, "", "secret", "\"no-such-host.invalid\" is not known on the network"},
      {refused, "Client", kCatalog, "", "secret", "refused the connection on port"},
      {networkServer(), "Client", "NoSuchDb", "", "secret", "has no database \"NoSuchDb\""},
      {socketServer(), "", kCatalog, "nobody", "", "has no login \"nobody\" for this computer's user"},
      {networkServer(), "Client", kCatalog, "", "wrong", "refused the password of the login \"counter\""},
  };
  for (const Case& c : cases) {
    station::set(station::kStationKind, c.kind);
    station::set(station::kSqlLoginName, "counter");
    station::set(station::kSqlLoginPassword, c.password);
    qputenv("PGUSER", c.pgUser.toUtf8());
    frmLogin* w = openLogin();
    ASSERT_TRUE(w);
    App().CatalogName = c.catalog;
    typeServer(w, c.server);
    ui::Script s;
    w->Command1_Click();
    ASSERT_TRUE(s.last()) << c.server.toStdString();
    EXPECT_TRUE(s.last()->text.startsWith("Data Server is not connected.\n\n")) << s.last()->text.toStdString();
    EXPECT_TRUE(s.last()->text.contains(c.says)) << s.last()->text.toStdString();
    EXPECT_FALSE(s.last()->text.contains(c.password.isEmpty() ? "\x01" : c.password.toUtf8().constData()));
    EXPECT_EQ(s.last()->title, "Connection");
    EXPECT_TRUE(windows::find("frmLogin"));
    windows::unload("frmLogin");
  }
  qunsetenv("PGUSER");

  // With the README's pg_hba.conf line, which names the database, a Client
  // asking for another name is refused before the server looks for it.
  QString error;
  ASSERT_TRUE(srv.letNetworkInOnlyTo(kCatalog, &error)) << error.toStdString();
  station::set(station::kStationKind, "Client");
  station::set(station::kSqlLoginPassword, "secret");
  for (const char* catalog : {"KVRTAdTx2", "kvrtadtx"}) {
    frmLogin* w = openLogin();
    ASSERT_TRUE(w);
    App().CatalogName = catalog;
    typeServer(w, networkServer());
    ui::Script s;
    w->Command1_Click();
    ASSERT_TRUE(s.last());
    EXPECT_EQ(s.last()->text,
              "Data Server is not connected.\n\nThe server \"127.0.0.1\" does not let this computer in to the "
              "database \"" + QString(catalog) + "\": that database may be missing there, or not allowed for this "
              "computer. Check the database name the login window shows after \"Database : \"; on the server, "
              "check that the database exists and that pg_hba.conf has a line for it and for this computer's "
              "network (see \"Several stations\" in the README), then reload the server.");
    windows::unload("frmLogin");
  }
}
