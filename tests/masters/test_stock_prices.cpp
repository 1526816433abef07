#include <gtest/gtest.h>

#include "masters/StockItems.h"

TEST(StockPrices, ChainStepsRoundToThreeDecimals) {
  using namespace stock;
  // forward steps: trade from retail, cost from trade, sale price from retail
  EXPECT_EQ(Fixed3(TradeFromRetail(100, 15)), "85.000");
  EXPECT_EQ(Fixed3(CostFromTrade(85, 10)), "76.500");
  EXPECT_EQ(Fixed3(SalePriceFromRetail(100, 5)), "95.000");
  EXPECT_EQ(Fixed3(TradeFromRetail(33.33, 0)), "33.330");
  EXPECT_EQ(Fixed3(TradeFromRetail(10, 33.3333)), "6.667");
  EXPECT_EQ(Fixed3(CostFromTrade(0.0015, 0)), "0.002");  // half a thousandth goes up
  EXPECT_EQ(Fixed3(SalePriceFromRetail(0, 5)), "0.000");
  // the reverse step, and its refusal where it would divide by nothing
  EXPECT_EQ(Fixed3(*RetailFromTrade(85, 15)), "100.000");
  EXPECT_EQ(Fixed3(*RetailFromTrade(90, 0)), "90.000");
  EXPECT_FALSE(RetailFromTrade(85, 100).has_value());
  EXPECT_FALSE(RetailFromTrade(85, 120).has_value());
}

TEST(StockCodes, SerialProposalAndDisplay) {
  EXPECT_EQ(stock::NextSerialCode(12), "13");
  EXPECT_EQ(stock::NextSerialCode(0), "1");
  EXPECT_EQ(stock::CodeNumberText(12), "12");
  EXPECT_EQ(stock::NextSerialCode(99999999999.0), "100000000000");
}

TEST(StockSchedule, DaysByUnit) {
  const struct {
    int unit, count, days;
  } cases[] = {{0, 5, -1}, {1, 5, 5}, {2, 2, 14}, {3, 120, 3600}};
  for (const auto& c : cases) EXPECT_EQ((stock::ShortItemSchedule{c.unit, c.count}.days()), c.days) << c.unit;
}
