#include <gtest/gtest.h>

#include <QVariant>
#include <limits>

#include "platform/numbers.h"
#include "platform/ui/FlexGrid.h"

namespace {

struct FigureCase {
  double value;
  int decimals;
  FigureDigits digits;
  const char* shown;
};

constexpr auto Fixed = FigureDigits::Fixed;
constexpr auto UpTo = FigureDigits::UpTo;

}  // namespace

TEST(FigureText, ShowsTheFigureAsWrittenWithoutNoiseExponentOrNegativeZero) {
  const FigureCase cases[] = {
      // binary noise
      {0.1 + 0.2, 2, Fixed, "0.30"},
      {0.1 + 0.2, 4, UpTo, "0.3"},
      {3 * 0.1, 2, UpTo, "0.3"},
      {1.1 * 1.1, 4, UpTo, "1.21"},
      // big figures: no exponent, every digit, to the cent
      {12000000.0, 4, UpTo, "12000000"},
      {12000000.0, 2, Fixed, "12000000.00"},
      {1e20, 0, Fixed, "100000000000000000000"},
      {36691358.50, 2, Fixed, "36691358.50"},
      {12345678.90, 2, Fixed, "12345678.90"},
      {99999999.99, 2, Fixed, "99999999.99"},
      {123456789.12, 2, Fixed, "123456789.12"},
      {1234567890.40, 2, Fixed, "1234567890.40"},
      {1234567890.40, 0, Fixed, "1234567890"},
      {4999999.995, 2, Fixed, "5000000.00"},
      // negative zero, a hair below zero
      {-0.0, 2, Fixed, "0.00"},
      {-1e-12, 2, Fixed, "0.00"},
      {-0.004, 2, Fixed, "0.00"},
      {-1e-12, 4, UpTo, "0"},
      {-0.0, 0, Fixed, "0"},
      {-0.4, 0, Fixed, "0"},
      // half away from zero on the figure as written
      {2.675, 2, Fixed, "2.68"},
      {1.005, 2, Fixed, "1.01"},
      {-2.675, 2, Fixed, "-2.68"},
      {987.5, 0, Fixed, "988"},
      {-2.5, 0, Fixed, "-3"},
      {9.995, 2, Fixed, "10.00"},
      {0.125, 4, UpTo, "0.125"},
      {12.33333333, 4, UpTo, "12.3333"},
      {0.00005, 4, UpTo, "0.0001"},
      {-150.25, 2, Fixed, "-150.25"},
      {7, 3, Fixed, "7.000"},
      // not a number
      {std::numeric_limits<double>::quiet_NaN(), 2, Fixed, "0.00"},
      {std::numeric_limits<double>::infinity(), 0, Fixed, "0"},
  };
  for (const FigureCase& c : cases)
    EXPECT_EQ(FigureText(c.value, c.decimals, c.digits), QString::fromLatin1(c.shown))
        << c.value << " at " << c.decimals << (c.digits == Fixed ? " fixed" : " up to");
}

TEST(FigureText, PlainFiguresAndPlainNumbersNeverShowANegativeZero) {
  EXPECT_EQ(PlainFigure(-0.0), "0");
  EXPECT_EQ(PlainFigure(1.2e7), "12000000");
  EXPECT_EQ(PlainNumber(-0.0), "0");
}

// A list's cells hold the values as fetched; each double is shown by the one
// rule, a plain figure, and kept as held for whoever reckons with it.
TEST(FlexGridFigures, DoubleCellsShowAPlainFigure) {
  FlexGrid g;
  g.setValues(2, 5, std::vector<QVariant>{QVariant("a"), QVariant("b"), QVariant("c"), QVariant("d"), QVariant("e"),
                                           QVariant(0.1 + 0.2), QVariant(1.2e7), QVariant(-1e-12),
                                           QVariant(qlonglong(5)), QVariant(float(0.1f))});
  EXPECT_EQ(g.rowTexts(1), (QStringList{"0.3", "12000000", "0", "5", "0.1"}));
  EXPECT_EQ(g.textMatrix(0, 0), "a");
  EXPECT_EQ(g.value(1, 0).toDouble(), 0.1 + 0.2);
}
