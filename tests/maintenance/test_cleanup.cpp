/*
 * Pins the text cleaning and date parsing of the start-of-day cleanup: an apostrophe becomes a
 * comma, a slash a blank, a hyphen an underscore and a percent sign goes; "" or "0" gives an
 * invalid date.
 */
#include <gtest/gtest.h>

#include "maintenance/StartOfDayCleanup.h"

TEST(StartOfDayCleanup, ItemNamesAndDayCells) {
  const struct { const char* in; const char* out; } names[] = {
      {"Baby's Milk 1/2 - 20%", "Baby,s Milk 1 2 _ 20"}, {"Plain Name", "Plain Name"}, {"", ""},
      {"%%''--//", ",,__  "}};
  for (const auto& n : names) EXPECT_EQ(CleanItemName(n.in), n.out) << n.in;
  EXPECT_EQ(ParseDayCell("12/16/2026"), QDate(2026, 12, 16));
  EXPECT_EQ(ParseDayCell("3/5/2025"), QDate(2025, 3, 5));
  EXPECT_EQ(ParseDayCell("2026-12-16"), QDate(2026, 12, 16));
  EXPECT_FALSE(ParseDayCell("").isValid());
  EXPECT_FALSE(ParseDayCell("0").isValid());
}
