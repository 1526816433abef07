/*
 * Pins the arithmetic that takes a bill from its lines to its total. Line nets are rounded to
 * cents and summed, the advance tax is worked out on a separate base and added, and the result is
 * rounded by the kind of document. Tables of cases cover each step alone, and one test chains them
 * for a sale. The last test needs the database fixture, because it saves the tax rates as options
 * and reads them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/AppState.h"
#include "documents/Money.h"
#include "core/Options.h"
#include "platform/ui/ui.h"
#include "support/TestDb.h"

using documents::Kind;

namespace {

// The sales tax is an amount per unit, not a percentage. In the fourth case 100 less 10% is 90, so
// the net is 3 x 90 + 2.5 x 4 = 280, and the profit per unit is 270 / 4 - 60 = 7.5.
TEST(Money, LineNetAndProfit) {
  struct Case {
    const char* what;
    double stp, disc, qty, bon, stax, cost;
    double net, profit;
  } cases[] = {
      {"plain sale", 100, 0, 2, 0, 0, 80, 200, 20},
      {"discount off the price", 100, 10, 2, 0, 0, 80, 180, 10},
      {"bonus is not charged but lowers the profit per unit", 50, 0, 1, 1, 0, 20, 50, 5},
      {"sales tax is charged on the bonus too", 100, 10, 3, 1, 2.5, 60, 270 + 2.5 * 4, 90.0 * 3 / 4 - 60},
      {"bonus only: tax alone, a loss of the cost", 80, 0, 0, 2, 1.5, 30, 3, -30},
      {"nothing handed over: no division by zero", 50, 0, 0, 0, 0, 20, 0, 0},
      {"full discount", 40, 100, 5, 0, 0, 10, 0, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(money::LineNet(c.stp, c.disc, c.qty, c.bon, c.stax), c.net);
    EXPECT_DOUBLE_EQ(money::LineProfit(c.stp, c.disc, c.qty, c.bon, c.cost), c.profit);
  }
}

// 1.005 x 100 comes to 100.49999999999999 in doubles, so rounding the bare product would lose a
// cent. The allowance for such noise must stay small: 12.344999 is a real amount below the half
// and goes down.
TEST(Money, CentsRoundHalvesAwayFromZeroAsWritten) {
  struct Case {
    double amount, want;
  } cases[] = {
      {2.675, 2.68},    // stored as 2.67499999...
      {1.005, 1.01},    // stored as 1.00499999...
      {-1.005, -1.01},
      {0.1 + 0.2, 0.3},
      {12.344999, 12.34},
      {-0.004, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(money::Cents(c.amount), c.want) << c.amount;
    // The comparison above takes -0.0 and 0.0 as equal, so the sign bit is checked separately.
    EXPECT_FALSE(std::signbit(money::Cents(c.amount)) && c.want == 0) << "negative zero from " << c.amount;
  }
}

TEST(Money, BillTotalRoundingByKind) {
  struct Case {
    Kind kind;
    double total, want;
  } cases[] = {
      // sales and sale returns: whole units, halves away from zero
      {Kind::SaleInvoice, 987.50, 988},
      {Kind::SaleInvoice, 987.49, 987},
      {Kind::SaleInvoice, 986.50, 987},
      {Kind::SaleInvoice, -2.5, -3},
      {Kind::SaleInvoice, 0.7 + 0.35 + 0.45, 2},  // 1.4999999999999998 is a half
      {Kind::SaleInvoice, 0.1 + 0.35 + 0.05, 1},  // 0.49999999999999994 is a half
      {Kind::SaleReturn, 2345.50, 2346},
      {Kind::SaleReturn, 2345.67, 2346},
      {Kind::SaleReturn, -0.5, -1},
      // purchases, both layouts: whole units, halves to the even neighbour
      {Kind::Purchase, 960.50, 960},
      {Kind::Purchase, 961.50, 962},
      {Kind::Purchase, 960.51, 961},
      {Kind::Purchase, 960.49, 960},
      {Kind::Purchase, -960.50, -960},
      {Kind::Purchase, 3.3 + 0.15 + 0.05, 4},     // 3.4999999999999996 is a half
      {Kind::Purchase, 0.1 + 0.35 + 0.05, 0},
      {Kind::ShortPurchase, 10.40 + 10.40, 21},
      {Kind::ShortPurchase, 12.5, 12},
      // the other kinds keep the total as summed
      {Kind::PurchaseReturn, 960.50, 960.50},
      {Kind::CustomerOrder, 12.345, 12.345},
      {Kind::TransferIn, 0.5, 0.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(money::RoundBillTotal(c.kind, c.total), c.want)
        << documents::Describe(c.kind).name << " " << c.total;
}

TEST(Money, AdvanceTaxBaseCountsGrossPriceAndTaxOnTheBonus) {
  // Each line adds stp x qty + stax x (qty + bon): 1218 + 136.5 + 8 = 1362.5.
  const std::vector<money::TaxLine> lines = {
      {.stp = 120, .qty = 10, .bon = 2, .stax = 1.5},  // 1200 + 18
      {.stp = 45.5, .qty = 3, .bon = 0, .stax = 0},    // 136.5
      {.stp = 80, .qty = 0, .bon = 4, .stax = 2},      // bonus only: 8
  };
  EXPECT_DOUBLE_EQ(money::AdvanceTaxBase(lines), 1362.5);
  EXPECT_DOUBLE_EQ(money::AdvanceTaxBase({}), 0);
}

// The tax is base x rate / 100 in cents, but zero when the net is zero. In the last case the net
// is a residue of about 5.6e-17: it must count as zero for the tax, which would otherwise be 2.50,
// yet come back unchanged.
TEST(Money, AdvanceTaxAndGrandTotal) {
  struct Case {
    const char* what;
    double net, base, rate;
    double tax, grand;
  } cases[] = {
      {"filer", 1294.5, 1354.5, 0.5, 6.77, 1301.27},         // 6.7725
      {"non-filer, a half cent goes up", 1294.5, 1354.5, 1.0, 13.55, 1308.05},  // 13.545
      {"a half cent written as 5.00499...", 990, 1001, 0.5, 5.01, 995.01},
      {"not applied", 1294.5, 1354.5, 0, 0, 1294.5},
      {"nothing to pay: no tax on a full discount", 0, 400, 1.0, 0, 0},
      {"lines that cancel to zero", 0.1 + 0.2 - 0.3, 250, 1.0, 0, 0.1 + 0.2 - 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const money::Bill b = money::WithAdvanceTax(c.net, c.base, c.rate);
    EXPECT_DOUBLE_EQ(b.net, c.net);
    EXPECT_DOUBLE_EQ(b.tax, c.tax);
    EXPECT_DOUBLE_EQ(b.grand, c.grand);
  }
}

TEST(Money, ASaleFromLinesToTheBillTotal) {
  struct L {
    double stp, disc, qty, bon, stax;
  };
  const L lines[] = {{120, 5, 10, 2, 1.5}, {45.5, 0, 3, 0, 0}};
  double net = 0;
  std::vector<money::TaxLine> taxed;
  for (const L& l : lines) {
    // Each line is rounded before it is added: 114 x 10 + 1.5 x 12 = 1158, then 136.5, giving
    // 1294.5.
    net += money::Cents(money::LineNet(l.stp, l.disc, l.qty, l.bon, l.stax));
    // The discount is left out because the base uses the gross price: 1354.5 here, so 1% is
    // 13.545, rounded to 13.55, and the grand total 1308.05 becomes 1308.
    taxed.push_back({.stp = l.stp, .qty = l.qty, .bon = l.bon, .stax = l.stax});
  }
  const money::Bill b = money::WithAdvanceTax(net, money::AdvanceTaxBase(taxed), 1.0);
  EXPECT_DOUBLE_EQ(b.net, 1294.5);
  EXPECT_DOUBLE_EQ(b.tax, 13.55);
  EXPECT_DOUBLE_EQ(money::RoundBillTotal(Kind::SaleInvoice, b.grand), 1308);
}

using MoneyOptions = DbTest;

TEST_F(MoneyOptions, TaxRatesComeFromTheOptionsWithoutSinglePrecisionNoise) {
  ui::Script s;  // "Settings Saved"
  Opt().setFilerTaxRate("0.1");
  Opt().setNonFilerTaxRate("1.0");
  ASSERT_TRUE(Opt().SaveSettings());
  // Compared exactly on purpose: 0.1 passed through a float would come back as about
  // 0.10000000149, enough to add a cent to the tax below.
  EXPECT_EQ(money::AdvanceTaxRate(true), 0.1);
  EXPECT_EQ(money::AdvanceTaxRate(false), 1.0);
  // 0.1 % of 1,000,000,000 is 1,000,000.00, not 1,000,000.01
  EXPECT_DOUBLE_EQ(money::WithAdvanceTax(1e9, 1e9, money::AdvanceTaxRate(true)).tax, 1e6);
}

}  // namespace
