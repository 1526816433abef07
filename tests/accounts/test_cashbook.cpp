#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "accounts/CashBook.h"
#include "accounts/RegisterAccounts.h"
#include "accounts/Vouchers.h"
#include "accounts/frmBSheet.h"
#include "accounts/frmCashTr.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Ledger.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "maintenance/Closing.h"
#include "platform/clock.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Workers.h"

using namespace cashbook;
using db::Query;

namespace {

const QDate kDay3 = testsupport::kFixedNow.date();
const QDate kDay2 = kDay3.addDays(-1);
const QDate kDay1 = kDay3.addDays(-2);

class CashBook : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Clock::setFixed(testsupport::kFixedNow);
    build::User(1);
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    for (Right r : {SectCashTrans.SV, SectBalanceSheet.SV}) SetRight(r, true);
    registerAccountsWindows();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<report::Preview*>(w)) w->close();
    DbTest::TearDown();
  }
};

void customerRow(qint64 cid, qint64 sno, const QDate& d, double billTot, double credit, double debit, double ret,
                 int loc, const QString& details = "Cash Transaction") {
  db::exec({"INSERT INTO CustAcc (CID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, Debit, Ret, LOC, "
            "UID) VALUES (?, ?, 1, ?, ?, 0, ?, ?, ?, ?, ?, ?, 1)",
            {cid, sno, sno, d, details, billTot, credit, debit, ret, loc}});
}

void supplierRow(qint64 sid, qint64 sno, const QDate& d, double billTot, double credit, double debit, int loc) {
  db::exec({"INSERT INTO SuppAcc (SID, SNO, EntSNO, Entry, Dat, RefNo, Details, BillTot, Credit, Debit, Ret, Loc, "
            "UID) VALUES (?, ?, 1, ?, ?, 0, 'Supplier row', ?, ?, ?, 0, ?, 1)",
            {sid, sno, sno, d, billTot, credit, debit, loc}});
}

// Day 1: capital 10,000. Day 2: an expense of 2,000. Day 3: a customer pays
// 500, an employee is lent 800, a month's salary of 1,000 is paid, 3,000
// go to the bank.
void threeDays() {
  ASSERT_EQ(SaveOpeningCapital(10000, kDay1, 1), CapitalSave::Saved);
  db::exec({"INSERT INTO Exp (SNO, Dat, EHead, HName, Details, Amount, UID) VALUES (1, ?, 1, 'Rent', 'shop', 2000, 1)",
            {kDay2}});
  build::Customer(1).name("Rehman Medical").add();
  customerRow(1, 1, kDay3, 0, 0, 500, 0, 0);
  db::exec(Query("INSERT INTO Emp (EID, Name, Act) VALUES (1, 'Aslam', 1)"));
  db::exec({"INSERT INTO Advance (SNO, EID, Name, Mont, Dat, Credit, Debit, Bal, UID) "
            "VALUES (1, 1, 'Aslam', 'Dec-2026', ?, 800, 0, 800, 1)",
            {kDay3}});
  db::exec(Query("INSERT INTO MonthCrt (SNO, MonthNo, Mont, Yr, Clos) VALUES (1, 12, 'Dec-2026', 2026, 0)"));
  db::exec({"INSERT INTO MonthSalary (SNO, EID, Name, Mont, MonthNo, Dat, GPay, Pay, DAdv, Total, Paid, Bal, MCNo) "
            "VALUES (1, 1, 'Aslam', 'Dec-2026', 12, ?, 1000, 1000, 0, 1000, 1000, 0, 1)",
            {kDay3}});
  db::exec(Query("INSERT INTO Bank (BSNO, Name, AccNo, Contact) VALUES (1, 'HBL', '1', '')"));
  db::exec({"INSERT INTO BStat (Nbr, BSNO, Dat, Detail, Deposite, Withdrawal, Bal, UID) "
            "VALUES (1, 1, ?, 'cash deposited', 3000, 0, 3000, 1)",
            {kDay3}});
}

double generalA1(const QString& detail) {
  QSqlQuery q = db::exec({"SELECT A1 FROM General WHERE CompN = 'PC1' AND Detail = ?", {detail}});
  return q.next() ? q.value(0).toDouble() : -1;
}

