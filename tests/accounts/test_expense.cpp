/*
 * Exercises expense entry against a test database, first through the expense functions and then
 * through the frmExp window. The fixture stores users 1 and 2 and the heads 7 Rent and 12 Tea
 * Bills, which later tests refer to by code. Rows built by row() go into SaveExpense and are read
 * back by SQL, by the search builders or off the window's grids and labels. The window test is one
 * long sequence: its totals and row counts depend on what the earlier steps stored or selected.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

#include "accounts/Expense.h"
#include "accounts/RegisterAccounts.h"
#include "accounts/frmExp.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/HostileNumbers.h"
#include "support/TestDb.h"
#include "support/Workers.h"

using db::Query;

namespace {

const QDate kToday = testsupport::kFixedNow.date();

class ExpenseTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectEmployee.SV, SectEmployee.Dlt, SectEmployee.Rpt}) SetRight(r, true);
    build::User(1);
    build::User(2, "cashier");
    // Saves made through the window are stored under this user, so the window test expects UID 1
    // on the expense it enters and on the one it saves again.
    App().CurUID = 1;
    db::exec(Query("INSERT INTO ExpHead (EHead, HName) VALUES (7, 'Rent'), (12, 'Tea Bills')"));
  }
};

// The head is given as a list item, such as "7      Rent", and parsed here. With proposed true
// SaveExpense may move on to another number when sno is taken; with false the row is written under
// exactly sno, whether or not it exists yet.
expense::Row row(qint64 sno, bool proposed, const QString& head, double amount, const QDate& date, int uid = 1) {
  expense::Row r;
  r.sno = sno;
  r.proposed = proposed;
  r.date = date;
  r.head = expense::HeadOfItem(head);
  r.details = "paid";
  r.amount = amount;
  r.uid = uid;
  return r;
}

// Leading blanks are skipped and the name loses its outer blanks, so "  12      Fuel " gives 12
// and "Fuel", while the blank inside "Tea Bills" stays. An item without a leading code comes back
// with ok false.
TEST(ExpenseHeads, CodeUpToTheFirstBlankAndNameAfterTheBlanks) {
  struct Case {
    const char* item;
    bool ok;
    qint64 code;
    const char* name;
  } cases[] = {{"7      Rent", true, 7, "Rent"},
               {"1234    Tea Bills", true, 1234, "Tea Bills"},
               {"  12      Fuel ", true, 12, "Fuel"},
               {"", false, 0, ""},
               {"Rent", false, 0, ""}};
  for (const Case& c : cases) {
    const expense::Head h = expense::HeadOfItem(c.item);
    EXPECT_EQ(h.ok, c.ok) << c.item;
    if (c.ok) {
      EXPECT_EQ(h.code, c.code) << c.item;
      EXPECT_EQ(h.name, c.name) << c.item;
    }
  }
}

// Plays the second station: user 2 saves under proposed number 1. The 0 returned here is what the
// test expects back from runWorkers.
int expenseStation(int) {
  App().CurUID = 2;
  expense::SaveExpense(row(1, true, "12      Tea Bills", 80, QDate(2026, 12, 1), 2));
  return 0;
}
const testsupport::RegisterWorker kExpenseStation("expense-station", expenseStation);

TEST_F(ExpenseTest, TwoStationsSavingNewExpensesKeepBoth) {
  const qint64 proposal = expense::ProposedNumber();
  EXPECT_EQ(proposal, 1);
  // Has to run between the proposal and the save below. The worker takes number 1 in that gap, so
  // SaveExpense finds the proposed number used, stores this expense under 2 and returns 2.
  EXPECT_EQ(testsupport::runWorkers("expense-station", 1), std::vector<int>{0});
  EXPECT_EQ(expense::SaveExpense(row(proposal, true, "7      Rent", 5000, kToday)), 2);
  QSqlQuery r = db::exec(Query("SELECT SNO, EHead, HName, Amount, UID FROM Exp ORDER BY SNO"));
  QStringList rows;
  while (r.next())
    rows << QString("%1 %2 %3 %4 %5").arg(r.value(0).toInt()).arg(r.value(1).toInt()).arg(r.value(2).toString())
                .arg(r.value(3).toDouble()).arg(r.value(4).toInt());
  EXPECT_EQ(rows, QStringList({"1 12 Tea Bills 80 2", "2 7 Rent 5000 1"}));
  // a number loaded from the list rewrites that expense
  EXPECT_EQ(expense::SaveExpense(row(1, false, "7      Rent", 90, kToday)), 1);
  EXPECT_EQ(ValNum(GetValue("Exp", "Amount", {"SNO = 1"})), 90);
  EXPECT_EQ(RecCount("Exp"), 2);
  // The result tells whether a row was deleted, so deleting the same number again gives false
  // rather than an error.
  EXPECT_TRUE(expense::DeleteExpense(1));
  EXPECT_FALSE(expense::DeleteExpense(1));
}

// The row query and the sum query are built from the same criteria and must agree. Head 12 gives
// 80 + 120 = 200.00. The date range ends on 5 December and still counts that day's expense. The
// one expense of November is under head 7, so asking for head 12 there gives no rows and a sum of
// "0.00", not an empty text.
TEST_F(ExpenseTest, SearchNarrowsByEachTickedCriterion) {
  expense::SaveExpense(row(1, false, "7      Rent", 5000, QDate(2026, 11, 30)));
  expense::SaveExpense(row(2, false, "12      Tea Bills", 80, QDate(2026, 12, 2), 2));
  expense::SaveExpense(row(3, false, "12      Tea Bills", 120, QDate(2026, 12, 5)));
  // Criteria is filled by position: the date flag with its two dates, the head flag with a code,
  // the user flag with an id. Reordering its fields would change what these cases mean.
  struct Case {
    const char* what;
    expense::Criteria c;
    int rows;
    const char* sum;
  } cases[] = {
      {"nothing ticked", {}, 3, "5200.00"},
      {"date", {true, QDate(2026, 12, 1), QDate(2026, 12, 5)}, 2, "200.00"},
      {"head", {false, {}, {}, true, 12}, 2, "200.00"},
      {"user", {false, {}, {}, false, 0, true, 2}, 1, "80.00"},
      {"date and head", {true, QDate(2026, 11, 1), QDate(2026, 11, 30), true, 12}, 0, "0.00"},
  };
  for (const Case& c : cases) {
    FlexGrid g;
    FillGrid(expense::BuildExpenseSql(c.c), &g);
    // The heading row is counted by rows(), so an empty result still has one row.
    EXPECT_EQ(g.rows() - 1, c.rows) << c.what;
    EXPECT_EQ(SumQry(expense::ExpenseSum(c.c)), c.sum) << c.what;
  }
}

// Looks the preview up by type, as the click that opens it hands back no pointer. allWidgets() has
// no fixed order and includes hidden widgets, so the answer is definite only while a single
// preview exists; with none it is null.
report::Preview* shownPreview() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) return p;
  return nullptr;
}

TEST_F(ExpenseTest, WindowSavesListsEditsAndReports) {
  // Stored before the window opens, so the window proposes 2, and dated in the previous month, so
  // the list leaves it out until the From Date is moved back.
  expense::SaveExpense(row(1, false, "12      Tea Bills", 80, QDate(2026, 11, 20), 2));
  registerAccountsWindows();
  auto* w = qobject_cast<frmExp*>(windows::open("frmExp"));
  ASSERT_NE(w, nullptr);
  ui::Script s;
  auto* number = w->findChild<QLineEdit*>("Text1");
  auto* head = w->findChild<QComboBox*>("Combo3");
  auto* details = w->findChild<QPlainTextEdit*>("Text4");
  auto* amount = w->findChild<QLineEdit*>("Text5");
  auto click = [w](const char* name) { w->findChild<QPushButton*>(name)->click(); };
  EXPECT_EQ(number->text(), "2");
  ASSERT_EQ(head->count(), 2);
  EXPECT_EQ(head->itemText(0), "7      Rent");
  // the list starts at the month's first day
  EXPECT_EQ(w->findChild<FlexGrid*>("AsGrd")->rows(), 1);

  head->setCurrentIndex(0);
  details->setPlainText("December rent");
  click("Command1");
  EXPECT_EQ(s.last()->text, "Enter Amount Please");
  EXPECT_EQ(s.last()->title, "Exp");
  EXPECT_EQ(RecCount("Exp"), 1);
  amount->setText("5000");
  click("Command1");
  QSqlQuery r = db::exec(Query("SELECT EHead, HName, Details, Amount, UID, Dat FROM Exp WHERE SNO = 2"));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 7);
  EXPECT_EQ(r.value(1).toString(), "Rent");
  EXPECT_EQ(r.value(2).toString(), "December rent");
  EXPECT_EQ(r.value(3).toDouble(), 5000);
  EXPECT_EQ(r.value(4).toInt(), 1);
  EXPECT_EQ(r.value(5).toDate(), kToday);
  EXPECT_EQ(number->text(), "2");  // not advanced until Clear
  // The total covers the listed rows alone: the 80 of 20 November is stored but lies before the
  // From Date.
  EXPECT_EQ(w->findChild<QLabel*>("Label3")->text(), "5000.00");

  // an earlier From Date lengthens the list and its total
  w->findChild<QDateEdit*>("DTS")->setDate(QDate(2026, 11, 1));
  auto* list = w->findChild<FlexGrid*>("AsGrd");
  EXPECT_EQ(list->rows(), 3);
  EXPECT_EQ(w->findChild<QLabel*>("Label3")->text(), "5080.00");
  // editing the first row brings back its head as code and name
  click("Command2");
  // The edit button works on the grid's current row, so the cell is chosen first. Row 0 is the
  // heading, which makes row 1 expense 1.
  list->setCell(1, 1);
  click("Command5");
  EXPECT_EQ(number->text(), "1");
  // Four blanks here against six in the list items: the text is not an exact copy of an item, yet
  // the code must still be read from it, as the EHead check after the save shows.
  EXPECT_EQ(head->currentText(), "12    Tea Bills");
  amount->setText("85");
  click("Command1");
  EXPECT_EQ(ValNum(GetValue("Exp", "Amount", {"SNO = 1"})), 85);
  EXPECT_EQ(ValNum(GetValue("Exp", "EHead", {"SNO = 1"})), 12);
  testsupport::grabToPng(w, "frmExp-entry");

  // the head grid: a head named by an expense keeps its code and stays
  auto* grid = w->findChild<DataGrid*>("DGEx");
  s.clear();
  // Column 0 is the code and column 1 the name. Expense 2 is stored under head 7, so changing the
  // code and deleting the row are refused, while a new name is written through.
  EXPECT_FALSE(grid->setText(0, 0, "8"));
  EXPECT_EQ(s.last()->text, "Expenses are entered under this head.");
  EXPECT_FALSE(grid->deleteRow(0));
  EXPECT_TRUE(grid->setText(0, 1, "Office Rent"));
  EXPECT_EQ(ValText(GetValue("ExpHead", "HName", {"EHead = 7"})), "Office Rent");
  db::exec(Query("INSERT INTO ExpHead (EHead, HName) VALUES (20, 'Fuel')"));
  // The head was inserted by SQL, so the grid has no row 2 for it until it is bound again.
  grid->rebind();
  EXPECT_TRUE(grid->setText(2, 0, "21"));
  EXPECT_TRUE(grid->deleteRow(2));
  EXPECT_EQ(RecCount("ExpHead"), 2);

  // nothing ticked: every expense, and "All" three times on the report
  auto* tabs = w->findChild<QTabWidget*>("SST");
  click("Command8");
  EXPECT_EQ(tabs->currentIndex(), 1);
  click("Command6");
  EXPECT_EQ(w->findChild<FlexGrid*>("MSS")->rows(), 3);
  EXPECT_EQ(w->findChild<FlexGrid*>("MSS")->textMatrix(1, 2), "20/11/26");
  EXPECT_EQ(w->findChild<QLabel*>("Label4")->text(), "5085.00");
  s.clear();
  click("Command7");
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  report::Preview* p = shownPreview();
  ASSERT_NE(p, nullptr);
  const QString page = report::pageTexts(p->document()).join('\n');
  for (const char* part : {"Expense Report", "Date  : All", "Exp. Head  : All", "User Name : All", "December rent",
                           "5085.00"})
    EXPECT_TRUE(page.contains(part)) << part << "\n" << page.toStdString();
  p->close();
  w->findChild<QCheckBox*>("Check3")->setChecked(true);
  auto* users = w->findChild<QComboBox*>("Combo2");
  ASSERT_EQ(users->count(), 1);  // the expense of user 2 was saved again by user 1
  EXPECT_EQ(users->currentText(), "1");
  click("Command6");
  // Both expenses belong to user 1 by now, so narrowing to that user still leaves the heading and
  // two rows.
  EXPECT_EQ(w->findChild<FlexGrid*>("MSS")->rows(), 3);
  testsupport::grabToPng(w, "frmExp-search");
  ui::CloseWindow(w);
}

}  // namespace

// A head's code is written to its row as it is entered in the head grid: a
// whole code, typed or pasted every way, never a sign, an exponent or a
// number past what the column holds.
TEST_F(ExpenseTest, HeadCodesInTheGridAreWholeCodesWithinTheColumn) {
  registerAccountsWindows();
  // a window an earlier test closed goes before this one opens
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto* w = qobject_cast<frmExp*>(windows::open("frmExp"));
  ASSERT_NE(w, nullptr);
  w->findChild<QTabWidget*>("SST")->setCurrentIndex(2);
  auto* grid = w->findChild<DataGrid*>("DGEx");
  // the other head out of the way of the codes entered (12 among them)
  db::exec(Query("UPDATE ExpHead SET EHead = 30 WHERE EHead = 12"));
  grid->rebind();  // the window may stay open from an earlier test
  // The checks below edit row 0 and read the result back by the name Rent, so that row must be
  // Rent. No expense is stored in this test, which leaves its code free to change.
  ASSERT_EQ(grid->text(0, 1), "Rent");
  testsupport::CheckHostileCells({"EHead", grid, 0, "EHead", false, testsupport::CellLimit::Code, [] {
                                    return testsupport::StoredNumber(Query("SELECT EHead FROM ExpHead WHERE HName = 'Rent'"));
                                  }});
}
