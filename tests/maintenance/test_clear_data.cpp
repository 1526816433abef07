/*
 * Tests emptying a database, both through ClearData and through its window, and then the backup
 * and statement console of frmDataSetting. ClearDataTest seeds two users, masters and documents,
 * and overwrites the stored quantities so that expected results follow from the seed alone. A test
 * picks choices or clicks the window, then counts rows and reads figures back. snapshot() turns
 * the state into text, which lets a refused clear be compared before and after. The window tests
 * hold a ui::Script that supplies answers and records messages, so an answer must be queued before
 * the click that needs it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/Users.h"
#include "core/WindowRegistry.h"
#include "maintenance/ClearData.h"
#include "maintenance/frmDataClear.h"
#include "maintenance/frmDataSetting.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TableCounts.h"
#include "support/TestDb.h"

namespace {

using testsupport::nextNumbers;
using testsupport::rows;

// Emptied whatever is chosen.
const char* const kEmptied[] = {
    "CustAcc",   "SuppAcc",   "InvM",       "PurchM",     "InvR",       "PRetM",     "Invoice",   "Purchase",
    "InvoiceR",  "PReturn",   "CashTransaction", "Cash",  "General",    "MonthCrt",  "MonthSalary", "AutoSaveCO",
    "AutoSaveDM", "AutoSaveSO", "COM",      "SuppOM",     "CustomerOrder", "SuppOrder", "TempAcc", "TempCO",
    "TempDM",    "TempInv",   "TempPR",     "TempPurch",  "TempSO",     "TempSupp",  "TempTrIn",  "TempTrOut",
    "InvDM",     "InvoiceDM", "TransIn",    "TransOut"};

class ClearDataTest : public DbTest {
 protected:
  // The order matters: masters come before the item, batch and parties that name them, and those
  // before the documents. The stored figures are overwritten after the posting, because posting
  // sets its own.
  void SetUp() override {
    DbTest::SetUp();
    build::User(1, "boss");
    build::User(2, "clerk");
    // Both users get one rights row and one UserCateg row, so a test that deletes users can tell
    // whose rows were left.
    for (int uid : {1, 2}) {
      db::exec({"INSERT INTO UsrRight (UID, Sect, SV) VALUES (?, 1, 1)", {uid}});
      db::exec({"INSERT INTO UserCateg (UID) VALUES (?)", {uid}});
    }
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    db::exec({"INSERT INTO Company (ID, Name) VALUES (1, 'Getz')"});
    db::exec({"INSERT INTO Regn (RID, Name) VALUES (1, 'North')"});
    db::exec({"INSERT INTO Area (AID, RID, Name) VALUES (1, 1, 'Mall Road')"});
    db::exec({"INSERT INTO Salesman (SMID, Name) VALUES (1, 'Asif')"});
    db::exec({"INSERT INTO SRep (SRID, Name) VALUES (1, 'Bilal')"});
    build::Item("A").company(1).opening(100).add();
    build::Batch("A", "B1").opening(100).add();
    build::Customer(1).area(1, 1).add();
    build::Supplier(1).add();
    // documents of both users, one of each ledger
    build::Document sale(documents::Kind::SaleInvoice);
    sale.line("A", "B1", 2).party(1).doc().ownerUid = 2;
    sale.post();
    db::exec({"UPDATE InvM SET UID = 2"});  // saved by the clerk
    build::Document(documents::Kind::Purchase).line("A", "B1", 5).party(1).post();
    build::Document(documents::Kind::TransferIn).line("A", "B1", 1).post();
    // Posting has filled some of these tables already; the others get one row of defaults. Without
    // it, a check for 0 rows would pass on a table that the clear never touched.
    for (const char* t : kEmptied)
      if (rows(t) == 0) db::exec(db::Query::trusted(QString("INSERT INTO %1 DEFAULT VALUES").arg(t)));
    // These two look like the emptied work tables but are expected to survive, so they need a row
    // that could be lost.
    for (const char* t : {"TempSR", "AutoSaveInv"}) db::exec(db::Query::trusted(QString("INSERT INTO %1 DEFAULT VALUES").arg(t)));
    db::exec({"INSERT INTO SaleTrack (CID, Code, TP) VALUES (1, 'A', 9)"});
    db::exec({"INSERT INTO Bank (BSNO, Name) VALUES (1, 'HBL')"});
    db::exec({"INSERT INTO BStat (Nbr, BSNO, Deposite) VALUES (1, 1, 50)"});
    db::exec({"INSERT INTO Emp (EID, Name) VALUES (1, 'Sajid')"});
    db::exec({"INSERT INTO Advance (SNO, EID, Credit) VALUES (1, 1, 20)"});
    db::exec({"INSERT INTO BalSheet (EID, Pay) VALUES (1, 900)"});
    db::exec({"INSERT INTO EmpPic (EID, Name) VALUES (1, 'Sajid')"});
    db::exec({"INSERT INTO FixAss (SNO, Name, Total) VALUES (1, 'Van', 5000)"});
    db::exec({"INSERT INTO Exp (SNO, Amount) VALUES (1, 75)"});
    // what the recomputations left
    db::exec({"UPDATE Stock SET Qty = 10, Bonus = 2"});
    // The batch figures are chosen apart from the item's 10 and 2, so a result shows which table
    // it came from: quantity and bonus add up to 6 here.
    db::exec({"UPDATE BatchExpiry SET Qty = 5, Bon = 1"});
    db::exec({"UPDATE Customer SET Balance = 300"});
    db::exec({"UPDATE Supplier SET Balance = 200"});
    // a General record lost before the clear
    db::exec({"DELETE FROM Customer WHERE CID = 0"});
    // Together with the customer above, this tells a clear that puts General records back from one
    // that merely leaves them alone.
    db::exec({"DELETE FROM Category WHERE CTID = 0"});
    // Both cells start with something other than "0", so reading "0" afterwards proves that the
    // clear wrote it.
    InfoSet(InfoCell::LoadCodesInSerial, "1");
    InfoSet(InfoCell::DbVersionStamp, "NS4yOA==");
  }
};

// Rows of the tables a clear may change, and the numbers it restarts.
QStringList snapshot() {
  QStringList out;
  for (const char* t : kEmptied) out << QString("%1 %2").arg(t).arg(rows(t));
  for (const char* t : {"Stock", "BatchExpiry", "Customer", "Supplier", "USR", "UsrRight", "SaleTrack", "Bank", "Emp"})
    out << QString("%1 %2").arg(t).arg(rows(t));
  // Reading the last number must not use one up: the refusal test takes two snapshots and still
  // expects 2 as the next number.
  for (const auto& h : testsupport::kNumberedHeaders)
    out << QString("%1# %2").arg(h[0]).arg(testsupport::lastNumber(h[0], h[1]));
  // UNION ALL keeps the item's and the batch's lines even when their figures are equal; a plain
  // UNION would merge them and hide a row.
  QSqlQuery q = db::exec({"SELECT OpQty, Qty, Bonus FROM Stock UNION ALL SELECT OpQty, Qty, Bon FROM BatchExpiry"});
  while (q.next()) out << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
  out << InfoGet(InfoCell::DbVersionStamp);
  return out;
}

// Joins the first four columns of the first row, for example "10/10/2/2". The statement must
// select at least four columns, which is why the batch queries pad with a literal 0. No row gives
// an empty string.
QString stockFigures(const char* sql) {
  QSqlQuery q = db::exec(db::Query::trusted(sql));
  QStringList parts;
  if (q.next())
    for (int i = 0; i < 4; ++i) parts << q.value(i).toString();
  return parts.join('/');
}

}  // namespace

TEST_F(ClearDataTest, NothingTickedEmptiesDocumentsKeepsQuantitiesAndRestartsNumbers) {
  ClearData({});
  for (const char* t : kEmptied) EXPECT_EQ(rows(t), 0) << t;
  // The item's opening figures are taken from its current ones, quantity and bonus apart: Qty 10
  // and Bonus 2 give 10/10/2/2.
  EXPECT_EQ(stockFigures("SELECT OpQty, Qty, OpBonus, Bonus FROM Stock"), "10/10/2/2");
  // A batch has no separate opening bonus in this check, so its bonus is folded into the quantity:
  // 5 + 1 = 6, and Bon drops to 0.
  EXPECT_EQ(stockFigures("SELECT OpQty, Qty, Bon, 0 FROM BatchExpiry"), "6/6/0/0");
  EXPECT_EQ(RecCount("Customer", {"Balance <> 0"}), 0);
  EXPECT_EQ(RecCount("Supplier", {"Balance <> 0"}), 0);
  // Seven header tables, each giving 1 to its next document.
  EXPECT_EQ(nextNumbers(), std::vector<qint64>(7, 1));
  // the General records, with the values of a cleared database
  EXPECT_EQ(RecCount("Customer", {"CID = 0 AND Name = 'General' AND Address = 'ABC' AND Contact = '00' AND Typ = 0"}), 1);
  EXPECT_EQ(RecCount("Regn", {"RID = 0 AND Name = 'General'"}), 1);
  EXPECT_EQ(RecCount("Area", {"AID = 0 AND RID = 0 AND Name = 'General' AND ShortName = 'GEN'"}), 1);
  EXPECT_EQ(RecCount("Company", {"ID = 0 AND Name = 'General' AND SHTName = 'GEN'"}), 1);
  EXPECT_EQ(RecCount("Category", {"CTID = 0 AND CName = 'General'"}), 1);
  EXPECT_EQ(InfoGet(InfoCell::LoadCodesInSerial), "0");
  EXPECT_EQ(InfoGet(InfoCell::DbVersionStamp), "0");
  // kept: masters, registers, users, the sale and return work rows
  for (const char* t : {"TempSR", "AutoSaveInv", "SaleTrack", "Bank", "BStat", "Emp", "Advance", "FixAss", "Exp"})
    EXPECT_EQ(rows(t), 1) << t;
  // Customer 1 and the General record put back; Company likewise holds number 1 and record 0.
  EXPECT_EQ(rows("Customer"), 2);
  EXPECT_EQ(rows("USR"), 2);
  EXPECT_EQ(rows("Company"), 2);
}

TEST_F(ClearDataTest, EachTickedGroupGoesAndTakesWhatHangsOnIt) {
  struct Case {
    const char* name;
    std::function<void(ClearChoices&)> tick;
    // Lists just the tables that matter to the case; others are not checked.
    std::vector<std::pair<const char*, qint64>> left;  // rows left per table
  };
  // A count of 1 in a ticked master table is its record 0, which outlives the clear, while banks,
  // staff, assets and expenses go down to 0. Companies ticked without the items stay at 2, so that
  // choice has no effect alone, and ticking the areas also takes customer 1.
  const std::vector<Case> cases = {
      {"items", [](ClearChoices& c) { c.stockItems = true; }, {{"Stock", 0}, {"BatchExpiry", 0}, {"SaleTrack", 0}, {"Company", 2}}},
      {"items and companies", [](ClearChoices& c) { c.stockItems = c.companies = true; }, {{"Company", 1}}},
      {"companies without items", [](ClearChoices& c) { c.companies = true; }, {{"Company", 2}}},
      {"areas", [](ClearChoices& c) { c.areasAndRegions = true; }, {{"Customer", 1}, {"Regn", 1}, {"Area", 1}}},
      {"customers", [](ClearChoices& c) { c.customers = true; }, {{"Customer", 1}, {"Area", 2}}},
      {"suppliers", [](ClearChoices& c) { c.suppliers = true; }, {{"Supplier", 1}}},
      {"salesmen and representatives", [](ClearChoices& c) { c.salesmen = c.saleReps = true; }, {{"Salesman", 1}, {"SRep", 1}}},
      {"banks", [](ClearChoices& c) { c.banks = true; }, {{"Bank", 0}, {"BStat", 0}}},
      {"staff", [](ClearChoices& c) { c.staff = true; },
       {{"Emp", 0}, {"Advance", 0}, {"EmpPic", 0}, {"BalSheet", 0}}},
      {"assets and expenses", [](ClearChoices& c) { c.fixedAssets = c.expenses = true; }, {{"FixAss", 0}, {"Exp", 0}}},
      {"sale track", [](ClearChoices& c) { c.saleTrack = true; }, {{"SaleTrack", 0}, {"Stock", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs the full seed again, as the one before has emptied it. The framework has
    // already run SetUp once and will run TearDown at the end, so tearing down first keeps the
    // calls paired.
    TearDown();
    SetUp();
    ClearChoices choices;
    c.tick(choices);
    ClearData(choices);
    for (const auto& [table, left] : c.left) EXPECT_EQ(rows(table), left) << table;
    // The documents go whichever group was ticked.
    EXPECT_EQ(rows("InvM"), 0);
  }
  TearDown();
  SetUp();
  ClearChoices zero;
  // With this choice the figures are not carried into the opening ones: 10 and 2 on the item and 5
  // and 1 on the batch all become 0.
  zero.zeroQuantity = true;
  ClearData(zero);
  EXPECT_EQ(stockFigures("SELECT OpQty, Qty, OpBonus, Bonus FROM Stock"), "0/0/0/0");
  EXPECT_EQ(stockFigures("SELECT OpQty, Qty, Bon, 0 FROM BatchExpiry"), "0/0/0/0");
}

TEST_F(ClearDataTest, SystemUsersGoButTheLoggedInOneWithHisRights) {
  // Guards the point of the test: the user to be deleted must be one whom a document refers to.
  ASSERT_EQ(RecCount("InvM", {"UID = 2"}), 1);  // the other user has saved an invoice
  ClearChoices c;
  c.users = true;
  ClearData(c);
  EXPECT_EQ(rows("USR"), 1);
  EXPECT_EQ(RecCount("USR", {"UID = 1"}), 1);
  // Checked by user as well as by count, since one remaining row could otherwise belong to the
  // clerk.
  EXPECT_EQ(RecCount("UsrRight", {"UID = 1"}), 1);
  EXPECT_EQ(rows("UsrRight"), 1);
  EXPECT_EQ(rows("UserCateg"), 1);
}

TEST_F(ClearDataTest, ARefusedStatementLeavesEverythingAsItWas) {
  // Makes the database itself refuse the deletion, so the clear fails part way with some of its
  // work possibly done. SetUp guarantees a SuppAcc row for the refusal to act on.
  testsupport::refuseOn("SuppAcc", "DELETE", "supplier ledger is kept");
  const QStringList before = snapshot();
  ClearChoices c;
  c.stockItems = c.users = c.customers = true;
  try {
    ClearData(c);
    ADD_FAILURE() << "the clear went through";
  } catch (const db::Error& e) {
    // The error has to carry both the step that failed and the database's own text.
    EXPECT_TRUE(e.message().contains("Deleting SuppAcc")) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains("supplier ledger is kept")) << e.message().toStdString();
  }
  EXPECT_EQ(snapshot(), before);
  // Drawn after the snapshots are compared, because drawing may move the numbers. One row per
  // header table was seeded, so the next number is 2 everywhere if the restart was undone too.
  EXPECT_EQ(nextNumbers(), (std::vector<qint64>{2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(ClearDataTest, WindowShowsItsChoicesOnlyToTheAdministratorAndCouplesThem) {
  SetAdminPassword("secret");
  frmDataClear w;
  ui::Script s;
  auto* details = w.findChild<QGroupBox*>("Details");
  auto* password = w.findChild<QLineEdit*>("Text1");
  auto check = [&](const char* name) { return w.findChild<QCheckBox*>(name); };
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  // The window is never shown in this test, so isVisible() would be false for every child;
  // isHidden() tells whether the group itself was hidden.
  EXPECT_TRUE(details->isHidden());

  password->setText("wrong");
  testsupport::press(password, Qt::Key_Return);
  EXPECT_TRUE(details->isHidden());
  EXPECT_EQ(s.last()->text, "Password Invalid");
  EXPECT_EQ(s.last()->title, "PassWord");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
  // QPushButton::click() works on a hidden button as long as it is enabled, so the row count is
  // what shows that nothing ran.
  w.findChild<QPushButton*>("Command1")->click();  // hidden: nothing runs
  EXPECT_EQ(rows("InvM"), 1);

  // Blanks around the password are ignored, so this must unlock the window.
  password->setText(" secret ");
  testsupport::press(password, Qt::Key_Return);
  EXPECT_FALSE(details->isHidden());
  EXPECT_EQ(w.findChild<QRadioButton*>("Option2")->text(), "Make the quantity zeor");
  EXPECT_EQ(check("Check6")->text(), "Delete Sale Represntatives");
  for (const char* greyed : {"Check13", "Check14", "Check15", "Check16", "Check11"})
    EXPECT_FALSE(check(greyed)->isEnabled()) << greyed;

  // the items take the options away, free the companies and lock the sale track
  check("Check1")->click();
  EXPECT_TRUE(w.findChild<QRadioButton*>("Option1")->isHidden());
  EXPECT_TRUE(check("Check11")->isEnabled());
  EXPECT_TRUE(check("Check17")->isChecked());
  EXPECT_FALSE(check("Check17")->isEnabled());
  // Ticks the companies so that unticking the items has something to undo: a choice left ticked
  // but greyed would still be read as chosen.
  check("Check11")->click();
  check("Check1")->click();
  EXPECT_FALSE(w.findChild<QRadioButton*>("Option1")->isHidden());
  EXPECT_FALSE(check("Check11")->isEnabled());
  EXPECT_FALSE(check("Check11")->isChecked());
  EXPECT_FALSE(check("Check17")->isChecked());
  EXPECT_TRUE(check("Check17")->isEnabled());
  // the areas take the customers
  check("Check4")->click();
  EXPECT_TRUE(check("Check2")->isChecked());
  EXPECT_FALSE(check("Check2")->isEnabled());
  check("Check4")->click();
  EXPECT_FALSE(check("Check2")->isChecked());
  EXPECT_TRUE(check("Check2")->isEnabled());
  w.resize(900, 640);
  testsupport::grabToPng(&w, "frmDataClear");

  s.clear();
  // The answer is No, which is also the default button, so the invoice must still be there.
  s.answer(ui::No);
  w.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(s.last()->text, "Are you sure to delete the data?");
  EXPECT_TRUE(s.last()->style & ui::DefaultButton2);
  EXPECT_EQ(rows("InvM"), 1);

  // a refusal: its text under "Data Delete", no completion
  testsupport::refuseOn("SuppAcc", "DELETE", "supplier ledger is kept");
  s.clear();
  s.answer(ui::Yes);
  w.findChild<QPushButton*>("Command1")->click();
  EXPECT_TRUE(s.last()->text.contains("supplier ledger is kept"));
  EXPECT_EQ(s.last()->title, "Data Delete");
  EXPECT_FALSE(s.sawText("Data Delete Demand Completed"));
  EXPECT_EQ(rows("InvM"), 1);

  // PostgreSQL needs the table named when a trigger is dropped, while SQLite takes the trigger's
  // name alone. The refusal has to go before the clear can succeed.
  db::exec(testdb::isPostgres() ? db::Query("DROP TRIGGER refuse_suppacc ON SuppAcc")
                                : db::Query("DROP TRIGGER refuse_suppacc"));
  s.clear();
  s.answer(ui::Yes);
  // Areas were unticked above, so this click ticks them and the customers with them; only the
  // General customer remains in the end.
  check("Check4")->click();
  w.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(s.last()->text, "Data Delete Demand Completed");
  EXPECT_EQ(s.last()->title, "Data Delete");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Information));
  EXPECT_EQ(rows("InvM"), 0);
  EXPECT_EQ(rows("Customer"), 1);
}

class DataSettingTest : public DbTest {
 protected:
  QTemporaryDir dir;
  QStringList opened;
  void SetUp() override {
    DbTest::SetUp();
    App().SqlVersionTag = "PG16";
    // Records the folder instead of opening it on the desktop, and reports success.
    ui::setFileOpener([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  void TearDown() override {
    // The opener captures this fixture, so it must be replaced before the fixture is destroyed.
    // The clock is set back as well, since it is shared with the other tests.
    ui::setFileOpener({});
    Clock::setFixed(testsupport::kFixedNow);
    DbTest::TearDown();
  }
};

TEST_F(DataSettingTest, ChosenFolderTakesBackupsNamedByTheMinute) {
  // The main window has to exist first: the form is opened as a child of it, and its backup menu
  // text is checked further down.
  frmMD md;
  auto* w = qobject_cast<frmDataSetting*>(windows::open("frmDataSetting"));
  ASSERT_TRUE(w);
  auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->isMaximized());
  ui::Script s;
  auto* label = w->findChild<QLabel*>("Label2");
  // no folder chosen yet: backups go to one in the documents folder, made by
  // the first backup
  const QString byDefault = paths::documentsDir() + "Korvani Backups/";
  EXPECT_EQ(label->text(), byDefault);
  EXPECT_FALSE(QFileInfo::exists(byDefault));
  EXPECT_TRUE(w->findChild<QCheckBox*>("Check1")->isChecked());
  // The name is built from hour and minute without leading zeros, so 9:05:30 gives "9_5".
  Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 30)));
  s.answer(ui::Yes);
  w->findChild<QPushButton*>("cmdBackup")->click();
  EXPECT_EQ(s.last()->text, "Data Backup completed successfully.");
  EXPECT_TRUE(QFileInfo(byDefault + "Korvani_Backup_PG16(15_Dec_2026)9_5.bak").size() > 0);
  EXPECT_EQ(opened, QStringList({byDefault}));
  opened.clear();
  // Backing up to the default folder must not store it as the chosen one.
  EXPECT_TRUE(InfoIsEmpty(InfoCell::BackupFolder));

  s.clear();
  // A cancelled chooser leaves the setting empty; the path typed next is stored with a slash
  // added.
  s.cancel();
  w->findChild<QPushButton*>("Command8")->click();
  EXPECT_EQ(s.last()->text, byDefault);  // where the chooser starts
  EXPECT_TRUE(InfoIsEmpty(InfoCell::BackupFolder));
  s.type(dir.path());
  w->findChild<QPushButton*>("Command8")->click();
  const QString folder = dir.path() + "/";
  EXPECT_EQ(InfoGet(InfoCell::BackupFolder), folder);
  EXPECT_EQ(label->text(), folder);
  EXPECT_EQ(md.commandAction("mnuCopyData")->text(), "Backup Data to: " + folder);

  s.clear();
  s.answer(ui::No);
  w->findChild<QPushButton*>("cmdBackup")->click();
  EXPECT_EQ(s.last()->text, "Do you want to backup database?");
  EXPECT_EQ(s.last()->title, "Backup");
  EXPECT_FALSE(s.last()->style & ui::DefaultButton2);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());

  // Both backups fall in the same minute, so the second gets "_2" instead of overwriting the
  // first. Check1 is ticked for the first pass only, which leaves one entry in opened.
  for (int n = 0; n < 2; ++n) {
    s.answer(ui::Yes);
    w->findChild<QPushButton*>("cmdBackup")->click();
    EXPECT_EQ(s.last()->text, "Data Backup completed successfully.");
    EXPECT_EQ(s.last()->title, "Backup");
    Clock::advance(20);  // still 9:05
    w->findChild<QCheckBox*>("Check1")->click();  // the second leaves the folder closed
  }
  EXPECT_TRUE(QFileInfo(folder + "Korvani_Backup_PG16(15_Dec_2026)9_5.bak").size() > 0);
  EXPECT_TRUE(QFileInfo(folder + "Korvani_Backup_PG16(15_Dec_2026)9_5_2.bak").size() > 0);
  EXPECT_EQ(opened, QStringList({folder}));

  // the folder deleted since it was chosen
  ASSERT_TRUE(QDir(folder).removeRecursively());
  s.clear();
  // No answer is queued: the missing folder is reported before the question, so exactly one
  // message appears and nothing is opened.
  w->findChild<QPushButton*>("cmdBackup")->click();
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->text, "Distination Folder does not exist.");
  EXPECT_EQ(opened.size(), 1);
  testsupport::grabToPng(w, "frmDataSetting");
}

TEST_F(DataSettingTest, ConsoleRunsStatementsForTheAdministratorOnly) {
  SetAdminPassword("secret");
  build::Item("A").add();
  frmDataSetting w;
  ui::Script s;
  auto* text = w.findChild<QPlainTextEdit*>("Text2");
  auto* run = w.findChild<QPushButton*>("Command4");
  auto location = [] { return ValText(GetValue("Stock", "Location", {"Code = 'A'"})); };

  // Text made only of blanks and line breaks ends the click before the password is asked for.
  text->setPlainText("  \n ");
  run->click();
  EXPECT_TRUE(s.shown().empty());

  const QString update = "update Stock set Location='X' where Code='A'";
  text->setPlainText(update);
  // The input box and the refusal make two entries, and the item keeps its default location, so
  // the statement did not run.
  s.type("wrong");
  run->click();
  ASSERT_EQ(s.shown().size(), 2u);
  EXPECT_EQ(s.shown()[0].kind, "input");
  EXPECT_EQ(s.shown()[0].text, "Enter Administrator Password");
  EXPECT_EQ(s.last()->text, "Password Invalid");
  EXPECT_EQ(location(), "Not Specified");

  s.clear();
  s.type(" secret ");
  run->click();
  EXPECT_EQ(location(), "X");
  EXPECT_EQ(s.last()->text, "Updated");
  EXPECT_EQ(s.last()->title, "Korvani");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Information));

  // asked once per window; a bad statement shows the database's text
  s.clear();
  // No password is queued: the single message shown is the database's error, and the statement
  // stays in the box to be corrected.
  text->setPlainText("update Stock set NoSuchColumn = 1");
  run->click();
  ASSERT_EQ(s.shown().size(), 1u);
  EXPECT_EQ(s.last()->kind, "msgbox");
  EXPECT_TRUE(s.last()->text.contains("NoSuchColumn", Qt::CaseInsensitive)) << s.last()->text.toStdString();
  EXPECT_EQ(s.last()->style, ui::OkOnly);
  EXPECT_EQ(text->toPlainText(), "update Stock set NoSuchColumn = 1");
}