// The text of every report preview open.
QString previewsText() {
  QStringList pages;
  for (QWidget* x : QApplication::allWidgets())
    if (auto* pv = qobject_cast<report::Preview*>(x)) pages << report::pageTexts(pv->document()).join('\n');
  return pages.join('\n');
}

double cashInHand() {
  RebuildCashBook(1);
  BalanceSheetFigures("PC1");
  return generalA1("Cash in Hand");
}

TEST_F(CashBook, EveryMovementCountsOnceAndCashInHandIsTheClosing) {
  threeDays();
  Ends e = EndPoints(kDay3, kDay3);
  Summary s = CashSummary(kDay3, kDay3);
  EXPECT_EQ(e.opening, 8000);  // brought forward, not day 2's -2000
  EXPECT_EQ(e.closing, 3700);
  EXPECT_EQ(s.cashIn(), 500);
  EXPECT_EQ(s.cashOut(), 4800);
  EXPECT_EQ(s.customers, 500);
  EXPECT_EQ(s.employeeLoan, 800);
  EXPECT_EQ(s.salaries, 1000);
  EXPECT_EQ(s.bankDeposit, 3000);
  EXPECT_EQ(cashInHand(), 3700);
  EXPECT_EQ(generalA1("Cash in Bank"), 3000);

  // A refunded sale return (300 paid back), a purchase return the supplier
  // paid back in cash (200), and a voucher line that both pays out 50 and
  // takes in 70.
  customerRow(1, 2, kDay3, 300, 0, 300, 0, 2, "R.Inv: 1");
  build::Supplier(4).add();
  supplierRow(4, 1, kDay3, 200, 200, 0, 2);
  customerRow(1, 3, kDay3, 0, 50, 70, 0, 0);
  e = EndPoints(kDay3, kDay3);
  s = CashSummary(kDay3, kDay3);
  EXPECT_EQ(s.sale, 0);
  EXPECT_EQ(s.paidCustomers, 350);
  EXPECT_EQ(s.suppliers, 200);
  EXPECT_EQ(s.paidSuppliers, 0);
  EXPECT_EQ(s.customers, 570);
  EXPECT_EQ(s.cashIn(), 770);
  EXPECT_EQ(s.cashOut(), 5150);
  EXPECT_EQ(e.closing, e.opening + s.cashIn() - s.cashOut());
  EXPECT_EQ(e.closing, 3620);
  EXPECT_EQ(cashInHand(), 3620);
  // The book renumbered by date with its running balance.
  QSqlQuery b = db::exec(Query("SELECT SNO, Type, Balance FROM CashTransaction ORDER BY SNO"));
  QStringList types;
  int n = 0;
  double last = 0;
  while (b.next()) {
    EXPECT_EQ(b.value(0).toInt(), ++n);
    types << b.value(1).toString();
    last = b.value(2).toDouble();
  }
  EXPECT_EQ(last, 3620);
  EXPECT_EQ(types, QStringList({"Opening", "Expense", "Purchase Return", "Cust Rec", "Cust Rec", "Cash Adjustment",
                                "Deposite", "Loan Granted", "Salary Paid", "Return Refund"}));
}

// Money that is no cash: an advance recovered through the salary, and the
// suppliers' "Opening Balance" rows a period closing writes. Neither comes in,
// in the summary, the end points or the cash book.
TEST_F(CashBook, SalaryRecoveriesAndCarriedSupplierBalancesAreNoCashReceived) {
  threeDays();
  // the generation's recovery of 300 from Aslam's advance of 800
  db::exec({"INSERT INTO Advance (SNO, EID, Name, Mont, Dat, Credit, Debit, Bal, UID) "
            "VALUES (2, 1, 'Aslam', 'Dec-2026', ?, 0, 300, 500, 1)",
            {kDay3}});
  // two suppliers' balances carried forward, and a voucher receipt of 250
  build::Supplier(4).add();
  build::Supplier(5).add();
  supplierRow(4, 1, kDay3, 0, 0, 4000, 0);
  supplierRow(5, 1, kDay3, 0, 0, 3000, 0);
  supplierRow(4, 2, kDay3, 0, 0, 250, -1);

  auto* w = qobject_cast<frmCashTr*>(windows::open("frmCashTr"));
  ASSERT_NE(w, nullptr);
  auto label = [w](const char* n) { return w->findChild<QLabel*>(n)->text(); };
  EXPECT_EQ(label("LbIn4"), "250.00");  // "Received from Supplier:"
  EXPECT_EQ(label("LbIn5"), "0.00");    // "Loan Received:"
  EXPECT_EQ(label("LbCashIn"), "750.00");
  ui::CloseWindow(w);
  const Summary s = CashSummary(kDay3, kDay3);
  EXPECT_EQ(s.suppliers, 250);
  EXPECT_EQ(s.loanReceived, 0);
  EXPECT_EQ(s.employeeLoan, 800);

  // without the supplier rows the end points and cash in hand are those of
  // the three days: the recovery adds nothing
  db::exec(Query("DELETE FROM SuppAcc"));
  EXPECT_EQ(EndPoints(kDay3, kDay3).closing, 3700);
  EXPECT_EQ(cashInHand(), 3700);
  EXPECT_EQ(RecCount("CashTransaction", {"Type = 'Loan Rec'"}), 0);
  EXPECT_EQ(RecCount("CashTransaction", {"Type = 'Loan Granted'"}), 1);
}

