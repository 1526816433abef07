/*
 * Tests the number boxes of the accounts windows by driving the real windows against a test
 * database. The fixture sets the clock, the user and the rights, and deletes the windows a test
 * opened. The main test describes each box as a probe: how to prepare the window, how to save, and
 * how to read the stored number back. The probes run one after another in the same open windows,
 * so each preparation has to clear what an earlier one left. Two further tests cover the advance
 * box of an inactive employee and the employee box of the salary window.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "accounts/Payroll.h"
#include "accounts/RegisterAccounts.h"
#include "accounts/frmAdv.h"
#include "accounts/frmBank.h"
#include "accounts/frmCashTr.h"
#include "accounts/frmEmpSal.h"
#include "accounts/frmExp.h"
#include "accounts/frmFAss.h"
#include "accounts/frmSalaryAdj.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/clock.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/HostileNumbers.h"
#include "support/TestDb.h"

using db::Query;
using testsupport::NumberBoxProbe;
using testsupport::StoredNumber;

namespace {

void sql(const QString& text, const QVariantList& args = {}) { db::exec(Query::trusted(text, args)); }


// Looks a control up by objectName and defaults to a line edit, the commonest kind here. The name
// goes into the failure text, which tells which control was not found.
template <class T = QLineEdit>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }

// The text is set before Return is pressed, so the window's handler for the key reads the new
// text.
void enter(QWidget* w, const char* box, const QString& text) {
  child(w, box)->setText(text);
  testsupport::press(child(w, box), Qt::Key_Return);
}

class AmountBoxes : public DbTest {
 protected:
  // The database comes first, since the user row is written to it. The rights are granted before a
  // test opens its windows, so saving and reports are not held back by a missing right.
  void SetUp() override {
    DbTest::SetUp();
    Clock::setFixed(testsupport::kFixedNow);
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    for (Right r : {SectCashTrans.SV, SectFixedAssets.SV, SectOtherAccounts.SV, SectBank.SV, SectBank.Rpt,
                    SectEmployee.SV, SectEmployee.Rpt})
      SetRight(r, true);
    registerAccountsWindows();
  }
  // The windows go before the database is torn down, so none of them outlives it. The list holds
  // QPointers: a window that was already destroyed reads as null, and deleting null does nothing.
  void TearDown() override {
    // each test opens its own windows
    for (QWidget* w : opened_) delete w;
    DbTest::TearDown();
  }
  QWidget* open(const char* name) {
    QWidget* w = windows::open(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    opened_.push_back(w);
    return w;
  }
  std::vector<QPointer<QWidget>> opened_;
  // Writes the two rows an employee needs here: the active person in Emp and his pay of 9000 in
  // BalSheet, with the other amounts at zero. A test wanting an inactive employee changes Act
  // afterwards.
  static void employee(qint64 eid, const QString& name) {
    sql("INSERT INTO Emp (EID, Name, FName, Desg, Gender, Act, PhNo, DOA, BPS) VALUES (?, ?, 'F', 'Clerk', 'Male', 1, "
        "'0300', ?, '11')",
        {eid, name, QDate(2024, 3, 5)});
    sql("INSERT INTO BalSheet (EID, Pay, PrevC, Pother, DAdv, DOP, Dother, DSec) VALUES (?, 9000, 0, 0, 0, 0, 0, 0)",
        {eid});
  }
};

}  // namespace

// Every box of the accounts windows that takes an amount or a quantity reads
// a typed or pasted number one way and holds it to the sale window's limits.
TEST_F(AmountBoxes, AccountsWindowsReadEveryAmountOneWayWithinTheLimits) {
  employee(6, "Ali Raza");
  // Runs after the employee is inserted, because the "salary paid" probe needs a MonthSalary row
  // to save into. With one employee the probe can read Paid without naming him.
  ASSERT_TRUE(payroll::GenerateSalary("Dec-2026", testsupport::kFixedNow.date(), 1));
  sql("INSERT INTO Bank (BSNO, Name, AccNo, Contact) VALUES (1, 'Habib Bank', '0101-55', '021-111')");
  sql("INSERT INTO ExpHead (EHead, HName) VALUES (7, 'Rent')");

  QWidget* cash = open("frmCashTr");
  QWidget* assets = open("frmFAss");
  QWidget* advance = open("frmAdv");
  QWidget* bank = open("frmBank");
  QWidget* expense = open("frmExp");
  QWidget* salary = open("frmSalaryAdj");
  QWidget* structure = open("frmEmpSal");
  ASSERT_TRUE(cash && assets && advance && bank && expense && salary && structure);
  // The deposit probe does not choose its page, so page 1 is selected here. The withdrawal probe
  // moves to page 2 itself and must stay after the deposit probe.
  child<QTabWidget>(bank, "SST")->setCurrentIndex(1);

  // Builds the preparation for the two asset probes. The box under test starts empty and the other
  // one holds "1", so a refusal can come from the probed box alone. The inner closure copies its
  // captures, since it runs long after this call has returned.
  const auto newAsset = [assets](const char* qty, const char* cost) {
    return [=] {
      // With the table emptied, the probe's SELECT needs no WHERE: a row found there is the one
      // just saved.
      sql("DELETE FROM FixAss");
      click(assets, "Command2");
      child(assets, "Text2")->setText("Van");
      child(assets, "Text4")->setText(qty);
      child(assets, "Text5")->setText(cost);
    };
  };
  const std::vector<NumberBoxProbe> probes = {
      {"cash adjustment +", child(cash, "Text1"), true, false,
       [cash] {
         sql("DELETE FROM Cash");
         // Both cash boxes are saved by the same button, so the opposite one is set to 0 and the
         // result depends on the probed box alone.
         child(cash, "Text3")->setText("0");
       },
       [cash] { click(cash, "Command2"); },
       [] { return StoredNumber(Query("SELECT AmtIn FROM Cash WHERE Code = 1")); }},
      {"cash adjustment -", child(cash, "Text3"), true, false,
       [cash] {
         sql("DELETE FROM Cash");
         child(cash, "Text1")->setText("0");
       },
       [cash] { click(cash, "Command2"); },
       [] { return StoredNumber(Query("SELECT AmtOut FROM Cash WHERE Code = 1")); }},
      {"opening capital", child(cash, "Text2"), false, false,
       [cash] {
         // as the window opens on a cash book without a capital
         sql("DELETE FROM Cash");
         // click() does nothing on a disabled button, so the box and its button are enabled by
         // hand before each attempt.
         child(cash, "Text2")->setEnabled(true);
         child<QPushButton>(cash, "Command8")->setEnabled(true);
       },
       [cash] { click(cash, "Command8"); },
       [] { return StoredNumber(Query("SELECT AmtIn FROM Cash WHERE Code = 0")); }},
      {"asset unit cost", child(assets, "Text5"), true, false, newAsset("1", ""),
       [assets] { click(assets, "Command1"); },
       [] { return StoredNumber(Query("SELECT Cost FROM FixAss")); }},
      {"asset quantity", child(assets, "Text4"), true, true, newAsset("", "1"),
       [assets] { click(assets, "Command1"); },
       [] { return StoredNumber(Query("SELECT Qty FROM FixAss")); }},
      {"new advance", child(advance, "Text4"), false, false,
       [advance] {
         sql("DELETE FROM Advance");
         // Command1 and the employee number come before the amount, because loading an employee
         // can empty the amount box, as the inactive employee's test shows.
         click(advance, "Command1");
         enter(advance, "Text1", "6");
       },
       [advance] { click(advance, "Command2"); }, [] { return StoredNumber(Query("SELECT Credit FROM Advance")); }},
      {"bank deposit", child(bank, "Text7"), false, false,
       [bank] {
         sql("DELETE FROM BStat");
         click(bank, "Command8");
         // The details are filled in because the window refuses a deposit without them, which
         // would hide the answer about the amount.
         child(bank, "Text6")->setText("deposit");
       },
       [bank] { click(bank, "Command6"); }, [] { return StoredNumber(Query("SELECT Deposite FROM BStat")); }},
      {"bank withdrawal", child(bank, "Text8"), false, false,
       [bank] {
         sql("DELETE FROM BStat");
         child<QTabWidget>(bank, "SST")->setCurrentIndex(2);
         click(bank, "Command11");
         child(bank, "Text9")->setText("withdrawal");
       },
       [bank] { click(bank, "Command9"); }, [] { return StoredNumber(Query("SELECT Withdrawal FROM BStat")); }},
      {"expense amount", child(expense, "Text5"), false, false,
       [expense] {
         sql("DELETE FROM Exp");
         click(expense, "Command2");
         // Picks the first entry of the combo; the one expense head was inserted before the window
         // opened.
         child<QComboBox>(expense, "Combo3")->setCurrentIndex(0);
         child<QPlainTextEdit>(expense, "Text4")->setPlainText("December rent");
       },
       [expense] { click(expense, "Command1"); }, [] { return StoredNumber(Query("SELECT Amount FROM Exp")); }},
      {"salary paid", child(salary, "Text17"), false, false,
       [salary] {
         // The row is kept and just its Paid value cleared, since saving a salary works on the
         // month's existing row. NULL keeps an amount from the previous attempt from passing as a
         // new one.
         sql("UPDATE MonthSalary SET Paid = NULL");
         enter(salary, "Text2", "6");
       },
       [salary] { click(salary, "Command1"); }, [] { return StoredNumber(Query("SELECT Paid FROM MonthSalary")); }},
      {"monthly salary", child(structure, "Text1"), false, false, [] { sql("UPDATE BalSheet SET Pay = NULL"); },
       [structure] { click(structure, "Command1"); },
       [] { return StoredNumber(Query("SELECT Pay FROM BalSheet WHERE EID = 6")); }},
      {"deduction in advance", child(structure, "Text2"), false, false,
       [structure] {
         sql("UPDATE BalSheet SET DAdv = NULL");
         child(structure, "Text1")->setText("9000");  // the pay the probe before left past the limit
       },
       [structure] { click(structure, "Command1"); },
       [] { return StoredNumber(Query("SELECT DAdv FROM BalSheet WHERE EID = 6")); }},
  };
  // The order of the list matters: the deduction probe follows the monthly salary probe and first
  // puts the pay back to 9000.
  for (const NumberBoxProbe& p : probes) testsupport::CheckHostileNumbers(p);
}

// An employee who is no longer active is given no new advance: his box is
// locked and shows no amount, so Save's "Enter Amount Please" never stands
// beside one.
TEST_F(AmountBoxes, AnInactiveEmployeesAdvanceBoxShowsNoAmount) {
  employee(8, "Nadeem");
  // Set before the window opens, so the employee is already inactive when his number is entered.
  sql("UPDATE Emp SET Act = 0 WHERE EID = 8");
  QWidget* w = open("frmAdv");
  ASSERT_NE(w, nullptr);
  // The amount is typed before the employee is loaded. An empty box further down therefore proves
  // that loading him cleared it, and not that it was empty from the start.
  testsupport::typeKeys(child(w, "Text4"), "500");
  enter(w, "Text1", "8");
  EXPECT_TRUE(child(w, "Text4")->isReadOnly());
  EXPECT_EQ(child(w, "Text4")->text(), "");
  ui::Script s;
  click(w, "Command2");
  // The whole list is compared, so a second message beside the expected one would fail the test
  // too.
  EXPECT_EQ(s.texts(), QStringList{"Enter Amount Please"});
  EXPECT_FALSE(StoredNumber(Query("SELECT Credit FROM Advance WHERE EID = 8")).has_value());
}

// The employee box names an employee by a whole number or by a part of his
// name, never by a number at the start of other text.
TEST_F(AmountBoxes, SalaryEmployeeBoxTakesNoLeadingNumber) {
  employee(3, "Bilal");
  employee(4, "Zahid");
  ASSERT_TRUE(payroll::GenerateSalary("Dec-2026", testsupport::kFixedNow.date(), 1));
  auto* w = qobject_cast<frmSalaryAdj*>(open("frmSalaryAdj"));
  ASSERT_NE(w, nullptr);
  ui::Script s;
  // Employee 3 exists, so a reader that stops at the first letter would load him; 0 means that
  // nobody was loaded.
  enter(w, "Text2", "3abc");
  EXPECT_EQ(w->loadedEmployee(), 0);
  // Blanks around a whole number are accepted.
  enter(w, "Text2", " 3 ");
  EXPECT_EQ(w->loadedEmployee(), 3);
  // "Zah" is no number and is found within "Zahid", employee 4.
  enter(w, "Text2", "Zah");
  EXPECT_EQ(w->loadedEmployee(), 4);
  // the slip of "4x" is nobody's
  child(w, "Text2")->setText("4x");
  click(w, "Command2");
  // Stops the test here if no message was shown, before the pointer is used.
  ASSERT_NE(s.last(), nullptr);
  EXPECT_EQ(s.last()->text, "Employee does not exist with ID=4x");
}
