#include <gtest/gtest.h>

#include <cmath>

#include "core/Rounding.h"

namespace {

TEST(Rounding, HalvesAwayFromZeroAndToEven) {
  struct Case {
    double value;
    int decimals;
    double away, even;
  } cases[] = {
      {987.5, 0, 988, 988},
      {986.5, 0, 987, 986},
      {-2.5, 0, -3, -2},
      {-3.5, 0, -4, -4},
      {2.4999999999999996, 0, 3, 2},   // a half behind binary noise
      {0.49999999999999994, 0, 1, 0},
      {2.345, 2, 2.35, 2.34},
      {2.355, 2, 2.36, 2.36},
      {-0.0049, 2, 0, 0},
      {1234.56749, 3, 1234.567, 1234.567},
      {0.0005, 3, 0.001, 0},
      {4503599627370494.5, 0, 4503599627370495, 4503599627370494},  // past the noise cleaning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
    EXPECT_DOUBLE_EQ(RoundHalfAway(c.value, c.decimals), c.away);
    EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.decimals), c.even);
    EXPECT_FALSE(std::signbit(RoundHalfAway(c.value, c.decimals)) && c.away == 0);
    EXPECT_FALSE(std::signbit(RoundHalfEven(c.value, c.decimals)) && c.even == 0);
  }
}

}  // namespace