// ---- the balances a period closing carries ----

// A sale or purchase on credit of `qty` units at 10: no cash changes hands.
void creditDocument(documents::Kind kind, qint64 party, qint64 qty) {
  build::Document d(kind);
  d.line("A1", "B1", qty).party(party);
  if (kind == documents::Kind::Purchase) {
    // the supplier is owed the bill: Debit, nothing paid (Credit)
    d.doc().ledger->debit = d.doc().ledger->billTot;
    d.doc().ledger->credit = 0;
  }
  d.post();
}

// A cash voucher of one line, today: `paid` to the party, `received` from it.
void cashVoucher(bool customer, qint64 party, double paid, double received) {
  const vouchers::VoucherKind& k = customer ? vouchers::CustomerVouchers() : vouchers::SupplierVouchers();
  vouchers::VoucherLine l;
  l.party = party;
  l.details = "Cash Transaction";
  l.credit = paid;
  l.debit = received;
  l.bal = k.sign * (paid - received);
  l.compN = "PC1";
  vouchers::Voucher v;
  v.date = Clock::today();
  v.rndt = GenRNDT(20, k.ledgerTable, k.secondKeyTable);
  v.uid = 1;
  v.compN = "PC1";
  v.lines = {l};
  vouchers::PostVoucher(k, v);
}

// The amount on the line of the balance sheet's grid that reads `detail`.
QString sheetLine(QWidget* sheet, const QString& detail) {
  auto* g = sheet->findChild<FlexGrid*>("MSBS");
  for (int r = g->fixedRows(); r < g->rows(); ++r)
    for (int c = 0; c + 1 < g->cols(); ++c)
      if (g->textMatrix(r, c) == detail) return g->textMatrix(r, c + 1);
  return "missing";
}

