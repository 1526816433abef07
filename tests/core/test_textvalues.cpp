/*
 * Checks that Val returns the number a text starts with, past leading blanks, and 0 when it starts
 * with none.
 */
#include <gtest/gtest.h>

#include "core/TextValues.h"

TEST(TextValues, ValReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"", 0},       {"12", 12},     {"  12abc", 12}, {"A3", 0},    {"-5.5x", -5.5},
               {"0.125", 0.125}, {"1.2.3", 1.2}, {".5", 0.5},     {"-", 0},     {"7 8", 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}
