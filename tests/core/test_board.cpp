/*
 * Checks the main board window: which right opens which child window, how its clock is drawn, and
 * which buttons work while no windows are registered. The table kButtons drives the first test,
 * which sets the rights, clicks a button and then looks at what was recorded in opened and at the
 * count of programEnding signals. Rights, opened and the window registry are shared state, so a
 * check is meaningful only after the test has put them into a known condition.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "StandInWindows.h"
#include "core/AppState.h"
#include "core/frmMain.h"
#include "platform/clock.h"
#include "platform/ui/ui.h"

namespace {

// One row of the expected board. The rights in gate are needed together, not as alternatives, and
// an empty gate means the button works with no right set. The tab is the value expected in the
// recorded opening; -1 stands in the rows that expect no particular tab.
struct ButtonCase {
  int n;
  const char* caption;
  const char* window;  // nullptr: Close
  int tab;
  std::vector<Right> gate;
};

const std::vector<ButtonCase> kButtons = {
    {1, "Invoice", "frmInv", -1, {SectInvoice.SV}},
    {2, "Invoice View", "frmInvVw", -1, {SectInvoice.Rpt, SectInvoice.Edt}},
    {3, "Stock Purchase", "frmPurch", -1, {SectPurchStock.SV}},
    {4, "Purchase View", "frmPurchVw", -1, {SectPurchStock.Rpt, SectPurchStock.Edt}},
    {5, "Invoice Return", "frmInvR", -1, {SectInvoice.SV}},
    {6, "Invoice Return View", "frmInvRView", -1, {SectInvoice.Rpt, SectInvoice.Edt}},
    {7, "Purchase Return", "frmPReturn", -1, {SectPurchStock.SV}},
    {8, "Purchase Return View", "frmPurchRetVw", -1, {SectPurchStock.Rpt, SectPurchStock.Edt}},
    {9, "Stock Card", "frmStockCard", -1, {SectPurchStock.Rpt, SectPurchStock.SV}},
    {10, "Reports", "frmReport", -1, {SectTitleBarReports.SV}},
    {11, "Adding", "frmAdd", -1, {}},
    {12, "Distribution", "frmDist", 0, {SectDistribution.SV}},
    {13, "Banking", "frmBank", -1, {SectBank.Rpt, SectBank.SV}},
    {14, "Expenses", "frmExp", -1, {SectOtherAccounts.Rpt, SectOtherAccounts.SV}},
    {15, "Customer Accounts", "frmCustAcc", -1, {SectCreditDebit.Rpt, SectCreditDebit.SV}},
    {16, "Supplier Accounts", "frmSuppAcc", -1, {SectCreditDebit.Rpt, SectCreditDebit.SV}},
    {17, "Staff", "frmEmp", -1, {SectEmployee.Rpt, SectEmployee.SV}},
    {18, "Daily Sale", "DSale", -1, {SectOtherAccounts.Rpt, SectOtherAccounts.SV}},
    {19, "Cash Transactions", "frmCashTr", -1, {SectCashTrans.SV}},
    {20, "Balance Sheet", "frmBSheet", -1, {SectBalanceSheet.SV}},
    {21, "Close", nullptr, -1, {}},
};

}  // namespace

using BoardTest = StandInTest<EmptyDbTest>;

// Each button: nothing at all (no message) without any one of its rights,
// its window with all of them; "Adding" and "Close" need none.
TEST_F(BoardTest, ButtonsAndTheirGates) {
  frmMain board;
  md->ShowChild(&board);
  int ending = 0;
  QObject::connect(md, &frmMD::programEnding, [&] { ++ending; });
  ui::Script s;
  for (const ButtonCase& k : kButtons) {
    SCOPED_TRACE(k.n);
    QPushButton* b = board.button(k.n);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), k.caption);
    ASSERT_TRUE(b->isEnabled());
    // Each pass withholds exactly one right and grants the others. A gate of two rights gives two
    // passes, (off, on) and (on, off), so a button that asked for either right instead of both
    // would fail here. An empty gate skips the loop.
    for (size_t missing = 0; missing < k.gate.size(); ++missing) {
      ClearRights();
      for (size_t i = 0; i < k.gate.size(); ++i) SetRight(k.gate[i], i != missing);
      opened.clear();
      b->click();
      EXPECT_TRUE(opened.empty());
    }
    ClearRights();
    for (Right r : k.gate) SetRight(r, true);
    opened.clear();
    const int endedBefore = ending;
    b->click();
    // Close opens no window, so the only evidence is one more programEnding signal; the checks on
    // opened below would fail for it.
    if (!k.window) {
      EXPECT_EQ(ending, endedBefore + 1);
      continue;
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, k.window);
    EXPECT_EQ(opened[0].tab, k.tab);
  }
  EXPECT_TRUE(s.shown().empty());
}

TEST_F(BoardTest, ClockTicksEverySecond) {
  frmMain board;
  EXPECT_EQ(board.LbDate()->text(), "Dec 16,2026");
  EXPECT_EQ(board.LbTime()->text(), "10:00:00 AM");
  EXPECT_EQ(board.Timer1()->interval(), 1000);
  EXPECT_TRUE(board.Timer1()->isActive());
  // Moves the clock 10805 seconds on from 10:00:00 AM, which gives 1:00:05 PM on the same day. The
  // tick is then called directly, so the test needs no real waiting.
  Clock::advance(3 * 3600 + 5);
  board.Timer1_Timer();
  EXPECT_EQ(board.LbTime()->text(), "1:00:05 PM");
  EXPECT_EQ(board.LbDate()->text(), "Dec 16,2026");
}

TEST_F(BoardTest, ButtonsWaitForTheirWindows) {
  // The registry is emptied before the board is built. Button 1 then has no window to open and is
  // disabled, while button 21, Close, depends on none.
  windows::clear();
  frmMain board;
  EXPECT_FALSE(board.button(1)->isEnabled());
  EXPECT_TRUE(board.button(21)->isEnabled());
}
