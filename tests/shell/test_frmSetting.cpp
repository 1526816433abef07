/*
 * Drives the settings window's maintenance tools: the SQL console, item renumbering, the
 * rebuilding of bill totals and balances, and the full data update. The fixture makes the station
 * a server and grants the data menu right, without which the window does not open. Each test puts
 * rows in a state that the tool must visibly change, clicks the button by its object name and
 * reads the tables back. A ui::Script answers the input boxes and records the messages.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/DataTools.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "reports/frmGrid.h"
#include "support/Builders.h"
#include "support/TestDb.h"

namespace {
class Settings : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    App().ServerMode = true;
    SetRight(SectDataMenu.SV, true);
  }
  static void sql(db::Sql text, std::initializer_list<QVariant> args = {}) { db::exec(Query(text, args)); }
  static QWidget* window() { return windows::open("frmSetting"); }
  static void click(QWidget* w, const char* name) { w->findChild<QPushButton*>(name)->click(); }
  static QStringList column(db::Sql select) {
    QStringList out;
    QSqlQuery r = db::exec(Query(select));
    while (r.next()) out << r.value(0).toString();
    return out;
  }
};
}  // namespace

TEST_F(Settings, OpensOnlyOnTheServerStationWithTheDataMenuRight) {
  struct Case { bool server, right, opens; };
  // The two refusals come before the case that opens, so no window left from an earlier case can
  // stand in for a result. The first two each lack one of the two conditions.
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
    App().ServerMode = c.server;
    SetRight(SectDataMenu.SV, c.right);
    EXPECT_EQ(window() != nullptr, c.opens) << c.server << c.right;
  }
}

TEST_F(Settings, ConsoleExecutesAndListsWhatIsTyped) {
  QWidget* w = window();
  ASSERT_NE(w, nullptr);
  auto* text = w->findChild<QPlainTextEdit*>("Text5");
  ui::Script script;
  click(w, "Command2");  // empty: nothing
  EXPECT_TRUE(script.shown().empty());

  text->setPlainText("UPDATE Company SET Name = 'Renamed' WHERE ID = 0");
  click(w, "Command2");
  ASSERT_EQ(script.shown().size(), 1u);
  EXPECT_EQ(script.last()->text, "Completed");
  EXPECT_EQ(script.last()->title, "Executed");
  EXPECT_EQ(ValText(GetValue("Company", "Name", {"ID = ?", {0}})), "Renamed");

  text->setPlainText("UPDATE NoSuchTable SET x = 1");
  click(w, "Command2");
  EXPECT_EQ(script.last()->title, "Error");
  EXPECT_EQ(script.last()->icon(), unsigned(ui::Critical));
  // The comparison ignores case because PostgreSQL folds an unquoted name to lower case in its
  // message, while SQLite repeats it as typed.
  EXPECT_TRUE(script.last()->text.contains("nosuchtable", Qt::CaseInsensitive)) << script.last()->text.toStdString();

  text->setPlainText("SELECT ID, Name FROM Company WHERE ID = 0");
  click(w, "Command5");
  auto* list = qobject_cast<frmGrid*>(windows::find("frmGrid"));
  ASSERT_NE(list, nullptr);
  // Row 1 is the first row of data, and its first cell is the row number, followed by ID 0 and the
  // name changed above.
  EXPECT_EQ(list->grid()->rowTexts(1), QStringList({"1", "0", "Renamed"}));
}

TEST_F(Settings, RenumberingNeedsTheAccessCode) {
  sql("INSERT INTO Company (ID, Name) VALUES (1, 'Zeta'), (2, 'Alpha')");
  // All four items share SNO 9, so a refused renumbering leaves four nines and a real one cannot
  // be missed.
  build::Item("A1").name("Panadol").company(1).sno(9).add();
  build::Item("A2").name("Brufen").company(2).sno(9).add();
  build::Item("A3").name("Amoxil").company(1).sno(9).add();
  build::Item("A4").name("Cac").company(2).sno(9).add();
  QWidget* w = window();
  ui::Script script;
  // The answer is queued before the click, because the input box opens and closes within it. A
  // wrong code ends the action without a further message.
  script.type("serial");
  click(w, "Command6");
  EXPECT_TRUE(script.shown().size() == 1 && script.last()->kind == "input");
  EXPECT_EQ(script.shown()[0].title, "Code");
  EXPECT_EQ(column("SELECT SNO FROM Stock ORDER BY Code"), QStringList({"9", "9", "9", "9"}));

  script.type("586");
  click(w, "Command6");
  EXPECT_EQ(script.last()->text, "Complete");
  // Numbered by name across all companies: Amoxil, Brufen, Cac, Panadol, which are A3, A2, A4 and
  // A1.
  EXPECT_EQ(column("SELECT Code FROM Stock ORDER BY SNO"), QStringList({"A3", "A2", "A4", "A1"}));

  script.type("586");
  click(w, "Command8");
  // company 1 first (Amoxil, Panadol), then company 2 (Brufen, Cac)
  EXPECT_EQ(column("SELECT Code FROM Stock ORDER BY SNO"), QStringList({"A3", "A1", "A2", "A4"}));
  // CmpSNO starts again at 1 in each company, while SNO runs on from 1 to 4. Companies go by ID
  // and not by name, or Alpha, with ID 2, would come first.
  EXPECT_EQ(column("SELECT CmpSNO FROM Stock ORDER BY SNO"), QStringList({"1", "2", "1", "2"}));
}

TEST_F(Settings, BillTotalsKeepAdvanceTaxAndBalancesAreWalked) {
  build::Customer(7).name("Rehman").add();
  build::Customer(8).name("Other").balance(55).add();
  build::Supplier(3).name("Getz").add();
  sql("INSERT INTO InvM (InvNo, CID, AdvTax) VALUES (5, 7, 5.3)");
  sql("INSERT INTO Invoice (Invno, Code, Net) VALUES (5, 'X', 600.25), (5, 'Y', 400.15)");
  // The stored BillTot of 999 disagrees with the invoice lines, so a total that was not recomputed
  // is easy to see. Customer 8 has a credit of 55 and no bill.
  sql("INSERT INTO CustAcc (CID, SNO, Entry, RefNo, BillTot, Credit, Debit, Ret, LOC) VALUES "
      "(7, 1, 1, 5, 999, 0, 200, 0, 1), (8, 1, 2, 0, 0, 55, 0, 0, 0)");
  sql("INSERT INTO SuppAcc (SID, SNO, Entry, RefNo, BillTot, Credit, Debit, Ret, Loc) VALUES "
      "(3, 1, 1, 1, 500, 400, 0, 0, 1)");
  QWidget* w = window();
  ui::Script script;

  click(w, "Command13");  // suppliers only
  EXPECT_EQ(script.last()->text, "Completed");
  // The bill of 500 less the credit of 400 leaves 100.
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = ?", {3}})), 100);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Customer", "Balance", {"CID = ?", {7}})), 0);

  click(w, "Command9");
  EXPECT_EQ(script.last()->text, "Complete");
  // lines 1000.40 and advance tax 5.30 make the grand total 1006
  EXPECT_DOUBLE_EQ(ValNum(GetValue("CustAcc", "BillTot", {"CID = ?", {7}})), 1006);
  // The debit of 200 comes off the new total: 1006 - 200 = 806. The same figure goes to the
  // customer's own row.
  EXPECT_DOUBLE_EQ(ValNum(GetValue("CustAcc", "Balance", {"CID = ?", {7}})), 806);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Customer", "Balance", {"CID = ?", {7}})), 806);

  // Clearing both balances proves that Command10 works them out from CustAcc and does not just
  // keep what Customer held.
  sql("UPDATE Customer SET Balance = 0");
  click(w, "Command10");
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Customer", "Balance", {"CID = ?", {8}})), 55);
  EXPECT_DOUBLE_EQ(ValNum(GetValue("Customer", "Balance", {"CID = ?", {7}})), 806);
}

TEST_F(Settings, DataUpdateAllRestoresLostLinesOnceAndOnlyUnderTheirHeader) {
  build::Item("P1").name("Panadol").opening(50).add();
  build::Batch("P1", "B7").opening(20).add();
  // Invoice 5 has a header but no lines in Invoice; its two lines exist only in InvTempSave, from
  // where the update must bring them back.
  sql("INSERT INTO InvM (InvNo, CID, Total) VALUES (5, 0, 0)");
  sql("INSERT INTO InvTempSave (InvNo, SNO, Code, Name, Batch, Qty, Bon, Net) VALUES "
      "(5, 1, 'P1', 'Panadol', 'B7', 3, 1, 30), (5, 2, 'P1', 'Panadol', 'B7', 2, NULL, 20), "
      "(6, 1, 'P1', 'Panadol', 'B7', 9, 0, 90)");  // invoice 6: its header was closed away
  sql("DELETE FROM Salesman WHERE SMID = 0");
  QWidget* w = window();
  ui::Script script;
  // The second run must find the lines already there: copying them again would give four lines and
  // take the stock down twice.
  for (int run = 0; run < 2; ++run) {
    click(w, "Command12");
    EXPECT_EQ(script.last()->text, "Update completed");
    EXPECT_EQ(script.last()->title, "Update");
    EXPECT_EQ(RecCount("Invoice", {"Invno = ?", {5}}), 2) << run;
    EXPECT_EQ(RecCount("Invoice", {"Invno = ?", {6}}), 0) << run;
    EXPECT_EQ(RecCount("Salesman", {"SMID = ?", {0}}), 1) << run;
    EXPECT_EQ(RecCount("GenericNames", {"GID = ?", {0}}), 1) << run;
    // Only the quantities of invoice 5 are taken off: 50 - 3 - 2 = 45, and 20 - 5 = 15 for the
    // batch. The bonus of 1 does not reduce Qty, the NULL bonus does no harm, and the 9 of invoice
    // 6 is left out.
    EXPECT_DOUBLE_EQ(ValNum(GetValue("Stock", "Qty", {"Code = ?", {"P1"}})), 45) << run;
    EXPECT_DOUBLE_EQ(ValNum(GetValue("BatchExpiry", "Qty", {"Code = ?", {"P1"}})), 15) << run;
    // The Total of 2 matches the number of restored lines, not their Net of 30 + 20.
    EXPECT_DOUBLE_EQ(ValNum(GetValue("InvM", "Total", {"InvNo = ?", {5}})), 2) << run;
  }
}
