/*
 * Checks decimal rounding with tables of figures, each row giving the value, the decimals and the
 * results wanted. RoundHalfAway and RoundHalfEven run on the same rows and part ways just at
 * halves; FixedFigure gives text and rounds its halves away from zero, as 0.0005 to 3 decimals
 * giving 0.001 shows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Rounding.h"
#include "platform/numbers.h"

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
      {10000000.005, 2, 10000000.01, 10000000},  // halves of large amounts as written
      {-987654321.015, 2, -987654321.02, -987654321.02},
      {1234567890.5, 0, 1234567891, 1234567890},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
    EXPECT_DOUBLE_EQ(RoundHalfAway(c.value, c.decimals), c.away);
    EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.decimals), c.even);
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign bit is tested separately: -0.0049
    // to 2 decimals must give a plain zero.
    EXPECT_FALSE(std::signbit(RoundHalfAway(c.value, c.decimals)) && c.away == 0);
    EXPECT_FALSE(std::signbit(RoundHalfEven(c.value, c.decimals)) && c.even == 0);
  }
}

// A figure written to a number of decimals: every decimal written out, no
// exponent at any size, no negative zero.
TEST(Rounding, FixedFigureWritesTheRoundedFigure) {
  // 2.675 is stored slightly below the half yet must give 2.68, 1e20 is beyond a 64-bit integer,
  // and not-a-number is written as zero.
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, 2, "0.30"},
      {2.675, 2, "2.68"},
      {-0.004, 2, "0.00"},
      {-0.0, 0, "0"},
      {999.995, 2, "1000.00"},
      {0.0005, 3, "0.001"},
      {12345678.9, 0, "12345679"},
      {1e20, 2, "100000000000000000000.00"},
      {4503599627370494.5, 0, "4503599627370495"},
      {-1234567890.405, 2, "-1234567890.41"},
      {std::nan(""), 2, "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedFigure(c.value, c.decimals), c.text) << c.text;
}

}  // namespace