// On the day of a closing the ledgers hold one "Opening Balance" row per
// party: balances carried forward, not cash paid or received. Customer 1
// owes 60 (three credit sales of 20), customer 2 is owed 30 (he paid 30 in
// advance), supplier 1 is owed 60 (three credit purchases of 20), supplier 2
// owes 20 (paid 20 in advance). After the closing each gets a credit sale or
// purchase of 10, which is no cash either, so by hand every cash figure of
// the day is 0: no opening cash (the closing empties Cash), nothing in,
// nothing out. Then the day's vouchers (customer 2 pays 9 in, customer 1 is
// paid 4, supplier 1 is paid 3, supplier 2 pays 5 back) are the day's only
// cash: 14 in, 7 out, 7 in hand.
TEST_F(CashBook, BalancesCarriedByAClosingAreNoCash) {
  build::Item("A1").opening(100).add();
  build::Batch("A1", "B1").opening(100).add();
  build::Customer(1).add();
  build::Customer(2).add();
  build::Supplier(1).add();
  build::Supplier(2).add();
  for (int i = 0; i < 3; ++i) {
    creditDocument(documents::Kind::SaleInvoice, 1, 2);
    creditDocument(documents::Kind::Purchase, 1, 2);
  }
  cashVoucher(true, 2, 0, 30);
  cashVoucher(false, 2, 20, 0);
  QTemporaryDir folder;
  ASSERT_FALSE(ClosePeriod(folder.path(), false).folderMissing);
  // the four carried rows, as the closing writes them
  EXPECT_EQ(RecCount("CustAcc", {"(CID = 1 AND Credit = 60 AND Debit = 0) OR (CID = 2 AND Credit = 0 AND Debit = 30)"}),
            2);
  EXPECT_EQ(RecCount("SuppAcc", {"(SID = 1 AND Credit = 0 AND Debit = 60) OR (SID = 2 AND Credit = 20 AND Debit = 0)"}),
            2);
  creditDocument(documents::Kind::SaleInvoice, 1, 1);
  creditDocument(documents::Kind::Purchase, 1, 1);

  // What the cash book window shows for today, first with the carried rows
  // and the credit documents alone, then with the day's vouchers too.
  struct Figure {
    const char* label;
    const char* caption;  // for the failure message
    const char* carried;
    const char* withVouchers;
  };
  const Figure figures[] = {
      {"LbOpening", "Opening Amount:", "0", "0"},
      {"LbClosing", "Closing Amount:", "0", "7"},
      {"LbIn1", "Received from Sale:", "0.00", "0.00"},
      {"LbIn2", "Received from Customer:", "0.00", "9.00"},
      {"LbIn4", "Received from Supplier:", "0.00", "5.00"},
      {"LbCashIn", "Cash In", "0.00", "14.00"},
      {"LbOut1", "Paid To Suppliers:", "0.00", "3.00"},
      {"LbOut3", "Paid To Customers:", "0.00", "4.00"},
      {"LbCashOut", "Cash Out", "0.00", "7.00"},
  };
  ui::Script s;
  auto* w = qobject_cast<frmCashTr*>(windows::open("frmCashTr"));
  ASSERT_NE(w, nullptr);
  for (bool vouchersToo : {false, true}) {
    SCOPED_TRACE(vouchersToo ? "with the day's vouchers" : "carried rows and credit documents");
    if (vouchersToo) {
      cashVoucher(true, 2, 0, 9);
      cashVoucher(true, 1, 4, 0);
      cashVoucher(false, 1, 3, 0);
      cashVoucher(false, 2, 0, 5);
      // "Show Summary" and "Show List" read today's movements again
      w->findChild<QPushButton*>("Command3")->click();
      w->findChild<QPushButton*>("Command4")->click();
    }
    for (const Figure& f : figures)
      EXPECT_EQ(w->findChild<QLabel*>(f.label)->text(), vouchersToo ? f.withVouchers : f.carried) << f.caption;
    // the day's list: the vouchers' lines only
    auto* list = w->findChild<FlexGrid*>("MSF");
    QStringList listed;
    for (int r = list->fixedRows(); r < list->rows(); ++r)
      if (!list->textMatrix(r, 3).isEmpty()) listed << list->textMatrix(r, 3);
    EXPECT_EQ(listed.size(), vouchersToo ? 4 : 0) << listed.join('|').toStdString();

    // the balance sheet rebuilds the cash book: cash in hand is the same
    s.answer(ui::Yes);  // "Are you sure to calculate from start?"
    auto* b = new frmBSheet;
    EXPECT_EQ(sheetLine(b, "Cash in Hand"), vouchersToo ? "7" : "0");
    EXPECT_EQ(RecCount("CashTransaction", {"Details = 'Opening Balance'"}), 0);
    delete b;
  }
  ui::CloseWindow(w);
}

TEST_F(CashBook, PeriodsOfTheListAndTheSummary) {
  struct Case {
    Period p;
    QDate today, listFrom, listTo, sumFrom, sumTo;
  };
  const QDate from(2026, 1, 5), to(2026, 1, 9);
  const Case cases[] = {
      {Period::Today, QDate(2027, 2, 10), QDate(2027, 2, 10), QDate(2027, 2, 10), QDate(2027, 2, 10),
       QDate(2027, 2, 10)},
      // the month's own last day, February's too
      {Period::ThisMonth, QDate(2027, 2, 10), QDate(2027, 2, 1), QDate(2027, 2, 28), QDate(2027, 2, 1),
       QDate(2027, 2, 10)},
      {Period::ThisMonth, QDate(2028, 2, 29), QDate(2028, 2, 1), QDate(2028, 2, 29), QDate(2028, 2, 1),
       QDate(2028, 2, 29)},
      {Period::ThisMonth, QDate(2026, 12, 1), QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2026, 12, 1),
       QDate(2026, 12, 1)},
      {Period::Duration, QDate(2027, 2, 10), from, to, from, to},
  };
  for (const Case& c : cases) {
    const Range l = ListPeriod(c.p, c.today, from, to), s = SummaryPeriod(c.p, c.today, from, to);
    EXPECT_EQ(l.from, c.listFrom) << c.today.toString().toStdString();
    EXPECT_EQ(l.to, c.listTo) << c.today.toString().toStdString();
    EXPECT_EQ(s.from, c.sumFrom);
    EXPECT_EQ(s.to, c.sumTo);
  }
  EXPECT_EQ(ReportPeriodText(Period::ThisMonth, QDate(2027, 2, 10), from, to), "This Month (February-2027)");
  EXPECT_EQ(ReportPeriodText(Period::Duration, QDate(2027, 2, 10), from, to), "From:  05-Jan-2026  To:09-Jan-2026");
}

