/*
 * Exercises the report window page by page: a test stores rows, opens the window on a tab, fills
 * its controls, presses a report button and reads the captions and rows of the preview that
 * appears. Account statements, invoices, purchases, employees, salaries and bank entries are
 * covered, along with the rights that enable the report buttons. The last two tests leave the
 * window aside and check the month-wise summary and the scratch rows kept in the General table.
 * Previews stay open as top-level windows until deleted, so a test deletes the old one before it
 * expects exactly one again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/MonthWise.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "documents/ScratchRows.h"
#include "documents/ui/ReportWindow.h"
#include "platform/db/dialect.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

using testsupport::press;

namespace {

// Pinned, so that pages opening on "today" or on the first of the month give the same dates on
// every run.
const QDate kToday = testsupport::kFixedNow.date();  // 16 Dec 2026

void sql(const QString& text, const QVariantList& args = {}) { db::exec(db::Query::trusted(text, args)); }

// Looks the previews up afresh at each call; a pointer from an earlier call is no good once its
// preview has been deleted.
QList<report::Preview*> previews() {
  QList<report::Preview*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) out << p;
  return out;
}

QString caption(report::Preview* p, const char* control) {
  const report::Control* c = p->layout().find(control);
  return c ? c->caption : QStringLiteral("<none>");
}

// Rows of one column of a query, as numbers.
QList<double> numbers(const QString& text, const QVariantList& args = {}) {
  QList<double> out;
  QSqlQuery q = db::exec(db::Query::trusted(text, args));
  while (q.next()) out << q.value(0).toDouble();
  return out;
}

class ReportSection : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Starts from no rights at all, so a test has just the five granted here and whatever it
    // grants itself.
    ClearRights();
    for (Right r : {SectTitleBarReports.SV, SectCreditDebit.Rpt, SectOtherAccounts.Rpt, SectInvoice.Rpt,
                    SectPurchStock.Rpt})
      SetRight(r, true);
    build::User(1, "admin");
    App().CurUID = 1;
    App().LocalPCName = "PC1";
    // The General entries under id 0, which the company lists below count on. The result of
    // tryExec is not looked at, so an entry that cannot be stored does not end the set-up.
    for (const char* s : {"INSERT INTO Regn (RID, Name) VALUES (0, 'General')",
                          "INSERT INTO Area (AID, RID, Name) VALUES (0, 0, 'General')",
                          "INSERT INTO SRep (SRID, Name) VALUES (0, 'General')",
                          "INSERT INTO Company (ID, Name) VALUES (0, 'General')"})
      db::tryExec(db::Query::trusted(s));
  }
  void TearDown() override {
    for (report::Preview* p : previews()) delete p;
    windows::unload(QStringLiteral("frmReport"));
    // Carries out deletions put off with deleteLater, since no event loop runs here to do it
    // before the database goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbTest::TearDown();
  }
  // Keeps the window in w, where c() looks for controls; after windows::unload(w) a test must call
  // this again before using c(). With tabClick the request also carries that argument.
  QWidget* open(int tab, bool tabClick = false) {
    OpenRequest r{"frmReport", tab, {}};
    if (tabClick) r.args.insert("tabClick", true);
    w = windows::open(r);
    return w;
  }
  template <class T = QLineEdit>
  T* c(const char* name) {
    T* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name;
    return x;
  }
  QWidget* w = nullptr;
};

TEST_F(ReportSection, CustomerStatementWalksStaleBalancesAndTakesThePeriod) {
  build::Customer(7).name("Rehman Store").add();
  // balances left stale on purpose: the statement walks them first
  sql("INSERT INTO CustAcc (CID, SNO, Entry, Dat, Details, BillTot, Credit, Debit, Ret, Balance, LOC) VALUES "
      "(7, 1, 1, ?, 'Bill', 1000, 0, 0, 0, 0, 1), (7, 2, 2, ?, 'Receipt', 0, 0, 400, 0, 0, 0), "
      "(7, 3, 3, ?, 'Bill', 500, 0, 0, 0, 0, 1)",
      {QDate(2026, 1, 1), QDate(2026, 1, 10), QDate(2026, 1, 20)});
  open(0);
  c("Text1")->setText("7");
  c<QDateEdit>("DTP1")->setDate(QDate(2026, 1, 5));
  c<QDateEdit>("DTP2")->setDate(QDate(2026, 1, 15));
  c<QPushButton>("Command1")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "AccDetail");
  // The bill of 1 January lies before the period and makes the opening 1000; the receipt inside it
  // leaves 1000 - 400 = 600. The bill of 20 January is left out.
  EXPECT_EQ(caption(p, "Label6"), "Opening Balance :  1000");
  EXPECT_EQ(caption(p, "Label12"), "600.00");
  EXPECT_EQ(caption(p, "Label11"), "Customer : 7 / Rehman Store");
  EXPECT_EQ(caption(p, "Label15"), "From Date : 05 - Jan - 2026      To : 15 - Jan - 2026");
  EXPECT_EQ(p->layout().rows().rows.size(), 1u);
  // The walk rewrote the whole account, the row after the period included: 1000, 600, 600 + 500 =
  // 1100.
  EXPECT_EQ(numbers("SELECT Balance FROM CustAcc WHERE CID = 7 ORDER BY SNO"), (QList<double>{1000, 600, 1100}));
}

// The opening and closing balances are whole units of the running balance as
// written, halves away from zero: 0.10 + 4.10 + 0.30 (held a hair below 4.5)
// is 5, as the customer's stored balance is.
TEST_F(ReportSection, StatementBalancesRoundTheWrittenFigureHalvesAway) {
  build::Customer(7).name("Rehman Store").add();
  build::Supplier(3).name("Getz").add();
  // Both statements run through one body; the customer flag picks the table, the page and the
  // control names.
  struct Case {
    const char* what;
    bool customer;
    QList<double> charges;  // one voucher row each; a negative one is paid
    const char* opening;
    const char* closing;
  } cases[] = {
      {"owes a half", true, {4.5}, "Opening Balance :  5", "5.00"},
      {"a half in credit", true, {-4.5}, "Opening Balance :  -5", "-5.00"},
      {"lines of 0.10, 4.10 and 0.30", true, {0.1, 4.1, 0.3}, "Opening Balance :  5", "5.00"},
      {"a supplier's half", false, {-0.1, -4.1, -0.3}, "Opening Balance :  -5", "-5.00"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case reuses the same account and serials, so the rows of the case before must go or
    // they would enter the balance.
    sql("DELETE FROM CustAcc");
    sql("DELETE FROM SuppAcc");
    for (int i = 0; i < k.charges.size(); ++i) {
      // Splits the signed figure into two that are never negative: -4.1 gives charge 0 and paid
      // 4.1.
      const double charge = std::max(k.charges[i], 0.0), paid = std::max(-k.charges[i], 0.0);
      // Both column lists take the charge first, but the names differ: in CustAcc a Credit raises
      // the balance, while in SuppAcc a Credit is a payment and lowers it.
      sql(k.customer ? "INSERT INTO CustAcc (CID, SNO, Entry, Dat, Details, BillTot, Credit, Debit, Ret, LOC) "
                       "VALUES (7, ?, ?, ?, 'Voucher', 0, ?, ?, 0, 0)"
                     : "INSERT INTO SuppAcc (SID, SNO, Entry, Dat, Details, BillTot, Debit, Credit, Ret, Loc) "
                       "VALUES (3, ?, ?, ?, 'Voucher', 0, ?, ?, 0, -1)",
          {i + 1, i + 1, QDate(2026, 1, 1 + i), charge, paid});
    }
    // a period after every row: the opening and closing balances are the last row's
    open(k.customer ? 0 : 1);
    c(k.customer ? "Text1" : "Text2")->setText(k.customer ? "7" : "3");
    c<QDateEdit>(k.customer ? "DTP1" : "DT1")->setDate(QDate(2026, 2, 1));
    c<QDateEdit>(k.customer ? "DTP2" : "DT2")->setDate(QDate(2026, 2, 28));
    c<QPushButton>(k.customer ? "Command1" : "Command2")->click();
    ASSERT_EQ(previews().size(), 1);
    report::Preview* p = previews().first();
    EXPECT_EQ(caption(p, "Label6"), k.opening);
    EXPECT_EQ(caption(p, k.customer ? "Label12" : "Label7"), k.closing);
    // The next turn again expects exactly one preview, and it opens a fresh window.
    delete p;
    windows::unload(QStringLiteral("frmReport"));
  }
}

TEST_F(ReportSection, SupplierStatementOpensWithTheLastRowInWalkingOrder) {
  build::Supplier(3).name("Getz").add();
  // Entry mixes voucher and posting numbers: the payment's 9 is not the last
  sql("INSERT INTO SuppAcc (SID, SNO, Entry, Dat, Details, BillTot, Credit, Debit, Ret, Balance, Loc) VALUES "
      "(3, 1, 4, ?, 'Purchase', 1000, 0, 0, 0, 0, 1), (3, 2, 9, ?, 'Payment', 0, 300, 0, 0, 0, -1), "
      "(3, 3, 6, ?, 'Purchase', 500, 0, 0, 0, 0, 1)",
      {QDate(2026, 1, 1), QDate(2026, 1, 2), QDate(2026, 1, 4)});
  open(1);
  c("Text2")->setText("3");
  c<QDateEdit>("DT1")->setDate(QDate(2026, 1, 5));
  c<QDateEdit>("DT2")->setDate(QDate(2026, 1, 31));
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "PartyDetail");
  // Walked by SNO: 1000 - 300 + 500 = 1200. Taking the row with the highest Entry, 9, would have
  // given 700.
  EXPECT_EQ(caption(p, "Label6"), "Opening Balance :  1200");
  // Nothing falls in the period, so the closing balance equals the opening one.
  EXPECT_EQ(caption(p, "Label7"), "1200.00");
  EXPECT_EQ(caption(p, "Label11"), "Supplier : 3 / Getz");
  EXPECT_TRUE(p->layout().rows().rows.empty());
}

TEST_F(ReportSection, SupplierStatementHeadingAndShortDates) {
  build::Supplier(3).name("Getz").add();
  sql("INSERT INTO SuppAcc (SID, SNO, Entry, Dat, Details, BillTot, Credit, Debit, Ret, Balance, Loc) VALUES "
      "(3, 1, 4, ?, 'Purchase', 1000, 0, 0, 0, 0, 1), (3, 2, 9, ?, 'Payment', 0, 300, 0, 0, 0, -1)",
      {QDate(2026, 1, 1), QDate(2026, 1, 12)});
  open(1);
  c("Text2")->setText("3");
  c<QDateEdit>("DT1")->setDate(QDate(2026, 1, 5));
  c<QDateEdit>("DT2")->setDate(QDate(2026, 1, 31));
  c<QPushButton>("Command2")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  // One entry for each printed line, with tabs between the texts that share a line.
  const QStringList page = report::pageTexts(p->document())[0].split('\n');
  EXPECT_TRUE(page.contains("SUPPLIER ACCOUNT")) << page.join('\n').toStdString();
  // the supplier and the reporting date on one line; the period and the
  // opening balance (on the right) under it
  EXPECT_TRUE(page.contains("Supplier : 3 / Getz\tReporting Date :    Wednesday, December 16, 2026"))
      << page.join('\n').toStdString();
  // The payment of 12 January lies inside the period, so only the purchase counts towards the
  // opening balance.
  EXPECT_TRUE(page.contains(caption(p, "Label15") + "\tOpening Balance :  1000")) << page.join('\n').toStdString();
  EXPECT_EQ(p->layout().find("Label6")->alignment, report::Align::Right);
  EXPECT_TRUE(page.filter(QRegularExpression("^12-Jan-26\t9\tPayment\t")).size() == 1) << page.join('\n').toStdString();
}

TEST_F(ReportSection, AccountBoxFindsByNumberOrNameBeginningWithAPickList) {
  build::Customer(4).name("Bilal Medical").add();
  build::Customer(5).name("Shifa Store").add();
  build::Customer(6).name("Shifa Clinic").add();
  build::Supplier(8).name("Searle").add();
  build::Supplier(9).name("Sami Pharma").add();
  open(0);
  QLineEdit* box = c("Text1");
  FlexGrid* dg = c<FlexGrid>("DG");
  box->setText("4");  // one match: its id, the focus on the report button
  press(box, Qt::Key_Return);
  EXPECT_EQ(box->text(), "4");
  EXPECT_EQ(c<QLabel>("Label1")->text(), "Bilal Medical");
  EXPECT_TRUE(dg->isHidden());

  // a name is never read as code 0: only the names that begin with it
  box->setText("Shifa");
  press(box, Qt::Key_Return);
  EXPECT_FALSE(dg->isHidden());
  // Headings and two names; Bilal Medical does not begin with the text.
  ASSERT_EQ(dg->rows(), 3);  // ordered by name
  EXPECT_EQ(dg->textMatrix(1, 2), "Shifa Clinic");
  EXPECT_EQ(dg->textMatrix(2, 2), "Shifa Store");
  // Row 2 is Shifa Store, stored under 5; Enter in the list writes that id into the box and closes
  // the list.
  dg->setCell(2, 1);
  press(dg, Qt::Key_Return);
  EXPECT_EQ(box->text(), "5");
  EXPECT_EQ(c<QLabel>("Label1")->text(), "Shifa Store");
  EXPECT_TRUE(dg->isHidden());

  // The supplier page has a box and a list of its own, Text2 and DG2, that work alike.
  c<QTabWidget>("SST")->setCurrentIndex(1);
  QLineEdit* sbox = c("Text2");
  sbox->setText("S");
  press(sbox, Qt::Key_Return);
  FlexGrid* dg2 = c<FlexGrid>("DG2");
  EXPECT_EQ(dg2->rows(), 3);  // Sami Pharma, Searle
  press(dg2, Qt::Key_Escape);  // Esc leaves the box as it was
  EXPECT_EQ(sbox->text(), "S");
  EXPECT_TRUE(dg2->isHidden());
  sbox->setText("9");  // a number finds by id
  press(sbox, Qt::Key_Return);
  EXPECT_EQ(c<QLabel>("Label2")->text(), "Sami Pharma");
}

TEST_F(ReportSection, InvoicePageOpensOnTodaysInvoicesAndRightsGateEveryReportButton) {
  build::Customer(1).add();
  open(2, true);
  EXPECT_EQ(w->windowTitle(), "Report Section");
  QTabWidget* sst = c<QTabWidget>("SST");
  EXPECT_EQ(sst->currentIndex(), 2);
  ASSERT_EQ(sst->count(), 11);
  EXPECT_EQ(sst->tabText(8), "&Sale Representative");
  EXPECT_EQ(sst->tabText(9), " Cash Transaction");
  EXPECT_EQ(c("Text11")->text(), "0");  // no invoice today
  EXPECT_EQ(c("Text10")->text(), "0");
  w->resize(900, 560);
  w->show();
  for (int t = 0; t < 4; ++t) {  // pictures of the first four pages to look at
    sst->setCurrentIndex(t);
    testsupport::grabToPng(w, QString("frmReport-tab%1").arg(t));
  }
  // Closed before the invoices are stored, so the next opening has to read them.
  windows::unload(w);

  // Invoice 40 is dated yesterday, which keeps it out of the range: today's run from 41 to 44.
  for (qint64 n : {40, 41, 42, 43, 44})
    sql("INSERT INTO InvM (InvNo, RNDT, Dat, CID) VALUES (?, ?, ?, 1)",
        {n, QString("K%1").arg(n), n == 40 ? kToday.addDays(-1) : kToday});
  open(2, true);
  // Moved away on purpose, to show that coming back to the page resets it.
  c<QDateEdit>("DTN1")->setDate(QDate(2026, 1, 1));
  c<QTabWidget>("SST")->setCurrentIndex(3);
  c<QTabWidget>("SST")->setCurrentIndex(2);  // selected again: back to the month's first day
  EXPECT_EQ(c<QDateEdit>("DTN1")->date(), QDate(2026, 12, 1));
  EXPECT_EQ(c<QDateEdit>("DTN2")->date(), kToday);
  EXPECT_EQ(c("Text11")->text(), "41");
  EXPECT_EQ(c("Text10")->text(), "44");
  EXPECT_EQ(c<QDateEdit>("PRSDt")->date(), kToday);
  EXPECT_FALSE(c<QCheckBox>("Check1")->isChecked());
  // The period boxes wait for their tick in Check1.
  EXPECT_FALSE(c<QDateEdit>("DTN1")->isEnabled());
  const char* buttons[] = {"Command1", "Command2", "Command3", "Command19", "Command5", "Command6", "Command4"};
  for (const char* b : buttons) EXPECT_TRUE(c<QPushButton>(b)->isEnabled()) << b;
  windows::unload(w);

  // The title bar right alone still opens the window, but it enables none of the report buttons
  // listed above.
  ClearRights();
  SetRight(SectTitleBarReports.SV, true);
  open(0);
  for (const char* b : buttons) EXPECT_FALSE(c<QPushButton>(b)->isEnabled()) << b;
}

TEST_F(ReportSection, SalesmanAndRepresentativePagesTakeTodaysInvoicesAndCompaniesByName) {
  build::Customer(1).add();
  sql("INSERT INTO Company (ID, Name) VALUES (1, 'Zeta'), (2, 'Abbott')");
  struct Page {
    int tab;
    const char *from, *to, *company;
  };
  // Two pages with the same behaviour under different control names.
  for (const Page& page : {Page{5, "Text8", "Text9", "Combo1"}, Page{8, "Text14", "Text13", "Combo5"}}) {
    SCOPED_TRACE(page.tab);
    // The first turn leaves its invoices behind, and the second page must again start from a day
    // without any.
    sql("DELETE FROM InvM");
    open(0);
    QTabWidget* sst = c<QTabWidget>("SST");
    sst->setCurrentIndex(page.tab);
    EXPECT_EQ(c(page.from)->text(), "0");  // no invoice today
    EXPECT_EQ(c(page.to)->text(), "0");
    auto* company = c<QComboBox>(page.company);
    ASSERT_EQ(company->count(), 3);
    // Sorted by name, the id in front playing no part: Abbott 2, General 0, Zeta 1.
    EXPECT_EQ(company->itemText(0), "2      Abbott");
    EXPECT_EQ(company->itemText(1), "0      General");
    EXPECT_EQ(company->itemText(2), "1      Zeta");

    for (qint64 n : {50, 51, 52})
      sql("INSERT INTO InvM (InvNo, RNDT, Dat, CID) VALUES (?, ?, ?, 1)",
          {n, QString("S%1").arg(n), n == 50 ? kToday.addDays(-1) : kToday});
    // A typed number does not survive the page being chosen again: 51 and 52 are today's, 50 is
    // yesterday's.
    c(page.from)->setText("7");
    sst->setCurrentIndex(0);
    sst->setCurrentIndex(page.tab);  // chosen again: today's numbers
    EXPECT_EQ(c(page.from)->text(), "51");
    EXPECT_EQ(c(page.to)->text(), "52");
    windows::unload(w);
  }
}

TEST_F(ReportSection, EmployeePageListsByActivityAndPrintsTheList) {
  SetRight(SectEmployee.Rpt, true);
  sql("INSERT INTO Emp (EID, Name, FName, Desg, Act, DOA) VALUES (1, 'Aslam', 'F', 'Clerk', 1, ?), "
      "(2, 'Bilal', 'F', 'Driver', 0, ?), (3, 'Kamran', 'F', 'Guard', 1, ?)",
      {kToday, kToday, kToday});
  open(0);
  c<QTabWidget>("SST")->setCurrentIndex(4);
  FlexGrid* mse = c<FlexGrid>("MSE");
  // Opens on the active employees: headings, Aslam and Kamran.
  ASSERT_EQ(mse->rows(), 3);  // the active ones
  EXPECT_EQ(mse->textMatrix(1, 2), "Aslam");
  EXPECT_EQ(mse->textMatrix(2, 2), "Kamran");
  c<QRadioButton>("Option2")->click();
  ASSERT_EQ(mse->rows(), 2);
  EXPECT_EQ(mse->textMatrix(1, 2), "Bilal");
  // Prints what the list shows, so with the inactive ones chosen it holds Bilal alone.
  c<QPushButton>("Command9")->click();
  ASSERT_EQ(previews().size(), 1);
  ASSERT_EQ(previews().first()->layout().rows().rows.size(), 1u);
  EXPECT_EQ(previews().first()->layout().rows().rows[0][1].toString(), "Bilal");
  delete previews().first();
  c<QRadioButton>("Option3")->click();
  EXPECT_EQ(mse->rows(), 4);
  c<QPushButton>("Command9")->click();
  ASSERT_EQ(previews().size(), 1);
  EXPECT_EQ(previews().first()->layout().rows().rows.size(), 3u);
  EXPECT_TRUE(c<QPushButton>("Command10")->isEnabled());

  // no inactive employee left: nobody to draw a pay statement for
  sql("UPDATE Emp SET Act = 1");
  c<QRadioButton>("Option2")->click();
  EXPECT_EQ(mse->rows(), 1);
  EXPECT_FALSE(c<QPushButton>("Command10")->isEnabled());
  windows::unload(w);

  ClearRights();
  SetRight(SectTitleBarReports.SV, true);
  // Everyone is active by now, so the list is not empty: it is the lack of the employee right that
  // disables both buttons.
  open(4, true);
  EXPECT_FALSE(c<QPushButton>("Command9")->isEnabled());
  EXPECT_FALSE(c<QPushButton>("Command10")->isEnabled());
}

TEST_F(ReportSection, SalaryPageTakesMonthsAndOneEmployee) {
  sql("INSERT INTO Emp (EID, Name, Desg, Act) VALUES (1, 'Aslam', 'Clerk', 1), (2, 'Bilal', 'Driver', 0)");
  sql("INSERT INTO MonthCrt (SNO, Mont, Yr, MonthNo, Clos) VALUES (1, 'Nov-2026', 2026, 11, 1), "
      "(2, 'Dec-2026', 2026, 12, 0)");
  // The Total differs in every row, so a list of totals tells exactly which rows the report took.
  sql("INSERT INTO MonthSalary (SNO, EID, Name, Mont, MCNo, Total) VALUES (1, 1, 'Aslam', 'Nov-2026', 1, 100), "
      "(2, 1, 'Aslam', 'Dec-2026', 2, 200), (3, 2, 'Bilal', 'Dec-2026', 2, 300)");
  open(0);
  c<QTabWidget>("SST")->setCurrentIndex(6);
  auto* from = c<QComboBox>("Combo2");
  auto* to = c<QComboBox>("Combo3");
  ASSERT_EQ(from->count(), 2);
  ASSERT_EQ(to->count(), 2);
  EXPECT_TRUE(from->itemText(1).endsWith("Dec-2026")) << from->itemText(1).toStdString();
  EXPECT_FALSE(from->isEnabled());
  FlexGrid* mss = c<FlexGrid>("MSS");
  EXPECT_FALSE(mss->isEnabled());
  ASSERT_EQ(mss->rows(), 2);  // the active one
  // Closes the previews of the run before, presses the report button and returns the Total of each
  // row; "no report" stands for anything but one preview. The new preview stays open, so its
  // caption can be read afterwards.
  auto totals = [&] {
    // Takes the message, should the page show one instead of a report.
    ui::Script script;
    for (report::Preview* p : previews()) delete p;
    c<QPushButton>("Command11")->click();
    QStringList out;
    if (previews().size() != 1) return QStringList{"no report"};
    const auto& rows = previews().first()->layout().rows();
    for (const QVariantList& r : rows.rows) out << QString::number(r[rows.column("Total")].toDouble());
    return out;
  };
  EXPECT_EQ(totals(), (QStringList{"100", "200", "300"}));  // no criteria: every row

  c<QCheckBox>("Check12")->setChecked(true);
  EXPECT_TRUE(from->isEnabled());
  from->setCurrentIndex(1);
  to->setCurrentIndex(1);
  // From and to are both December, which leaves out November's 100.
  EXPECT_EQ(totals(), (QStringList{"200", "300"}));
  EXPECT_EQ(caption(previews().first(), "Label2"), "From :Dec-2026  To : Dec-2026");

  // Option8 brings the inactive employee in; "bil" then narrows the list to Bilal, whatever the
  // case of the letters.
  c<QCheckBox>("Check13")->setChecked(true);
  c<QRadioButton>("Option8")->click();
  EXPECT_EQ(mss->rows(), 3);
  c("Text3")->setText("bil");
  ASSERT_EQ(mss->rows(), 2);
  mss->setCurrentCell(1, 1);
  EXPECT_EQ(totals(), (QStringList{"300"}));
  EXPECT_TRUE(caption(previews().first(), "Label2").endsWith("Employee : 2 / Bilal"));
}

TEST_F(ReportSection, BankPageOpensOnTheMonthAndListsAtOnce) {
  SetRight(SectBank.Rpt, true);
  sql("INSERT INTO Bank (BSNO, Name) VALUES (2, 'HBL'), (3, 'MCB')");
  // Entry 1 is a month old and entry 4 belongs to the other bank; entry 2 sits on the first of the
  // month, the first day that still counts.
  for (auto [n, bank, d] : {std::tuple{1, 2, kToday.addMonths(-1)}, {2, 2, QDate(2026, 12, 1)}, {3, 2, kToday},
                            {4, 3, kToday}})
    sql("INSERT INTO BStat (Nbr, BSNO, Dat, Detail, Deposite, Withdrawal, Bal) VALUES (?, ?, ?, 'x', 10, 0, 10)",
        {n, bank, d});
  open(0);
  QTabWidget* sst = c<QTabWidget>("SST");
  sst->setCurrentIndex(7);
  EXPECT_EQ(c<QDateEdit>("DTB1")->date(), QDate(2026, 12, 1));
  EXPECT_EQ(c<QDateEdit>("DTB2")->date(), kToday);
  auto* bank = c<QComboBox>("Combo4");
  ASSERT_EQ(bank->count(), 2);
  EXPECT_TRUE(bank->currentText().endsWith("HBL"));
  FlexGrid* msr = c<FlexGrid>("MSR");
  EXPECT_EQ(msr->rows(), 3);  // HBL's two rows of this month, listed without "List"

  c<QDateEdit>("DTB1")->setDate(QDate(2026, 1, 1));
  sst->setCurrentIndex(0);
  sst->setCurrentIndex(7);  // chosen again: the month and the list return
  EXPECT_EQ(c<QDateEdit>("DTB1")->date(), QDate(2026, 12, 1));
  EXPECT_EQ(msr->rows(), 3);
  // the list follows the bank "List" is pressed for
  bank->setCurrentIndex(1);
  c<QPushButton>("Command12")->click();
  // MCB has a single entry, below the headings.
  EXPECT_EQ(msr->rows(), 2);
}

TEST_F(ReportSection, InvoiceDetailsCriteriaSearchAndExport) {
  build::Customer(1).name("Ali O'Brien").add();
  build::Customer(2).name("Obaid Traders").add();
  build::Customer(3).name("Hamid O'Bannon").add();
  build::Item("A1").name("Amoxil").stp(100).company(0).add();
  for (int n : {1, 2})
    sql("INSERT INTO InvM (InvNo, RNDT, Dat, CID, SRID) VALUES (?, ?, ?, ?, 0)",
        {n, QString("K%1").arg(n), kToday.addDays(-n), n});
  sql("INSERT INTO Invoice (SNO, Invno, Code, Name, STP, Qty, Bon, Disc, Stax, NET, Profit) VALUES "
      "(1, 1, 'A1', 'Amoxil', 100, 2, 0, 0, 0, 200, 20), (1, 2, 'A1', 'Amoxil', 100, 3, 0, 0, 0, 300, 30)");
  open(2, true);
  ui::Script script;
  // "Customer" ticked with an empty list
  c<QCheckBox>("Check2")->setChecked(true);
  c("Text5")->setText("nobody");
  c<QPushButton>("Command3")->click();
  EXPECT_TRUE(previews().isEmpty());
  ASSERT_TRUE(script.last());
  EXPECT_EQ(script.last()->text, "Select a customer Please.");
  EXPECT_EQ(script.last()->title, "Customer?");

  c("Text5")->setText("O'B");  // containing, the quote a plain character
  FlexGrid* msn = c<FlexGrid>("MSN");
  ASSERT_EQ(msn->rows(), 3);
  // Ordered by name. "Obaid Traders" has no quote after its O and stays out.
  EXPECT_EQ(msn->textMatrix(1, 2), "Ali O'Brien");
  EXPECT_EQ(msn->textMatrix(2, 2), "Hamid O'Bannon");

  // The report takes the customer of the current row, here customer 1 with invoice 1.
  msn->setCell(1, 1);
  c<QCheckBox>("Check1")->setChecked(true);
  c<QPushButton>("Command3")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  // Check1 adds the period, which here runs from the first of the month to today.
  EXPECT_EQ(caption(p, "Label7"), "From :01/12/2026  To : 16/12/2026   Customer : 1 / Ali O'Brien");
  ASSERT_EQ(p->layout().rows().rows.size(), 1u);
  EXPECT_EQ(p->layout().rows().rows[0][7].toDouble(), 200);  // Total

  QStringList opened;
  // Takes the place of opening the file on the desktop, so the test gets the path of the exported
  // sheet.
  ui::setFileOpener([&](const QString& path) {
    opened << path;
    return true;
  });
  // Without the customer criterion both invoices of the period are exported.
  c<QCheckBox>("Check2")->setChecked(false);
  c<QPushButton>("Command19")->click();
  ASSERT_EQ(opened.size(), 1);
  const testsupport::Sheet sheet = testsupport::readFirstSheet(opened[0]);
  EXPECT_EQ(sheet.at("C1").value, "InvNo");
  EXPECT_EQ(sheet.at("C2").value, "1");
  EXPECT_EQ(sheet.at("C3").value, "2");

  // a query that fails says why, not that there is nothing to export
  sql(db::dialect::dropView("SaleAndReturn"));
  script.clear();
  c<QPushButton>("Command19")->click();
  ui::setFileOpener({});
  // Still the one file from before: the failed export opened none.
  EXPECT_EQ(opened.size(), 1);
  ASSERT_EQ(script.shown().size(), 1u);
  EXPECT_EQ(script.last()->title, "Error");
  EXPECT_EQ(script.last()->icon(), unsigned(ui::Critical));
  EXPECT_NE(script.last()->text, "Zero records to export");
}

TEST_F(ReportSection, PostingAndPrsOfARunOfInvoices) {
  build::Customer(3).name("Rehman Store").address("Main Bazar").add();
  build::Customer(4).name("Counter").type(0).add();
  build::Item("A1").name("Amoxil").stp(100).opening(50).add();
  build::Item("B2").name("Brufen").stp(60).opening(20).add();
  sql("INSERT INTO InvM (InvNo, RNDT, Dat, CID, Txt) VALUES (12, 'K12', ?, 3, 'Rehman Store'), "
      "(13, 'K13', ?, 4, 'Walk in')",
      {kToday, kToday});
  sql("INSERT INTO Invoice (SNO, Invno, Code, Name, STP, Qty, Bon) VALUES (1, 12, 'A1', 'Amoxil', 100, 10, 0), "
      "(2, 12, 'B2', 'Brufen', 60, 5, 0), (1, 13, 'B2', 'Brufen', 60, 1, 0)");
  // A1 came back twice, in returns that name no invoice
  sql("INSERT INTO InvR (InvNo, RNDT, Dat, CID) VALUES (12, 'R12', ?, 3), (14, 'R14', ?, 3)", {kToday, kToday});
  sql("INSERT INTO InvoiceR (SNO, Invno, Code, Name, STP, Qty, Bon) VALUES (1, 12, 'A1', 'Amoxil', 100, 2, 0), "
      "(1, 14, 'A1', 'Amoxil', 100, 3, 0)");
  // customer 3 owes 1000; invoice 12 of 988 with 500 received; a later
  // return numbered 12 too. Balances stale until the sheet walks them.
  sql("INSERT INTO CustAcc (CID, SNO, Entry, Dat, RefNo, RNDT, BillTot, Credit, Debit, Ret, Balance, LOC) VALUES "
      "(3, 1, 1, ?, 0, NULL, 0, 1000, 0, 0, 0, 0), (3, 2, 2, ?, 12, 'K12', 988, 0, 500, 0, 0, 1), "
      "(3, 3, 3, ?, 12, 'R12', 200, 0, 0, 200, 0, 2), (4, 1, 4, ?, 13, 'K13', 60, 0, 60, 0, 77, 1)",
      {kToday.addDays(-5), kToday, kToday, kToday});
  open(2, true);
  c("Text11")->setText("12");
  c("Text10")->setText("13");
  c<QPushButton>("Command5")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* posting = previews().first();
  EXPECT_EQ(caption(posting, "Label1"), "From Inv # 12  To:13");
  // Refers into the preview, as the sheet further down does, so its checks come before the delete.
  const auto& rows = posting->layout().rows().rows;
  ASSERT_EQ(rows.size(), 3u);  // one row per invoice line
  // Invno, Code, Name, Qty, QR, NQS, CQty, NetAmt
  EXPECT_EQ(rows[0][1].toString(), "A1");
  // 2 + 3 came back over two returns, which leaves 10 - 5 = 5 sold at 100 each, 500. The two
  // returns do not split the invoice line in two.
  EXPECT_EQ(rows[0][4].toDouble(), 5);
  EXPECT_EQ(rows[0][5].toDouble(), 5);
  EXPECT_EQ(rows[0][7].toDouble(), 500);
  EXPECT_EQ(rows[1][4].toDouble(), 0);
  EXPECT_EQ(rows[1][7].toDouble(), 300);
  delete posting;

  c<QPushButton>("Command6")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* prs = previews().first();
  EXPECT_EQ(prs->layout().name, "PRS");
  EXPECT_EQ(caption(prs, "Label11"), "From Inv # 12  To : 13");
  EXPECT_EQ(caption(prs, "Label13"), "Date : 16-December-2026");
  const auto& sheet = prs->layout().rows().rows;
  ASSERT_EQ(sheet.size(), 2u);  // the return numbered 12 doubles no line
  // InvNo, Txt, Address, CID, prevBal, invtotal, Rec, CBal, Balance
  EXPECT_EQ(sheet[0][4].toDouble(), 1000);
  // The total is the account row's 988; the lines at their prices would make 10 x 100 + 5 x 60 =
  // 1300.
  EXPECT_EQ(sheet[0][5].toDouble(), 988);
  EXPECT_EQ(sheet[0][6].toDouble(), 500);
  // 988 - 500 = 488 of this invoice is still open, and with the 1000 from before it makes 1488.
  // The later return of 200 is not in it.
  EXPECT_EQ(sheet[0][7].toDouble(), 488);
  EXPECT_EQ(sheet[0][8].toDouble(), 1488);
  // Customer 4 has type 0; a walk would have turned the stored 77 into 60 - 60 = 0.
  EXPECT_EQ(sheet[1][8].toDouble(), 77);  // a counter sale's balance is not walked
  delete prs;

  c("Text11")->setText("13");  // from beyond to: empty
  c("Text10")->setText("12");
  c<QPushButton>("Command5")->click();
  ASSERT_EQ(previews().size(), 1);
  EXPECT_TRUE(previews().first()->layout().rows().rows.empty());
}

TEST_F(ReportSection, PurchaseDetailsBySupplier) {
  build::Supplier(5).name("Getz Pharma").add();
  build::Supplier(6).name("Searle").add();
  sql("INSERT INTO PurchM (CRD, RNDT, Dat, SID) VALUES (1, 'P1', ?, 5), (2, 'P2', ?, 6)", {kToday, kToday});
  sql("INSERT INTO Purchase (SNO, Crd, Code, Name, TP, Qty, Bon, Net, Stax, Disc) VALUES "
      "(1, 1, 'A1', 'Amoxil', 90, 10, 1, 900, 0, 0), (1, 2, 'B2', 'Brufen', 50, 4, 0, 200, 0, 0)");
  open(3, true);
  ui::Script script;
  c<QCheckBox>("Check4")->setChecked(true);
  FlexGrid* msp = c<FlexGrid>("MSP");
  EXPECT_EQ(msp->rows(), 4);  // General, 5, 6
  c("Text6")->setText("sear");
  ASSERT_EQ(msp->rows(), 2);
  // No row is chosen by hand: the narrowed list holds Searle alone, and the report takes it.
  c<QPushButton>("Command4")->click();
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  // No period in the caption, since only the supplier criterion has been ticked.
  EXPECT_EQ(caption(p, "Label7"), "   Supplier : 6 / Searle");
  ASSERT_EQ(p->layout().rows().rows.size(), 1u);
  EXPECT_EQ(p->layout().rows().rows[0][3].toString(), "Brufen");
}

TEST_F(ReportSection, MonthWiseSummaryKeepsOtherComputersRowsAndFailsWhole) {
  build::Customer(1).add();
  sql("INSERT INTO InvM (InvNo, RNDT, Dat, CID) VALUES (1, 'K1', ?, 1)", {QDate(2026, 1, 10)});
  sql("INSERT INTO Invoice (SNO, Invno, Code, Name, Qty, NET, Profit) VALUES (1, 1, 'A1', 'x', 1, 60, 6), "
      "(2, 1, 'A1', 'x', 1, 40, 4)");
  sql("INSERT INTO InvR (InvNo, RNDT, Dat, CID) VALUES (1, 'R1', ?, 1), (2, 'R2', ?, 1)",
      {QDate(2026, 1, 20), QDate(2026, 2, 3)});
  sql("INSERT INTO InvoiceR (SNO, Invno, Code, Name, Qty, NET, Profit) VALUES (1, 1, 'A1', 'x', 1, 20, 2), "
      "(1, 2, 'A1', 'x', 1, 5, 1)");
  // A leftover row of this computer with serial 7, which the run must replace, and one of another
  // computer, which it must leave alone.
  sql("INSERT INTO General (SNO, A1, CompN) VALUES (1, 999, 'PC2'), (7, 1, 'PC1')");

  ui::Script script;
  MonthWiseReport();
  EXPECT_TRUE(script.shown().empty());
  const QString mine = "SELECT %1 FROM General WHERE CompN = 'PC1' ORDER BY SNO";
  EXPECT_EQ(numbers(mine.arg("SNO")), (QList<double>{1, 2}));
  QSqlQuery q = db::exec(db::Query("SELECT A1, B1, C1, D1, E1, F1, RefNo FROM General WHERE CompN = 'PC1' ORDER BY SNO"));
  // The columns run sales, profit, returns, returned profit, then both differences. January: 60 +
  // 40 = 100 less 20 gives 80, and 10 - 2 = 8. February has only a return of 5, hence 0 - 5 = -5
  // and 0 - 1 = -1.
  const QList<QList<double>> expected = {{100, 10, 20, 2, 80, 8}, {0, 0, 5, 1, -5, -1}};
  for (const QList<double>& e : expected) {
    ASSERT_TRUE(q.next());
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(q.value(i).toDouble(), e[i]) << i;
    EXPECT_EQ(q.value(6).toString(), "2026");
  }
  EXPECT_EQ(numbers("SELECT A1 FROM General WHERE CompN = 'PC2'"), QList<double>{999});
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews().first();
  EXPECT_EQ(p->layout().name, "rptMonthRep");
  testsupport::savePng(report::renderPage(p->document(), 0, 96), "rptMonthRep");
  // Gone before the second run, so that an empty previews() proves that run showed none.
  delete p;

  // a run made to fail: the insert cannot land, the old rows stay
  sql(db::dialect::renameColumn("General", "F1", "F9"));
  MonthWiseReport();
  ASSERT_TRUE(script.last());
  EXPECT_EQ(script.last()->title, "Error");
  EXPECT_TRUE(previews().isEmpty());
  EXPECT_EQ(numbers(mine.arg("A1")), (QList<double>{100, 0}));
}

TEST_F(ReportSection, ScratchRowsRoundWholeColumnsAlikeOnBothEngines) {
  // The last argument names the columns kept as whole numbers; A1 is not among them and keeps its
  // 2.5.
  documents::ScratchRows rows("General", "SNO, A1, D1, E1", {"D1", "E1"});
  rows.add({1, 2.5, 2.5, -2.5});
  rows.add({2, 0.5, 80.49, -0.5});
  rows.replace();
  // 2.5 goes to 3 and -2.5 to -3, halves away from zero, where rounding to even would give 2 and
  // -2; 80.49 falls to 80.
  EXPECT_EQ(numbers("SELECT D1 FROM General ORDER BY SNO"), (QList<double>{3, 80}));
  EXPECT_EQ(numbers("SELECT E1 FROM General ORDER BY SNO"), (QList<double>{-3, -1}));
  EXPECT_EQ(numbers("SELECT A1 FROM General ORDER BY SNO"), (QList<double>{2.5, 0.5}));
}

}  // namespace
