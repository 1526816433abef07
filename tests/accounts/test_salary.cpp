/*
 * Tests the payroll from the rounding of one month's pay up to the windows that generate, adjust,
 * define and report salaries. Small helpers seed Emp, BalSheet and Advance; generate() then turns
 * structure rows into month rows, recovers advances through the ledger and carries a month's
 * balance into the next as PrevT. An employee therefore needs a structure row before a month is
 * generated. Results are compared as stored rows, and the window tests also check labels, messages
 * and report text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

#include "accounts/MonthKey.h"
#include "accounts/Payroll.h"
#include "accounts/RegisterAccounts.h"
#include "accounts/frmEmpSal.h"
#include "accounts/frmGenerate.h"
#include "accounts/frmSalaryAdj.h"
#include "accounts/frmSalaryRep.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/clock.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

using testsupport::press;

namespace {

void sql(const QString& text, const QVariantList& args = {}) { db::exec(Query::trusted(text, args)); }

// Gives the columns of the first row, or an empty list when nothing is found, so comparing it with
// expected values also fails on a missing row.
QVariantList row(const QString& text, const QVariantList& args = {}) {
  QSqlQuery q = db::exec(Query::trusted(text, args));
  QVariantList out;
  if (q.next())
    for (int c = 0; c < q.record().count(); ++c) out << q.value(c);
  return out;
}

// The rows of a query, each as "a|b|c" with numbers in their shortest form.
QStringList rows(const QString& text, const QVariantList& args = {}) {
  QSqlQuery q = db::exec(Query::trusted(text, args));
  QStringList out;
  while (q.next()) {
    QStringList cells;
    for (int c = 0; c < q.record().count(); ++c) {
      const QVariant v = q.value(c);
      bool isNumber = false;
      // Values are compared through their text, so a number reads the same whether the driver
      // delivers it as an integer, a real or a string: 9000.0 becomes "9000". A month key such as
      // Dec-2026 does not convert and stays as it is.
      const double d = v.toString().toDouble(&isNumber);
      cells << (v.isNull() ? QStringLiteral("null") : isNumber ? QString::number(d, 'g', 15) : v.toString());
    }
    out << cells.join('|');
  }
  return out;
}

// The fixed values turn up again in the windows and reports: the BPS of 11 in Text19 of the
// payment window, and the DOA as 05/03/2024 on the slips.
void employee(qint64 eid, const QString& name, bool active = true, const QString& desg = "Clerk") {
  sql("INSERT INTO Emp (EID, Name, FName, Desg, Gender, Act, PhNo, DOA, BPS, Address, NIC) VALUES (?, ?, 'Father', ?, "
      "'Male', ?, '0300', ?, '11', 'Street 4', '35202')",
      {eid, name, desg, active ? 1 : 0, QDate(2024, 3, 5)});
}

// Adds a row and replaces none, so two calls for one employee leave two structure rows. In a
// generated month prevC and pother are added to the pay, dadv, dop and dother are taken off, and
// dsec is carried along without changing the total.
void structure(qint64 eid, double pay, double prevC = 0, double pother = 0, double dadv = 0, double dop = 0,
               double dother = 0, double dsec = 0) {
  sql("INSERT INTO BalSheet (EID, Pay, PrevC, Pother, DAdv, DOP, Dother, DSec) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {eid, pay, prevC, pother, dadv, dop, dother, dsec});
}

// The advance gets the employee's next serial; without earlier rows COALESCE gives 0 + 1 = 1. Bal
// is written as 0 and put right by ReCalcAdvance, so the generation finds the amount outstanding.
void lend(qint64 eid, double amount) {
  sql("INSERT INTO Advance (SNO, EID, Name, Mont, Credit, Debit, Bal) VALUES ((SELECT COALESCE(MAX(SNO), 0) + 1 FROM "
      "Advance WHERE EID = ?), ?, 'x', 'Nov-2026', ?, 0, 0)",
      {eid, eid, amount});
  ReCalcAdvance(eid);
}

// The date and user are the same whichever month is generated. They come back as Dat on the month
// row, and as Dat and UID on the recovery row in the ledger.
bool generate(const QString& month) { return payroll::GenerateSalary(month, QDate(2026, 12, 16), 4); }

report::Preview* shownPreview() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) return p;
  return nullptr;
}

// Reads the open report and removes it. The text and the picture are taken first, as the document
// is reached through the preview. The widget is deleted at once, because a closed one could still
// be among the application's widgets and be found by the next shownPreview(). Without a preview
// the result is empty, so a caller's search for expected text fails.
QString previewText(const QString& shot = QString()) {
  report::Preview* p = shownPreview();
  if (!p) return QString();
  if (!shot.isEmpty()) testsupport::savePng(report::renderPage(p->document(), 0, 96), shot);
  const QString text = report::pageTexts(p->document()).join('\n');
  p->close();
  delete p;
  return text;
}

class Salary : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Pinned because the proposed month depends on the date: with no month stored yet, the
    // generation window must offer Dec-2026.
    Clock::setFixed(testsupport::kFixedNow);
    for (Right r : {SectEmployee.SV, SectEmployee.Rpt, SectOtherAccounts.SV, SectOtherAccounts.Rpt}) SetRight(r, true);
    App().CurUID = 4;
  }
};

}  // namespace

// The pay is gpay / 30 x days, whatever the month's length: 9000 / 30 x 31 = 9300, and 1000 / 30 x
// 7 = 233.33 gives 233. Halves go to the even neighbour: for 15, one day is 0.5 and gives 0, three
// days are 1.5 and give 2, five days are 2.5 and give 2 again.
TEST(SalaryPay, RecalcMonthPayRoundsHalvesToEven) {
  struct Case {
    double gpay, days, total;
  };
  const Case cases[] = {{9000, 20, 6000}, {9000, 31, 9300}, {9000, 30, 9000}, {1000, 7, 233},
                        {15, 1, 0},       {15, 3, 2},       {15, 5, 2},       {0, 30, 0}};
  for (const Case& c : cases) {
    payroll::MonthPay m;
    m.gpay = c.gpay;
    m.days = c.days;
    const payroll::MonthPay out = payroll::RecalcMonthPay(m);
    EXPECT_EQ(out.pay, c.total) << c.gpay << " x " << c.days;
    EXPECT_EQ(out.total, c.total);
  }
  // Credits add, deductions subtract, the security deposit is only recorded.
  payroll::MonthPay m;
  // The month's total is 9000 + 500 + 100 - 300 - 50 - 25 = 9225. Adding the previous 1000 gives
  // the grand total 10225, and taking off the 4000 paid leaves 6225.
  m.gpay = 9000;
  m.days = 30;
  m.prevC = 500;
  m.pother = 100;
  m.dadv = 300;
  m.dop = 50;
  m.dother = 25;
  m.prevT = 1000;
  m.paid = 4000;
  payroll::MonthPay out = payroll::RecalcMonthPay(m);
  EXPECT_EQ(out.total, 9225);
  EXPECT_EQ(out.grand, 10225);
  EXPECT_EQ(out.bal, 6225);
  m.dsec = 500;
  out = payroll::RecalcMonthPay(m);
  EXPECT_EQ(out.total, 9225);
  EXPECT_EQ(out.bal, 6225);
}

TEST_F(Salary, FirstGenerationAndRegenerationKeepDaysAndPaid) {
  employee(1, "Asif");
  employee(2, "Bilal");
  employee(3, "Sleeping", false);
  employee(4, "Twice");
  structure(1, 9000, 500, 100, 0, 50, 25, 700);
  structure(2, 12000);
  structure(3, 5000);
  structure(4, 1000);
  structure(4, 2000);  // two structure rows: no month row
  // With no month stored, the proposal is the month of the given date.
  EXPECT_EQ(payroll::ProposedMonth(QDate(2026, 12, 16)), "Dec-2026");

  // Not a month key: nothing written.
  for (const char* bad : {"Foo", "", "Dec 2026", "Decx-2026"}) EXPECT_FALSE(generate(bad)) << bad;
  EXPECT_EQ(RecCount("MonthCrt"), 0);

  // The key is accepted in lower case and stored as Dec-2026.
  ASSERT_TRUE(generate("dec-2026"));
  EXPECT_EQ(rows("SELECT SNO, Mont, Yr, MonthNo, Clos FROM MonthCrt"), QStringList{"1|Dec-2026|2026|12|0"});
  // Employee 1 totals 9000 + 500 + 100 - 50 - 25 = 9525, with the 700 of DSec left out. The
  // inactive employee 3 has no row either, although his structure is there.
  EXPECT_EQ(rows("SELECT EID, SNO, Mont, MonthNo, GPay, Dys, Pay, PrevC, Pother, DAdv, DOP, Dother, DSec, Total, "
                 "PrevT, Paid, Bal, Clos, MCNo FROM MonthSalary ORDER BY EID"),
            (QStringList{"1|1|Dec-2026|12|9000|30|9000|500|100|0|50|25|700|9525|0|0|9525|0|1",
                         "2|1|Dec-2026|12|12000|30|12000|0|0|0|0|0|0|12000|0|0|12000|0|1"}));
  EXPECT_EQ(row("SELECT Dat FROM MonthSalary WHERE EID = 1").value(0).toDate(), QDate(2026, 12, 16));

  // Paid 1000 for 20 days; the next month chains the balance.
  sql("UPDATE MonthSalary SET Dys = 20, Pay = 6000, Total = 6525, Paid = 1000, Bal = 5525 WHERE EID = 1");
  ASSERT_TRUE(generate("Jan-2027"));
  // January brings December's 5525 forward as PrevT: 5525 + 9525 = 15050. It starts again with 30
  // days and nothing paid.
  EXPECT_EQ(rows("SELECT SNO, MCNo, PrevT, Total, Bal FROM MonthSalary WHERE EID = 1 ORDER BY SNO"),
            (QStringList{"1|1|0|6525|5525", "2|2|5525|9525|15050"}));
  // Regenerating December puts the full pay back but keeps days and paid;
  // January's brought-forward balance follows at once.
  ASSERT_TRUE(generate("Dec-2026"));
  EXPECT_EQ(RecCount("MonthCrt"), 2);
  // December shows 20 days beside the full pay of 9000, and its balance is 9525 - 1000 = 8525.
  // January then stands at 8525 + 9525 = 18050.
  EXPECT_EQ(rows("SELECT SNO, Dys, Pay, Total, Paid, PrevT, Bal FROM MonthSalary WHERE EID = 1 ORDER BY SNO"),
            (QStringList{"1|20|9000|9525|1000|0|8525", "2|30|9000|9525|0|8525|18050"}));

  // Closing December still proposes January, which is open; closing that
  // proposes February.
  payroll::CloseMonth("Dec-2026");
  EXPECT_EQ(payroll::ProposedMonth(QDate(2026, 12, 16)), "Jan-2027");
  EXPECT_EQ(payroll::FirstOpenMonth().key, "Jan-2027");
  payroll::CloseMonth("Jan-2027");
  EXPECT_EQ(payroll::ProposedMonth(QDate(2026, 12, 16)), "Feb-2027");
  // A serial of 0 tells that no month is open.
  EXPECT_EQ(payroll::FirstOpenMonth().sno, 0);
}

// Stored months decide the proposal before the date does: the date passed lies in 2026, yet a
// closed Dec-2015 leads to Jan-2016, and the same month reopened is proposed itself.
TEST_F(Salary, ClosedDecemberProposesJanuaryOfTheNextYear) {
  sql("INSERT INTO MonthCrt (SNO, Mont, Yr, MonthNo, Clos) VALUES (1, 'Nov-2015', 2015, 11, 1), "
      "(2, 'Dec-2015', 2015, 12, 1)");
  EXPECT_EQ(payroll::ProposedMonth(QDate(2026, 12, 16)), "Jan-2016");
  sql("UPDATE MonthCrt SET Clos = 0 WHERE SNO = 2");
  EXPECT_EQ(payroll::ProposedMonth(QDate(2026, 12, 16)), "Dec-2015");
}

// A month recovers the smaller of the structure's DAdv and the outstanding advance. The structure
// is then lowered when less than its deduction is left: employee 1 owes 500, pays 300, and his
// DAdv falls from 300 to the remaining 200. Employee 2 owes 200, so 200 is recovered and his DAdv
// becomes 0.
TEST_F(Salary, AdvanceRecoveryFollowsTheLedger) {
  employee(1, "Five hundred");
  employee(2, "Two hundred");
  employee(3, "Regenerated");
  structure(1, 10000, 0, 0, 300);
  structure(2, 10000, 0, 0, 300);
  structure(3, 10000, 0, 0, 300);
  lend(1, 500);
  lend(2, 200);
  lend(3, 500);

  ASSERT_TRUE(generate("Dec-2026"));
  const auto ledger = [](int eid) {
    return rows("SELECT SNO, Mont, Credit, Debit, Bal FROM Advance WHERE EID = ? ORDER BY SNO", {eid});
  };
  const auto month = [](int eid, const char* key) {
    return row("SELECT DAdv, Total FROM MonthSalary WHERE EID = ? AND Mont = ?", {eid, key});
  };
  const auto structureDAdv = [](int eid) { return row("SELECT DAdv FROM BalSheet WHERE EID = ?", {eid}).value(0); };
  EXPECT_EQ(ledger(1), (QStringList{"1|Nov-2026|500|0|500", "2|Dec-2026|0|300|200"}));
  EXPECT_EQ(month(1, "Dec-2026"), (QVariantList{300, 9700}));
  EXPECT_EQ(structureDAdv(1), 200);
  // Less outstanding than the deduction: both the ledger and the month
  // recover what was outstanding.
  EXPECT_EQ(ledger(2), (QStringList{"1|Nov-2026|200|0|200", "2|Dec-2026|0|200|0"}));
  EXPECT_EQ(month(2, "Dec-2026"), (QVariantList{200, 9800}));
  EXPECT_EQ(structureDAdv(2), 0);
  EXPECT_EQ(row("SELECT UID, Dat FROM Advance WHERE EID = 2 AND SNO = 2"),
            (QVariantList{4, row("SELECT Dat FROM MonthSalary WHERE EID = 2").value(0)}));

  // Regenerating the month sets its one recovery row again: the
  // outstanding balance already nets that month's 300.
  ASSERT_TRUE(generate("Dec-2026"));
  // After the first run both the outstanding balance and DAdv were 200, so the second run recovers
  // 200. It rewrites row 2 in place of its 300, which leaves 500 - 200 = 300 owed and no third
  // row.
  EXPECT_EQ(ledger(3), (QStringList{"1|Nov-2026|500|0|500", "2|Dec-2026|0|200|300"}));
  EXPECT_EQ(month(3, "Dec-2026"), (QVariantList{200, 9800}));
  // The repaid advance of employee 2: no recovery of nothing is written, and
  // the month keeps the recovery its ledger holds.
  EXPECT_EQ(ledger(2).size(), 2);
  EXPECT_EQ(month(2, "Dec-2026"), (QVariantList{200, 9800}));

  EXPECT_EQ(ledger(1).size(), 2);
  EXPECT_EQ(structureDAdv(3), 200);

  // Employee 2 has repaid: a deduction set again recovers nothing, and no
  // ledger row of nothing is written.
  sql("UPDATE BalSheet SET DAdv = 300 WHERE EID = 2");
  ASSERT_TRUE(generate("Jan-2027"));
  EXPECT_EQ(ledger(2).size(), 2);
  EXPECT_EQ(month(2, "Jan-2027"), (QVariantList{0, 10000}));
  EXPECT_EQ(structureDAdv(2), 0);
}

// The 500 is repaid as 300 in December and 200 in January. The second amount comes from the
// structure, whose DAdv December lowered to the 200 still owed; January then sets it to 0.
TEST_F(Salary, SecondMonthRecoversTheRestOfTheAdvance) {
  employee(1, "Five hundred");
  structure(1, 10000, 0, 0, 300);
  lend(1, 500);
  ASSERT_TRUE(generate("Dec-2026"));
  ASSERT_TRUE(generate("Jan-2027"));
  EXPECT_EQ(rows("SELECT Mont, Debit, Bal FROM Advance WHERE EID = 1 ORDER BY SNO"),
            (QStringList{"Nov-2026|0|500", "Dec-2026|300|200", "Jan-2027|200|0"}));
  EXPECT_EQ(row("SELECT DAdv, Total FROM MonthSalary WHERE Mont = 'Jan-2027'"), (QVariantList{200, 9800}));
  EXPECT_EQ(row("SELECT DAdv FROM BalSheet"), QVariantList{0});
  // A month regenerated after the deduction fell to 0 keeps deducting what
  // its ledger row recovered.
  ASSERT_TRUE(generate("Dec-2026"));
  EXPECT_EQ(row("SELECT DAdv, Total FROM MonthSalary WHERE Mont = 'Dec-2026'"), (QVariantList{300, 9700}));
  EXPECT_EQ(RecCount("Advance"), 3);
  // An advance of 1,000 keeps the deduction at 300 while more is owed.
  employee(2, "Thousand");
  structure(2, 10000, 0, 0, 300);
  lend(2, 1000);
  ASSERT_TRUE(generate("Feb-2027"));
  EXPECT_EQ(row("SELECT DAdv FROM BalSheet WHERE EID = 2"), QVariantList{300});
}

// With the ledger table renamed away the generation throws. Both tables must then be empty, so the
// month record and the salary rows stand or fall with the recovery of advances.
TEST_F(Salary, FailedGenerationWritesNothing) {
  employee(1, "Asif");
  structure(1, 9000);
  sql("ALTER TABLE Advance RENAME TO AdvanceAway");
  EXPECT_THROW(generate("Dec-2026"), db::Error);
  // The failed generation does not undo the rename, so the table gets its name back here.
  sql("ALTER TABLE AdvanceAway RENAME TO Advance");
  EXPECT_EQ(RecCount("MonthCrt"), 0);
  EXPECT_EQ(RecCount("MonthSalary"), 0);
}

TEST_F(Salary, PaymentSaveWritesTheRowWholeAndRebalancesLaterMonths) {
  employee(1, "Asif");
  structure(1, 9000, 0, 0, 0, 0, 0, 500);
  ASSERT_TRUE(generate("Dec-2026"));
  ASSERT_TRUE(generate("Jan-2027"));
  payroll::MonthEntry e;
  e.pay = 6000;
  e.days = 20;
  e.prevC = 100;
  e.pother = 50.5;  // a fraction rounds half to even
  e.dadv = 0;
  e.dop = 10;
  e.dother = 40;
  e.dsec = 500;
  e.paid = 2000;
  // False means that no row fits: employee 2 has none in December, and Mar-2027 was not generated.
  EXPECT_FALSE(payroll::SaveMonthPay(2, "Dec-2026", e));
  EXPECT_FALSE(payroll::SaveMonthPay(1, "Mar-2027", e));
  ASSERT_TRUE(payroll::SaveMonthPay(1, "Dec-2026", e));
  // The 50.5 is stored as 50, so the total is 6000 + 100 + 50 - 10 - 40 = 6100 and the balance
  // 6100 - 2000 = 4100. January takes that over as PrevT and moves to 4100 + 9000 = 13100 in the
  // same save.
  EXPECT_EQ(rows("SELECT Dys, Pay, PrevC, Pother, DAdv, DOP, Dother, DSec, Total, Paid, PrevT, Bal FROM MonthSalary "
                 "ORDER BY SNO"),
            (QStringList{"20|6000|100|50|0|10|40|500|6100|2000|0|4100", "30|9000|0|0|0|0|0|500|9000|0|4100|13100"}));
}

TEST_F(Salary, StructureSavedAndReportsQueried) {
  employee(1, "Asif", true, "Driver");
  employee(2, "Bilal");
  employee(3, "Zahid", true, "Driver");
  EXPECT_FALSE(RecExists("BalSheet", "EID", Query("EID = 1")));
  payroll::SaveSalaryStructure(1, {10000, 500, 0, 1000, 0, 200, 300});
  // Saving again must rewrite the row and not add one, since an employee with two structure rows
  // gets no month row.
  payroll::SaveSalaryStructure(1, {10000, 500, 0, 1000, 0, 200, 300});
  EXPECT_EQ(rows("SELECT EID, Pay, PrevC, Pother, DAdv, DOP, Dother, DSec FROM BalSheet"),
            QStringList{"1|10000|500|0|1000|0|200|300"});
  structure(2, 5000);
  structure(3, 7000);
  lend(1, 5000);
  // Employee 3 joins a month later: his month serials are his own, the
  // report ranges over the months' serials.
  sql("UPDATE Emp SET Act = 0 WHERE EID = 3");
  ASSERT_TRUE(generate("Dec-2026"));
  sql("UPDATE Emp SET Act = 1 WHERE EID = 3");
  ASSERT_TRUE(generate("Jan-2027"));
  ASSERT_TRUE(generate("Feb-2027"));
  // Reads by position: column 0 is the employee's id and column 15 the month key, so a change to
  // the query's column order shows up here.
  const auto ids = [](const payroll::SalaryRepChoice& c) {
    QSqlQuery q = db::exec(payroll::SalaryRepQuery(c));
    QStringList out;
    while (q.next()) out << q.value(0).toString() + ":" + q.value(15).toString();
    return out;
  };
  payroll::SalaryRepChoice c;
  c.period = true;
  // These are serials of the months, not of the employee's own rows. Serial 2 is January, where
  // employee 3 is found although that is the first month row he has.
  c.fromSno = c.toSno = 2;
  EXPECT_EQ(ids(c), (QStringList{"1:Jan-2027", "2:Jan-2027", "3:Jan-2027"}));
  c.designation = "Driver";
  EXPECT_EQ(ids(c), (QStringList{"1:Jan-2027", "3:Jan-2027"}));
  c.designation.clear();
  c.fromSno = 1;
  c.toSno = 3;
  c.eid = 3;
  EXPECT_EQ(ids(c), (QStringList{"3:Jan-2027", "3:Feb-2027"}));
  // A range whose start lies after its end matches nothing; the two ends are not swapped.
  c.fromSno = 3;
  c.toSno = 1;
  EXPECT_EQ(ids(c), QStringList{});
  // The query is nested as text, so its arguments have to be passed on separately. Employee 1 gets
  // 10000 + 500 - 1000 - 200 = 9300, with the 300 of DSec left out; employee 3 was inactive in
  // December and is absent.
  EXPECT_EQ(rows("SELECT EID, Total FROM (" + payroll::SalarySheetQuery("Dec-2026").text() + ") s",
                 payroll::SalarySheetQuery("Dec-2026").args()),
            (QStringList{"1|9300", "2|5000"}));
}

// ---- the windows, as a user drives them ----

namespace {

// Registers the windows on every call, so a test does not rely on another having run first. The
// cast gives null when the window is of a different class.
template <class W>
W* open(const char* name) {
  registerAccountsWindows();
  return qobject_cast<W*>(windows::open(QString::fromLatin1(name)));
}

// Reports a missing control by name and still returns the null pointer. ASSERT cannot be used
// here, as it needs a function that returns void.
template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

void click(QWidget* w, const char* button) { child<QAbstractButton>(w, button)->click(); }
// Tries a line edit first and then a label, so callers need not know which of the two shows a
// value.
QString text(QWidget* w, const char* name) {
  if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name))) return e->text();
  return child<QLabel>(w, name)->text();
}
// Changes the text without any focus event. That is enough for boxes that recompute as they are
// typed in, such as Text17; those that recompute on leaving need enter().
void type(QWidget* w, const char* box, const QString& t) { child<QLineEdit>(w, box)->setText(t); }
// Typing into a box and leaving it.
void enter(QWidget* w, const char* box, const QString& t) {
  auto* e = child<QLineEdit>(w, box);
  e->setText(t);
  // The event is sent by hand, so the box reacts as if it were left without the window having to
  // hold the keyboard focus.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(e, &out);
}

// Makes a photograph in memory. Its size is what the slip test knows it by when it looks at the
// printed picture.
QByteArray pngBytes(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(200, 120, 40));
  QByteArray out;
  QBuffer b(&out);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "PNG");
  return out;
}

}  // namespace

TEST_F(Salary, GenerationWindowGeneratesClosesAndPrints) {
  employee(1, "Asif");
  employee(2, "Bilal");
  structure(1, 9000, 0, 0, 0, 0, 0, 700);
  structure(2, 12000);
  auto* w = open<frmGenerate>("frmGenerate");
  ASSERT_NE(w, nullptr);
  auto* box = child<QComboBox>(w, "Combo1");
  EXPECT_EQ(box->currentText(), "Dec-2026");
  ui::Script s;
  box->setEditText("Foo");
  click(w, "Command1");
  EXPECT_EQ(s.last()->text, "Enter the month as Oct-2015 please");
  EXPECT_EQ(s.last()->title, "Salary");
  EXPECT_EQ(RecCount("MonthCrt"), 0);

  box->setEditText("Nov-2026");
  click(w, "Command1");
  box->setEditText("Dec-2026");
  click(w, "Command1");
  EXPECT_EQ(s.last()->text, "Salary Update Completed");
  EXPECT_EQ(s.last()->title, "Salary");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Information));
  auto* msm = child<FlexGrid>(w, "MSM");
  ASSERT_EQ(msm->rows(), 3);
  // Leaves out the first column; the others are the month's serial, its month number, its key and
  // its closed flag.
  EXPECT_EQ(msm->rowTexts(1).mid(1), (QStringList{"2", "12", "Dec-2026", "0"}));  // newest first
  EXPECT_EQ(msm->colWidth(3), 1800);

  // No: nothing closes. Yes: the month closes and January is proposed.
  s.answer(ui::No);
  click(w, "Command4");
  EXPECT_EQ(s.last()->text, "Are you sure to close thismonth?");
  EXPECT_EQ(s.last()->title, "Close Month");
  EXPECT_EQ(row("SELECT Clos FROM MonthCrt WHERE SNO = 2"), QVariantList{0});
  s.answer(ui::Yes);
  click(w, "Command4");
  EXPECT_EQ(row("SELECT Clos FROM MonthCrt WHERE SNO = 2"), QVariantList{1});
  EXPECT_EQ(box->currentText(), "Jan-2027");
  EXPECT_EQ(msm->textMatrix(1, 4), "1");
  testsupport::grabToPng(w, "frmGenerate");

  // The sheet of the grid's current month, the security deposit recorded.
  msm->setCell(1, 1);
  click(w, "Command3");
  const QString sheet = previewText("rptSalary");
  // The 21000 is the sum of both employees, 9000 + 12000: the deposit of 700 has its own column
  // but is not taken off.
  for (const char* part : {"S ALARY SHEET", "Salary Details for the Month of : Dec-2026", "Asif", "Bilal", "Sec. Adv",
                           "700", "21000"})
    EXPECT_TRUE(sheet.contains(part)) << part << "\n" << sheet.toStdString();
  EXPECT_FALSE(sheet.contains("Nov-2026"));
  ui::CloseWindow(w);
}

TEST_F(Salary, PaymentWindowLooksUpRecomputesSavesStepsAndPrintsTheSlip) {
  employee(1, "Ali Raza");
  employee(2, "Ali Khan");
  employee(3, "Sleeping", false);
  employee(5, "Zahid");
  employee(7, "Outside the month");
  for (int eid : {1, 2, 3, 5}) structure(eid, 9000, 0, 0, 0, 0, 0, 500);
  // Employee 3 is active just while the month is generated, so he has a December row but is
  // inactive when the window steps through it. Employee 7 has no structure and gets no row at all.
  sql("UPDATE Emp SET Act = 1 WHERE EID = 3");
  ASSERT_TRUE(generate("Dec-2026"));
  sql("UPDATE Emp SET Act = 0 WHERE EID = 3");
  sql("INSERT INTO EmpPic (EID, Name, Picture, FileLength) VALUES (1, 'Ali Raza', ?, 10)", {pngBytes(60, 80)});

  auto* w = open<frmSalaryAdj>("frmSalaryAdj");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(text(w, "Text1"), "Dec-2026");
  ui::Script s;
  click(w, "Command1");  // nothing loaded
  EXPECT_EQ(s.last()->text, "Salary is not generated for this month.");
  EXPECT_EQ(s.last()->title, "Save");

  // "Ali" is in two month rows: the grid offers the active employees.
  auto* id = child<QLineEdit>(w, "Text2");
  id->setText("Ali");
  press(id, Qt::Key_Return);
  auto* mss = child<FlexGrid>(w, "MSS");
  ASSERT_FALSE(mss->isHidden());
  // The heading and the two matches. Ali Khan comes first, so the row 2 chosen below is employee
  // 1.
  ASSERT_EQ(mss->rows(), 3);
  EXPECT_EQ(mss->textMatrix(1, 2), "Ali Khan");
  mss->setCell(2, 1);
  press(mss, Qt::Key_Return);
  EXPECT_TRUE(mss->isHidden());
  EXPECT_EQ(id->text(), "1");
  EXPECT_EQ(w->loadedEmployee(), 1);
  EXPECT_EQ(text(w, "Text3"), "Ali Raza");
  EXPECT_EQ(text(w, "Text19"), "11");
  EXPECT_EQ(text(w, "Text14"), "9000");
  EXPECT_EQ(text(w, "Text12"), "9000");
  EXPECT_FALSE(child<QLabel>(w, "Pic1")->pixmap().isNull());

  // 35 days: refused and set to 31; 20 days: 6000.
  enter(w, "Text4", "35");
  EXPECT_EQ(s.last()->text, "Days more than 31 can not be enter. Please adjust in Previous Credit Section.");
  EXPECT_EQ(s.last()->title, "Days");
  EXPECT_EQ(text(w, "Text4"), "31");
  EXPECT_EQ(text(w, "Text5"), "9300");
  enter(w, "Text4", "20");
  EXPECT_EQ(text(w, "Text5"), "6000");
  enter(w, "Text10", "800");  // the security deposit changes nothing
  enter(w, "Text6", "250");
  // The pay of 6000 and the 250 make 6250. Text16 shows the same figure, as no earlier balance is
  // brought forward.
  EXPECT_EQ(text(w, "Text12"), "6250");
  EXPECT_EQ(text(w, "Text16"), "6250");
  type(w, "Text17", "6250");
  EXPECT_EQ(text(w, "Text18"), "0");
  type(w, "Text17", "7000");  // paying more leaves a negative balance
  EXPECT_EQ(text(w, "Text18"), "-750");
  click(w, "Command1");
  EXPECT_EQ(s.last()->text, "Salary Editting Saved");
  EXPECT_EQ(rows("SELECT Dys, Pay, PrevC, DSec, Total, Paid, Bal FROM MonthSalary WHERE EID = 1"),
            QStringList{"20|6000|250|800|6250|7000|-750"});
  testsupport::grabToPng(w, "frmSalaryAdj");

  // A name in one month row loads it; next skips the inactive employee 3
  // and stops at the month's highest id; previous stops at the lowest.
  click(w, "Command3");
  EXPECT_EQ(text(w, "Text3"), "");
  id->setText("Raza");
  press(id, Qt::Key_Return);
  EXPECT_EQ(w->loadedEmployee(), 1);
  click(w, "Command5");
  EXPECT_EQ(w->loadedEmployee(), 1);
  click(w, "Command6");
  EXPECT_EQ(w->loadedEmployee(), 2);
  click(w, "Command6");
  EXPECT_EQ(w->loadedEmployee(), 5);
  click(w, "Command6");
  EXPECT_EQ(w->loadedEmployee(), 5);
  click(w, "Command5");
  EXPECT_EQ(w->loadedEmployee(), 2);

  // The slip: the photograph from memory and the sums over his months.
  id->setText("1");
  press(id, Qt::Key_Return);
  click(w, "Command2");
  report::Preview* p = shownPreview();
  ASSERT_NE(p, nullptr);
  // The layout must be looked at before previewText() runs, because that deletes the preview.
  const report::Control* photo = p->layout().find("image2");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->picture.size(), QSize(60, 80));
  const QString slip = previewText("rptEmpSSlip");
  for (const char* part : {"Salary Slip", "Basin Information", "Ali Raza", "Dec-2026", "6250", "Totaling", "250.00",
                           "800.00", "05/03/2024"})
    EXPECT_TRUE(slip.contains(part)) << part << "\n" << slip.toStdString();
  // Return is not pressed here: the slip button goes by the number in the box and must itself
  // notice that employee 44 does not exist.
  id->setText("44");
  click(w, "Command2");
  EXPECT_EQ(s.last()->text, "Employee does not exist with ID=44");
  EXPECT_EQ(s.last()->title, "Employee");
  ui::CloseWindow(w);
}

// A loaded previous balance below zero keeps its sign through every recompute:
// leaving a box, typing the paid amount and the save.
TEST_F(Salary, PaymentWindowKeepsTheSignOfAPreviousBalance) {
  employee(1, "Ali Raza");
  structure(1, 1005);
  ASSERT_TRUE(generate("Dec-2026"));
  // Set by SQL, because December is the first month and has no earlier balance to bring forward.
  // With 30 days the pay stays 1005, the grand total is 1005 - 98 = 907, and paying 1000 leaves
  // -93.
  sql("UPDATE MonthSalary SET PrevT = -98, Dys = 30 WHERE EID = 1");
  auto* w = open<frmSalaryAdj>("frmSalaryAdj");
  ASSERT_NE(w, nullptr);
  ui::Script s;
  auto* id = child<QLineEdit>(w, "Text2");
  id->setText("1");
  press(id, Qt::Key_Return);
  ASSERT_EQ(w->loadedEmployee(), 1);
  EXPECT_EQ(text(w, "Text15"), "-98");
  enter(w, "Text4", "30");
  EXPECT_EQ(text(w, "Text12"), "1005");
  EXPECT_EQ(text(w, "Text16"), "907");
  EXPECT_EQ(text(w, "Text18"), "907");
  type(w, "Text17", "1000");
  EXPECT_EQ(text(w, "Text18"), "-93");
  click(w, "Command1");
  EXPECT_EQ(s.last()->text, "Salary Editting Saved");
  // (the save walks the month rows again, so the balance is the walk's)
  EXPECT_EQ(rows("SELECT Total, Paid FROM MonthSalary WHERE EID = 1"), QStringList{"1005|1000"});

  // a grand total below zero: the balance is read from it with its sign
  sql("UPDATE MonthSalary SET PrevT = -2000, Paid = 0 WHERE EID = 1");
  press(id, Qt::Key_Return);
  enter(w, "Text6", "0");
  // The grand total is 1005 - 2000 = -995, and the 5 paid takes it to -1000. Losing the sign on
  // the way would give 990.
  EXPECT_EQ(text(w, "Text16"), "-995");
  type(w, "Text17", "5");
  EXPECT_EQ(text(w, "Text18"), "-1000");
  ui::CloseWindow(w);
}

TEST_F(Salary, StructureWindowTotalsSavesAndPrints) {
  employee(1, "Asif", true, "Driver");
  employee(2, "Bilal");
  structure(1, 10000, 500, 0, 1000, 0, 200, 300);
  // DSec is not named in this insert; the window must still show 0 for it, and the save must write
  // that 0.
  sql("INSERT INTO BalSheet (EID, Pay, PrevC, Pother, DAdv, DOP, Dother) VALUES (2, 4000, 0, 0, 0, 0, 0)");
  lend(1, 5000);
  auto* w = open<frmEmpSal>("frmEmpSal");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->employee(), 1);  // the list's first row
  // The credits are 10000 + 500 and the deductions 1000 + 200 + 300, which leaves 10500 - 1500 =
  // 9000.
  EXPECT_EQ(text(w, "Label9"), "10500");
  EXPECT_EQ(text(w, "Label11"), "1500");
  EXPECT_EQ(text(w, "Label24"), "9000");
  EXPECT_EQ(text(w, "Label13"), "5000.00");
  EXPECT_EQ(text(w, "Label14"), "5000.00");
  EXPECT_EQ(text(w, "Label16"), "0.00");
  EXPECT_EQ(child<FlexGrid>(w, "MSG")->rows(), 2);
  EXPECT_EQ(text(w, "Label12"), "Yes");
  testsupport::grabToPng(w, "frmEmpSal");

  click(w, "Command3");
  const QString slip = previewText();
  // The structure's net takes the security deposit off as well.
  for (const char* part : {"Monthly Salary Details", "Asif", "05/03/2024", "10000.00", "9000.00"})
    EXPECT_TRUE(slip.contains(part)) << part << "\n" << slip.toStdString();

  // The second employee's row made by the staff register shows 0 security.
  auto* dg = child<DataGrid>(w, "DG");
  // Moving the current cell is what loads another employee. Rows of this grid count from 0 without
  // a heading, so row 1 is the second employee.
  dg->setCell(1, 1);
  EXPECT_EQ(w->employee(), 2);
  EXPECT_EQ(text(w, "Text7"), "0");
  EXPECT_EQ(text(w, "Label13"), "0.00");
  type(w, "Text1", "4500");
  EXPECT_EQ(text(w, "Label24"), "4500");
  ui::Script s;
  click(w, "Command1");
  EXPECT_EQ(s.last()->text, "Salary Information Saved");
  EXPECT_EQ(row("SELECT Pay, DSec FROM BalSheet WHERE EID = 2"), (QVariantList{4500, 0}));
  click(w, "Command2");
  EXPECT_EQ(text(w, "Text1"), "0");
  ui::CloseWindow(w);
  // No event loop runs here to delete the closed window, so its deletion is carried out now. The
  // next open must build a window that sees the changed right.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Without the staff save right no structure loads, and Save says so.
  SetRight(SectEmployee.SV, false);
  w = open<frmEmpSal>("frmEmpSal");
  EXPECT_EQ(w->employee(), 0);
  EXPECT_EQ(text(w, "Text1"), "0");
  // click() does nothing on a disabled button, so it is enabled first to reach the check inside
  // the save.
  child<QPushButton>(w, "Command1")->setEnabled(true);
  click(w, "Command1");
  EXPECT_EQ(s.last()->text, "Enter Employee ID Please");
  EXPECT_EQ(s.last()->title, "Null Value");
  ui::CloseWindow(w);

  // The generated month of that structure totals 9300.
  ASSERT_TRUE(generate("Dec-2026"));
  // This is 10000 + 500 - 1000 - 200: the deposit of 300 taken off in the window's net does not
  // lower the month. The advance of 5000 covers the whole deduction of 1000.
  EXPECT_EQ(row("SELECT Total FROM MonthSalary WHERE EID = 1"), QVariantList{9300});
}

TEST_F(Salary, ReportWindowStartsAtTheOpenMonthAndBuildsItsCaption) {
  // Entered with id 2 before id 1, so the report's order, Asif before Bilal, cannot come from the
  // order of insertion.
  employee(2, "Bilal", true, "Clerk");
  employee(1, "Asif", true, "Driver");
  employee(3, "Retired", false, "Guard");
  structure(1, 10000);
  structure(2, 5000);
  ASSERT_TRUE(generate("Nov-2026"));
  // Closing November leaves December as the open month, which is where both month boxes start.
  payroll::CloseMonth("Nov-2026");
  ASSERT_TRUE(generate("Dec-2026"));
  auto* w = open<frmSalaryRep>("frmSalaryRep");
  ASSERT_NE(w, nullptr);
  auto* from = child<QComboBox>(w, "Combo2");
  auto* to = child<QComboBox>(w, "Combo3");
  auto* desig = child<QComboBox>(w, "Combo5");
  EXPECT_EQ(from->currentText(), "2     Dec-2026");
  EXPECT_EQ(to->currentText(), "2     Dec-2026");
  // Guard is not offered: it belongs to the inactive employee, who has no month row.
  EXPECT_EQ(desig->count(), 3);  // the blank, Clerk, Driver

  click(w, "Command1");
  // The commas stay when the parts beside them are empty: the designation goes between them and
  // the employee after the second, as the captions further down show.
  EXPECT_EQ(w->caption(), " From :Dec-2026 To : Dec-2026,,");
  const QString page = previewText("rptSalary-range");
  EXPECT_LT(page.indexOf("Asif"), page.indexOf("Bilal"));
  EXPECT_FALSE(page.contains("Nov-2026"));

  // A designation, then the blank again.
  desig->setCurrentIndex(2);
  // Called directly, this rebuilds the caption without opening a preview.
  w->BuildSalaryRepSql();
  EXPECT_EQ(w->caption(), " From :Dec-2026 To : Dec-2026, Desig : Driver,");
  desig->setCurrentIndex(0);
  w->BuildSalaryRepSql();
  EXPECT_FALSE(w->caption().contains("Desig"));

  // A From month after the first moves an earlier To along.
  to->setCurrentIndex(0);
  to->setEditText(to->itemText(0));
  from->setCurrentIndex(1);
  // Setting the index from code does not emit activated, the signal of a user's choice, so it is
  // emitted by hand.
  emit from->activated(1);
  EXPECT_EQ(to->currentText(), to->itemText(1));

  // The search: the options restrict it, Enter takes the employee.
  auto* search = child<QLineEdit>(w, "Text13");
  auto* mss = child<FlexGrid>(w, "MSS");
  // Setting the text is enough to run the search. "Retired" contains an i as well, but the
  // inactive employee is left out until Option4 is chosen.
  search->setText("i");
  EXPECT_FALSE(mss->isHidden());
  EXPECT_EQ(mss->rows(), 3);  // Asif, Bilal
  child<QRadioButton>(w, "Option4")->setChecked(true);
  search->setText("r");
  EXPECT_EQ(mss->rows(), 2);
  EXPECT_EQ(mss->textMatrix(1, 2), "Retired");
  child<QRadioButton>(w, "Option3")->setChecked(true);
  search->setText("Asif");
  press(search, Qt::Key_Return);
  mss->setCell(1, 1);
  press(mss, Qt::Key_Return);
  EXPECT_TRUE(mss->isHidden());
  EXPECT_EQ(text(w, "Text1"), "1");
  EXPECT_EQ(text(w, "Label4"), "Asif  ( Driver )");
  testsupport::grabToPng(w, "frmSalaryRep");
  from->setCurrentIndex(0);
  from->setEditText(from->itemText(0));
  to->setCurrentIndex(1);
  to->setEditText(to->itemText(1));
  click(w, "Command1");
  EXPECT_EQ(w->caption(), " From :Nov-2026 To : Dec-2026,, Emp Name :Asif  ( Driver )");
  const QString one = previewText();
  EXPECT_TRUE(one.contains("Nov-2026") && one.contains("Dec-2026")) << one.toStdString();
  // With an employee chosen the report covers both months for Asif alone, although Bilal has rows
  // in the same range.
  EXPECT_FALSE(one.contains("Bilal"));
  // Typing an id and Enter names the employee.
  type(w, "Text1", "2");
  press(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
  EXPECT_EQ(text(w, "Label4"), "Bilal  ( Clerk )");
  ui::CloseWindow(w);
}