TEST_F(CashBook, EmptyDatabaseShowsZeroEverywhere) {
  auto* w = qobject_cast<frmCashTr*>(windows::open("frmCashTr"));
  ASSERT_NE(w, nullptr);
  for (QLabel* l : w->findChildren<QLabel*>()) {
    const QString n = l->objectName();
    if (n == "LbOpening" || n == "LbClosing") EXPECT_EQ(l->text(), "0") << n.toStdString();
    if (n.startsWith("LbIn") || n.startsWith("LbOut") || n.startsWith("LbCash"))
      EXPECT_EQ(l->text(), "0.00") << n.toStdString();
  }
  ui::CloseWindow(w);

  ui::Script s;
  s.answer(ui::Yes);
  auto* b = qobject_cast<frmBSheet*>(windows::open("frmBSheet"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(s.shown().front().text, "Are you sure to calculate from start?");
  EXPECT_EQ(s.shown().front().title, "Start");
  auto* grid = b->findChild<FlexGrid*>("MSBS");
  ASSERT_EQ(grid->rows(), 8);
  for (int r = 1; r < 8; ++r) {
    EXPECT_EQ(grid->textMatrix(r, 3).toDouble(), 0);
    EXPECT_EQ(grid->textMatrix(r, 4).toDouble(), 0);
  }
  EXPECT_EQ(grid->textMatrix(7, 2), "Account Payable");
  EXPECT_EQ(b->findChild<QLabel*>("Label3")->text(), "Net  : 0");
  ui::CloseWindow(b);
}

TEST_F(CashBook, OpeningCapitalSavesOnceAndAdjustmentsNeedAnAmount) {
  auto* first = new frmCashTr;
  auto* second = new frmCashTr;  // another station's window, opened before the save
  ui::Script s;
  auto box = [](QWidget* w, const char* n) { return w->findChild<QLineEdit*>(n); };
  auto button = [](QWidget* w, const char* n) { return w->findChild<QPushButton*>(n); };
  button(first, "Command8")->click();
  ASSERT_NE(s.last(), nullptr);
  EXPECT_EQ(s.last()->text, "Enter a reasonable amount plz.");
  EXPECT_EQ(s.last()->title, "Amount?");
  EXPECT_EQ(RecCount("Cash"), 0);
  EXPECT_TRUE(button(first, "Command8")->isEnabled());

  box(first, "Text2")->setText("10000");
  button(first, "Command8")->click();
  EXPECT_EQ(RecCount("Cash", {"Code = 0 AND AmtIn = 10000 AND UID = 1"}), 1);
  EXPECT_FALSE(button(first, "Command8")->isEnabled());
  EXPECT_FALSE(box(first, "Text2")->isEnabled());
  s.clear();
  box(second, "Text2")->setText("5000");
  button(second, "Command8")->click();
  EXPECT_EQ(s.last()->text, "Opening capital already saved. Try the adjustment section Please.");
  EXPECT_EQ(s.last()->title, "Record exists");
  EXPECT_EQ(RecCount("Cash"), 1);
  EXPECT_FALSE(button(second, "Command8")->isEnabled());
  EXPECT_FALSE(box(second, "Text2")->isEnabled());

  // adjustments: Save only while the two amounts add up to more than 0
  QPushButton* save = button(first, "Command2");
  EXPECT_FALSE(save->isEnabled());
  box(first, "Text1")->setText("0");
  box(first, "Text3")->setText("");
  EXPECT_FALSE(save->isEnabled());
  box(first, "Text3")->setText("250");
  EXPECT_TRUE(save->isEnabled());
  save->click();
  EXPECT_EQ(RecCount("Cash", {"Code = 1 AND Details = 'Cash Adjustment' AND AmtIn = 0 AND AmtOut = 250"}), 1);
  EXPECT_EQ(box(first, "Text1")->text(), "0");
  EXPECT_EQ(box(first, "Text3")->text(), "0");
  EXPECT_FALSE(save->isEnabled());
  auto* cgrd = first->findChild<FlexGrid*>("CGRD");
  ASSERT_EQ(cgrd->rows(), 3);
  EXPECT_EQ(cgrd->textMatrix(2, 3), "Cash Adjustment");
  EXPECT_EQ(cgrd->textMatrix(2, 2), kDay3.toString("dd/MM/yy"));
  delete first;
  delete second;
}

TEST_F(CashBook, WindowShowsTheChosenPeriodAndPrintsIt) {
  threeDays();
  auto* w = qobject_cast<frmCashTr*>(windows::open("frmCashTr"));
  ASSERT_NE(w, nullptr);
  auto label = [w](const char* n) { return w->findChild<QLabel*>(n)->text(); };
  // today's movements at opening
  EXPECT_EQ(label("LbOpening"), "8000");
  EXPECT_EQ(label("LbClosing"), "3700");
  EXPECT_EQ(label("LbCashIn"), "500.00");
  EXPECT_EQ(label("LbCashOut"), "4800.00");
  auto* list = w->findChild<FlexGrid*>("MSF");
  EXPECT_EQ(list->rows(), 5);
  // duration: the summary waits for Refresh
  ui::Script s;
  w->findChild<QRadioButton*>("Option3")->click();
  w->findChild<QDateEdit*>("DTP1")->setDate(kDay1);
  w->findChild<QDateEdit*>("DtP2")->setDate(kDay2);
  EXPECT_EQ(label("LbOpening"), "8000");
  w->findChild<QPushButton*>("Command9")->click();
  EXPECT_EQ(s.last()->text, "Completed");
  EXPECT_EQ(s.last()->title, "Refresh");
  EXPECT_EQ(label("LbOpening"), "0");
  EXPECT_EQ(label("LbClosing"), "8000");
  EXPECT_EQ(label("LbIn6"), "10000.00");
  EXPECT_EQ(label("LbOut4"), "2000.00");
  EXPECT_EQ(list->rows(), 3);
  EXPECT_EQ(list->textMatrix(1, 3), "Opening Capital");
  w->findChild<QTabWidget*>("SST")->setCurrentIndex(1);
  w->findChild<QTabWidget*>("SST2")->setCurrentIndex(1);
  testsupport::grabToPng(w, "frmCashTr");

  s.clear();
  w->findChild<QPushButton*>("Command5")->click();
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  report::Preview* p = nullptr;
  for (QWidget* x : QApplication::allWidgets())
    if (auto* pv = qobject_cast<report::Preview*>(x)) p = pv;
  ASSERT_NE(p, nullptr);
  const QString page = report::pageTexts(p->document()).join('\n');
  for (const char* part : {"Cash Transactions", "From:  14-Dec-2026  To:15-Dec-2026", "Opening Capital", "shop",
                           "10,000", "2,000", "TOTAL:"})
    EXPECT_TRUE(page.contains(part)) << part << "\n" << page.toStdString();
  ui::CloseWindow(w);
}

TEST_F(CashBook, BalanceSheetOfPartiesAndTheKeptCashBook) {
  threeDays();
  build::Supplier(4).balance(-300).add();
  build::Supplier(5).balance(500).add();
  build::Customer(2).balance(1000).add();
  customerRow(2, 1, kDay1, 1000, 1000, 0, 0, 1, "Inv 1");
  // customer 1 received 500 without a bill: his ledger gives -500, though
  // his stored balance says 0
  build::Item("P1").cost(5).qty(10).add();
  ui::Script s;
  s.answer(ui::Yes);
  auto* b = new frmBSheet;
  EXPECT_EQ(ValNum(GetValue("Customer", "Balance", {"CID = 1"})), -500);
  EXPECT_EQ(generalA1("Account Receivable"), 500);
  EXPECT_EQ(generalA1("Paid in Advance"), 300);
  EXPECT_EQ(generalA1("Inventory"), 50);
  EXPECT_EQ(ValNum(GetValue("General", "B1", {"CompN = 'PC1' AND Detail = 'Account Payable'"})), 500);
  EXPECT_EQ(generalA1("Cash in Hand"), 3700);
  // assets 3700 + 50 + 3000 + 500 + 300, liabilities 500
  EXPECT_EQ(b->findChild<QLabel*>("Label1")->text(), "7550.00");
  EXPECT_EQ(b->findChild<QLabel*>("Label2")->text(), "500.00");
  EXPECT_EQ(b->findChild<QLabel*>("Label3")->text(), "Net  : 7050");
  testsupport::grabToPng(b, "frmBSheet");

  s.clear();
  b->findChild<QPushButton*>("Command2")->click();
  b->findChild<QPushButton*>("Command6")->click();
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  const QString all = previewsText();
  for (const char* part : {"B A L A N C E   S H E E T", "Net Business:", "Net  : 7050", "Cash in Hand", "7,550.00",
                           "SUPPLIERS  LIST", "Supplier 5"})
    EXPECT_TRUE(all.contains(part)) << part << "\n" << all.toStdString();
  delete b;

  // No keeps the cash book as it was, and still shows the figures
  SaveAdjustment(100, 0, kDay3, 1);
  db::exec(Query("UPDATE Supplier SET Balance = 900 WHERE SID = 5"));
  s.clear();
  s.answer(ui::No);
  b = new frmBSheet;
  EXPECT_EQ(generalA1("Cash in Hand"), 3700);
  EXPECT_EQ(ValNum(GetValue("General", "B1", {"CompN = 'PC1' AND Detail = 'Account Payable'"})), 900);
  s.answer(ui::Yes);
  b->Refresh();
  EXPECT_EQ(generalA1("Cash in Hand"), 3800);
  delete b;
}

// The printed balance sheet carries the figures the window shows, to the cent,
// whatever their size.
TEST_F(CashBook, BalanceSheetPrintsTheWindowsFiguresToTheCent) {
  build::Item("P1").cost(36691358.5).qty(1).add();
  build::Supplier(5).balance(12345678.9).add();
  ui::Script s;
  s.answer(ui::Yes);
  auto* b = new frmBSheet;
  EXPECT_EQ(b->findChild<QLabel*>("Label1")->text(), "36691358.50");
  EXPECT_EQ(b->findChild<QLabel*>("Label2")->text(), "12345678.90");
  s.clear();
  b->findChild<QPushButton*>("Command2")->click();
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  const QString all = previewsText();
  for (const char* figure : {"36,691,358.50", "12,345,678.90"})
    EXPECT_EQ(all.count(figure), 2) << figure << "\n" << all.toStdString();  // its line and the total
  delete b;
}

// ---- stations at once ----

int capitalStation(int index) {
  App().CurUID = 1;
  App().LocalPCName = QString("ST%1").arg(index);
  try {
    for (int i = 0; i < 5; ++i) {
      SaveOpeningCapital(1000 + index, kDay1, 1);
      RebuildCashBook(1);
      BalanceSheetFigures(App().LocalPCName);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "station %d: %s\n", index, e.what());
    return 1;
  }
  return 0;
}
const testsupport::RegisterWorker kCapitalStation("capital-station", capitalStation);

TEST_F(CashBook, StationsSaveOneCapitalAndNeverMixTheCashBook) {
  threeDays();
  db::exec(Query("DELETE FROM Cash"));
  const int stations = 4;
  const std::vector<int> codes = testsupport::runWorkers("capital-station", stations);
  for (int i = 0; i < stations; ++i) EXPECT_EQ(codes[size_t(i)], 0) << "station " << i;
  EXPECT_EQ(RecCount("Cash", {"Code = 0"}), 1);
  // the book holds each movement once, numbered 1..n
  QSqlQuery q = db::exec(Query("SELECT COUNT(*), COUNT(DISTINCT SNO), MIN(SNO), MAX(SNO) FROM CashTransaction"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 6);
  EXPECT_EQ(q.value(1).toInt(), 6);
  EXPECT_EQ(q.value(2).toInt(), 1);
  EXPECT_EQ(q.value(3).toInt(), 6);
  for (int i = 0; i < stations; ++i) EXPECT_EQ(RecCount("General", {"CompN = ?", {QString("ST%1").arg(i)}}), 7);
}

}  // namespace
