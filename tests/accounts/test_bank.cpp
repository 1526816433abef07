/*
 * Tests the bank accounts on two levels: the functions that save, delete, recalculate and list
 * entries, and the window built on them. A stored balance is the running sum of a bank's entries
 * in number order, so many checks save a few entries and compare the resulting chain as
 * "number:balance" text. One test lets several workers save into the same bank at once and then
 * asks the recalculation whether a row is wrong. The last test walks through the window's pages up
 * to the printed statement.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>

#include "accounts/Bank.h"
#include "accounts/RegisterAccounts.h"
#include "accounts/frmBank.h"
#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "core/WindowRegistry.h"
#include "documents/Posting.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "support/Builders.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Workers.h"

using db::Query;

namespace {

const QDate kToday = testsupport::kFixedNow.date();

void sql(const char* text) { db::exec(Query::trusted(QString::fromUtf8(text))); }

// "nbr:bal" of a bank's rows in number order.
QString balances(qint64 bank) {
  // Sorted by number and not by date, because that is the order the balances are summed in.
  // Amounts are written with six significant digits, so this text suits small sums; the test with
  // cents reads its balance directly.
  QSqlQuery r = db::exec(Query("SELECT Nbr, Bal, Deposite, Withdrawal FROM BStat WHERE BSNO = ? ORDER BY Nbr", {bank}));
  QStringList out;
  while (r.next()) out << QString("%1:%2").arg(r.value(0).toLongLong()).arg(r.value(1).toDouble());
  return out.join(' ');
}

// Builds an entry of user 1 dated today. With proposed false the number is meant as given, and
// saving an existing number edits that row; with true a taken number may be replaced by a new one.
bank::Entry entry(qint64 nbr, double amount, bool withdrawal, qint64 bankCode = 1, bool proposed = false) {
  bank::Entry e;
  e.nbr = nbr;
  e.proposed = proposed;
  e.bank = bankCode;
  e.date = kToday;
  e.detail = withdrawal ? "cheque" : "cash in";
  e.amount = amount;
  e.withdrawal = withdrawal;
  e.uid = 1;
  return e;
}

class BankTest : public DbTest {
 protected:
  // Both banks are present from the start, because an entry for a bank without a row is refused.
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectBank.SV, SectBank.Dlt, SectBank.Rpt}) SetRight(r, true);
    build::User(1);
    App().CurUID = 1;
    sql("INSERT INTO Bank (BSNO, Name, AccNo, Contact) VALUES (1, 'Habib Bank', '0101-55', '021-111'), "
        "(2, 'Meezan Bank', '0202-77', '021-222')");
  }
};

TEST_F(BankTest, BalancesFollowEntriesEditsAndDeletionsInNumberOrder) {
  EXPECT_EQ(bank::SaveEntry(entry(1, 5000, false)), 1);
  EXPECT_EQ(bank::SaveEntry(entry(2, 1200, true)), 2);
  EXPECT_EQ(balances(1), "1:5000 2:3800");
  // Saving number 1 again edits it: 4000 - 1200 gives 2800, so the later row is rewritten as well.
  bank::SaveEntry(entry(1, 4000, false));
  EXPECT_EQ(balances(1), "1:4000 2:2800");
  // an entry number of a deposit saved from the withdrawal side turns it over
  bank::SaveEntry(entry(1, 4000, true));
  // As a withdrawal the first row gives -4000, and the second follows with -4000 - 1200 = -5200.
  EXPECT_EQ(balances(1), "1:-4000 2:-5200");
  bank::SaveEntry(entry(1, 4000, false));
  // an earlier date still takes its balance from the highest number
  bank::Entry early = entry(3, 100, false);
  early.date = kToday.addDays(-40);
  bank::SaveEntry(early);
  // Entry 3 is dated 40 days back and still adds its 100 to the 2800 of entry 2.
  EXPECT_EQ(balances(1), "1:4000 2:2800 3:2900");
  bank::DeleteEntry(1, 1);
  // Without the 4000 of entry 1 the chain starts at zero: -1200, then -1200 + 100 = -1100.
  EXPECT_EQ(balances(1), "2:-1200 3:-1100");
  // A bank with entries stays. Bank 2 has none and goes, and a second attempt finds nothing to
  // remove.
  EXPECT_EQ(bank::DeleteBank(1), bank::BankRemoval::HasEntries);
  EXPECT_EQ(bank::DeleteBank(2), bank::BankRemoval::Removed);
  EXPECT_EQ(bank::DeleteBank(2), bank::BankRemoval::Missing);
  EXPECT_EQ(RecCount("Bank"), 1);
}

TEST_F(BankTest, EntryNumbersAreOneSeriesOverAllBanks) {
  bank::SaveEntry(entry(1, 500, false, 1));
  bank::SaveEntry(entry(2, 700, false, 2));
  // a number typed below the bank's highest walks the rows after it
  bank::SaveEntry(entry(5, 50, false, 2));
  // Moves the bank's first row from 2 to 4, which leaves 3 free below both of its rows.
  sql("UPDATE BStat SET Nbr = 4 WHERE Nbr = 2");
  bank::SaveEntry(entry(3, 10, true, 2));
  // The new row 3 comes first with -10, so the rows after it become -10 + 700 = 690 and 690 + 50 =
  // 740.
  EXPECT_EQ(balances(2), "3:-10 4:690 5:740");

  struct Case {
    const char* what;
    bank::Entry e;
    const char* text;
    const char* title;
  } refused[] = {
      {"another bank's number", entry(1, 99, false, 2), "This entry number belongs to another bank.", "SNO"},
      {"a bank without its row", entry(9, 99, false, 7), "Bank does not exist. Enter the Bank Name, please", "Bank ?"},
      {"bank 0", entry(9, 99, false, 0), "Bank does not exist. Enter the Bank Name, please", "Bank ?"},
  };
  // Number 9 is free in the last two cases, so the bank alone can be the cause of the refusal.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    try {
      bank::SaveEntry(c.e);
      // Reached if the save did not throw, so a missing refusal counts as a failure.
      ADD_FAILURE() << "saved";
    } catch (const documents::Refused& r) {
      EXPECT_EQ(r.refusal.text, c.text);
      EXPECT_EQ(r.refusal.title, c.title);
    }
  }
  EXPECT_EQ(balances(1), "1:500");
  // Entries 1, 3, 4 and 5: the refused saves added no row.
  EXPECT_EQ(RecCount("BStat"), 4);
  // a proposed number another station took meanwhile is drawn anew
  EXPECT_EQ(bank::SaveEntry(entry(4, 30, false, 1, true)), 6);
  // Number 4 was taken and 5 was the highest, so the entry became 6 and took the balance from 500
  // to 530.
  EXPECT_EQ(balances(1), "1:500 6:530");
}

TEST_F(BankTest, RecalcWritesOnlyTheRowsThatAreWrong) {
  // Odd numbers go to bank 2 and even ones to bank 1: bank 1 gets 200 and 400, bank 2 gets 100 and
  // 300.
  for (int n = 1; n <= 4; ++n) bank::SaveEntry(entry(n, 100 * n, false, 1 + n % 2));
  EXPECT_EQ(bank::RecalcBankBalances(), 0);
  sql("UPDATE BStat SET Bal = 0 WHERE Nbr = 3");
  sql("UPDATE BStat SET Bal = NULL WHERE Nbr = 2");
  // One row in each bank was spoiled, one with 0 and one with NULL. Both count as wrong, and the
  // correct rows are not counted.
  EXPECT_EQ(bank::RecalcBankBalances(), 2);
  EXPECT_EQ(balances(1), "2:200 4:600");
  EXPECT_EQ(balances(2), "1:100 3:400");
  // amounts in cents are summed without single-precision loss
  sql("UPDATE BStat SET Deposite = 1234567.89 WHERE Nbr = 1");
  // The list limits the work to bank 2. Its first row changed, so the row after it is wrong too
  // and the count is 2.
  EXPECT_EQ(bank::RecalcBankBalances({2}), 2);
  QSqlQuery r = db::exec(Query("SELECT Bal FROM BStat WHERE Nbr = 3"));
  ASSERT_TRUE(r.next());
  // 1234567.89 + 300. A single-precision number has steps of 0.125 at this size and would give
  // 1234867.875.
  EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 1234867.89);
}

// Stations saving into one bank at once: every row keeps its own number and
// the stored balances are the walk's.
constexpr int kRounds = 6;
int bankStation(int index) {
  App().CurUID = 1;
  for (int i = 0; i < kRounds; ++i) {
    // Another station can take this number before the save below, which is why the entry is marked
    // as proposed.
    const qint64 proposal = NewID("BStat", "Nbr");
    // Rounds 2 and 5 are withdrawals, the other four are deposits.
    bank::SaveEntry(entry(proposal, 10 + index, i % 3 == 2, 1, true));
  }
  // and an edit of an early row, which rewrites every later balance
  bank::SaveEntry(entry(1, 1000 + index, false));
  return 0;
}
// Registered at namespace scope, so the name is known before a test runs. It must match the one
// given to runWorkers.
const testsupport::RegisterWorker kBankStation("bank-station", bankStation);

TEST_F(BankTest, StationsSavingAtOnceKeepTheBalancesWalked) {
  // Row 1 has to exist before the workers start, since each of them edits it at the end.
  bank::SaveEntry(entry(1, 1000, false));
  const int stations = 3;
  const std::vector<int> codes = testsupport::runWorkers("bank-station", stations);
  for (int i = 0; i < stations; ++i) EXPECT_EQ(codes[size_t(i)], 0) << "station " << i;
  // 1 + 3 * 6 = 19 rows: no save was lost and none replaced another's row.
  EXPECT_EQ(RecCount("BStat"), 1 + stations * kRounds);
  const QString walked = balances(1);
  // The last edit of row 1 depends on timing, so no fixed balances can be expected. A
  // recalculation that finds nothing to correct proves the chain instead.
  EXPECT_EQ(bank::RecalcBankBalances(), 0) << walked.toStdString();
}

TEST_F(BankTest, ListsAndStatementQueries) {
  bank::Entry old = entry(1, 900, false);
  // A month back always falls before the first of this month, so this entry counts towards the
  // opening balance and not as a statement line.
  old.date = kToday.addMonths(-1);
  bank::SaveEntry(old);
  bank::SaveEntry(entry(2, 300, true));
  bank::SaveEntry(entry(3, 50, false));
  FlexGrid g;
  FillGrid(bank::BankBalanceList(), &g);
  ASSERT_EQ(g.rows(), 3);
  // 900 - 300 + 50 = 650. The first column is skipped, and the three rows include the heading.
  EXPECT_EQ(g.rowTexts(1).mid(1), QStringList({"1", "Habib Bank", "0101-55", "021-111", "650"}));
  EXPECT_EQ(g.textMatrix(2, 5), "0");  // a bank without rows
  // The first of the month: on the 15th this goes back 14 days.
  const QDate from = kToday.addDays(1 - kToday.day());
  struct Case {
    bank::TransType type;
    int rows;
  } cases[] = {{bank::TransType::All, 2}, {bank::TransType::Deposits, 1}, {bank::TransType::Withdrawals, 1}};
  for (const Case& c : cases) {
    FillGrid(bank::QryDes(1, from, kToday, c.type), &g);
    EXPECT_EQ(g.rows() - 1, c.rows);
  }
  // Starts at a value that cannot be the answer, so the check shows that the function wrote it.
  double opening = -1;
  EXPECT_TRUE(bank::OpeningBalance(1, from, &opening));
  EXPECT_EQ(opening, 900);
  // Bank 2 has no earlier entries, which is reported as false.
  EXPECT_FALSE(bank::OpeningBalance(2, from, &opening));
}

// Searches all widgets of the application, so the preview is found whichever window owns it.
report::Preview* shownPreview() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* p = qobject_cast<report::Preview*>(w)) return p;
  return nullptr;
}

TEST_F(BankTest, WindowSavesEntriesAndPrintsTheStatement) {
  // With bank 2 gone, the window proposes code 2 for the new bank.
  sql("DELETE FROM Bank WHERE BSNO = 2");
  registerAccountsWindows();
  auto* w = qobject_cast<frmBank*>(windows::open("frmBank"));
  ASSERT_NE(w, nullptr);
  ui::Script s;
  auto* tabs = w->findChild<QTabWidget*>("SST");
  auto box = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
  auto click = [w](const char* name) { w->findChild<QPushButton*>(name)->click(); };

  // a bank: every box is required
  EXPECT_EQ(box("Text1")->text(), "2");
  box("Text2")->setText("Allied Bank");
  click("Command1");
  EXPECT_EQ(s.last()->text, "Enter the Box please");
  EXPECT_EQ(s.last()->title, "Ac/No");
  box("Text3")->setText("0303-99");
  box("Text4")->setText("042-333");
  click("Command1");
  EXPECT_EQ(ValText(GetValue("Bank", "Name", {"BSNO = 2"})), "Allied Bank");
  EXPECT_EQ(w->findChild<FlexGrid*>("GRDS")->rows(), 3);

  tabs->setCurrentIndex(1);
  EXPECT_EQ(w->currentBank(), 1);
  EXPECT_EQ(box("Text5")->text(), "1");
  box("Text7")->setText("5000");
  // Earlier messages are dropped, so last() can return nothing but an answer to this click.
  s.clear();
  click("Command6");
  EXPECT_EQ(s.last()->text, "Fill the box Please");
  EXPECT_EQ(s.last()->title, "Details");
  EXPECT_EQ(RecCount("BStat"), 0);
  box("Text6")->setText("opening deposit");
  click("Command6");
  EXPECT_EQ(balances(1), "1:5000");
  EXPECT_EQ(w->findChild<QLabel*>("Label10")->text(), "5000.00");

  tabs->setCurrentIndex(2);
  EXPECT_EQ(box("Text10")->text(), "2");
  box("Text9")->setText("rent cheque");
  box("Text8")->setText("1200");
  click("Command9");
  EXPECT_EQ(balances(1), "1:5000 2:3800");
  EXPECT_EQ(w->findChild<FlexGrid*>("MSW")->textMatrix(1, 2), kToday.toString("dd-MM-yy"));
  EXPECT_EQ(w->findChild<QLabel*>("Label11")->text(), "3800.00");

  // the deposit edited from its row, then deleted after the question
  tabs->setCurrentIndex(1);
  // The double click is emitted by hand on the first deposit's row, which loads entry 1 into the
  // boxes. The save that follows is therefore an edit and not a new entry.
  auto* msd = w->findChild<FlexGrid*>("MSD");
  emit msd->doubleClicked(msd->model()->index(1, 1));
  EXPECT_EQ(box("Text5")->text(), "1");
  box("Text7")->setText("4000");
  click("Command6");
  EXPECT_EQ(balances(1), "1:4000 2:2800");
  // The answer is queued before the click, because the question is asked while the click is still
  // running.
  s.answer(ui::No);
  click("Command7");
  EXPECT_EQ(s.last()->text, "Are you sure to delete the Entry?");
  EXPECT_EQ(RecCount("BStat"), 2);
  s.answer(ui::Yes);
  click("Command7");
  EXPECT_EQ(balances(1), "2:-1200");
  testsupport::grabToPng(w, "frmBank-deposits");

  tabs->setCurrentIndex(0);
  // Bank 1 still has the withdrawal, entry 2, so deleting it must be refused.
  box("Text1")->setText("1");
  s.clear();
  click("Command3");
  EXPECT_EQ(s.last()->text, "Bank Can not be deleted. Some records are attached to the Bank.");

  // a month without withdrawals: no line, the opening balance alone
  db::exec(Query("UPDATE BStat SET Dat = ?", {kToday.addMonths(-2)}));
  tabs->setCurrentIndex(3);
  w->findChild<QRadioButton*>("Option3")->setChecked(true);
  click("Command12");
  // One row is the heading alone: the withdrawal now lies two months back, outside the listed
  // period.
  EXPECT_EQ(w->findChild<FlexGrid*>("MSR")->rows(), 1);
  s.clear();
  click("Command13");
  EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  report::Preview* p = shownPreview();
  ASSERT_NE(p, nullptr);
  const QString page = report::pageTexts(p->document()).join('\n');
  // The opening balance is -1200 because that withdrawal is the one entry left and it precedes the
  // period.
  for (const char* part : {"BANK ACCOUNT DETAILS", "Bank : 1      Habib Bank", "Opening Balance : -1200",
                           ",   Type : Withdrawal"})
    EXPECT_TRUE(page.contains(part)) << part << "\n" << page.toStdString();
  EXPECT_FALSE(page.contains("rent cheque"));
  p->close();
  testsupport::grabToPng(w, "frmBank-reports");
  ui::CloseWindow(w);
}

}  // namespace
