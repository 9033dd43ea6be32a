/*
 * Checks the numeric helpers and text tables against fixed values, concentrating on edges:
 * arguments close to a limit, remainders of huge values, ties in rounding, and exponents outside
 * the range of a single. Several helpers come in a single and a double form, and both are tried.
 * Exact comparison is used where a case must yield one particular value, a tolerance where
 * rounding may differ.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.hpp"
#include "core/text_tables.hpp"

namespace quorix {
namespace {

const float kPi = constants().pi;

TEST(Constants, AreTheSinglePrecisionValues) {
  EXPECT_EQ(kPi, 3.14159274f);
  EXPECT_EQ(constants().earthRadiusKm, 6364.0f);
  // Both factors are rounded singles, so their product may miss 1 by a few units in the last
  // place.
  EXPECT_FLOAT_EQ(constants().degreesPerRadian * constants().radiansPerDegree, 1.0f);
}

TEST(ArcSin, TakesTheLimitWithoutASquareRoot) {
  EXPECT_EQ(arcSin(1.0f), kPi / 2);
  EXPECT_EQ(arcSin(-1.0f), -kPi / 2);
  // The true arcsine here is about 0.0014 below pi/2, so exact equality shows that the limit is
  // returned from this argument on. The next line, slightly further from 1, must already be
  // computed.
  EXPECT_EQ(arcSin(0.999999f), kPi / 2);  // the threshold itself
  EXPECT_LT(arcSin(0.99999f), kPi / 2);
  EXPECT_NEAR(arcSin(0.5f), kPi / 6, 1e-6);
  EXPECT_NEAR(arcCos(0.5f), kPi / 3, 1e-6);
  EXPECT_EQ(arcSinD(1.0), 2.0 * std::atan(1.0));
  EXPECT_NEAR(arcCosD(-0.5), 2.0 * std::acos(0.0) * 2.0 / 3.0, 1e-12);
}

struct AngleCase {
  float c, s, expected;
};

TEST(AngleOf, CasesInOrder) {
  const AngleCase cases[] = {
      {0, 0, 0},           {-1, 0, kPi},           {0, -1, -kPi / 2},     {-1, -1, -3 * kPi / 4},
      {1, 0, 0},           {0, 1, kPi / 2},        {1, 1, kPi / 4},       {-1, 1, 3 * kPi / 4},
      {1, -1, -kPi / 4},   {0.000009f, -2, -kPi / 2}, {3, 0.000009f, 0},
  };
  // The two 0.000009 cases show that a tiny component counts as zero: the true angles are 4.5e-6
  // and 3e-6 away from the expected ones, more than the tolerance allows.
  for (const auto& k : cases) {
    EXPECT_NEAR(angleOf(k.c, k.s), k.expected, 1e-6) << k.c << "," << k.s;
    EXPECT_NEAR(angleOfD(static_cast<double>(k.c), static_cast<double>(k.s)), k.expected, 1e-6) << k.c << "," << k.s;
  }
}

TEST(PositiveMod, IsInZeroToModulus) {
  EXPECT_FLOAT_EQ(positiveMod(-3.0f, 24.0f), 21.0f);
  EXPECT_FLOAT_EQ(positiveMod(25.5f, 24.0f), 1.5f);
  EXPECT_FLOAT_EQ(positiveMod(-48.0f, 24.0f), 0.0f);
  EXPECT_FLOAT_EQ(positiveMod(22.5f, 24.0f), 22.5f);
  EXPECT_DOUBLE_EQ(positiveModD(0.5 - 2.0, 24.0), 22.5);
}

// Values no clock gives but a batch request can: the loop must end and the
// result must still lie in 0..m (it indexes hour tables).
TEST(PositiveMod, HugeAndInfiniteValuesEndInRange) {
  // At 2^63 neighbouring singles lie far more than 24 apart, so taking away 24 at a time would
  // never change the value.
  const float hugeFloats[] = {-9.223372e18f, 9.223372e18f, -3.4e38f, 3.4e38f, -1.0e7f * 24.0f, 123456789.0f};
  for (const float a : hugeFloats) {
    const float r = positiveMod(a, 24.0f);
    EXPECT_GE(r, 0.0f) << a;
    EXPECT_LT(r, 24.0f) << a;
  }
  EXPECT_EQ(positiveMod(-9.223372e18f, 24.0f), 16.0f);  // -2^63 is 8 short of a multiple of 24
  // The literal rounds to 2^63, and odd powers of two from 8 upwards leave 8 when divided by 24.
  EXPECT_EQ(positiveMod(9.223372e18f, 24.0f), 8.0f);
  const double hugeDoubles[] = {-1e300, 1e300, -9.223372036854775808e18};
  for (const double a : hugeDoubles) {
    const double r = positiveModD(a, 24.0);
    EXPECT_GE(r, 0.0) << a;
    EXPECT_LT(r, 24.0) << a;
  }
  // Infinity has no remainder. The range holds for finite input, and a caller that indexes a table
  // must keep NaN out.
  EXPECT_TRUE(std::isnan(positiveMod(-INFINITY, 24.0f)));
  EXPECT_TRUE(std::isnan(positiveModD(HUGE_VAL, 24.0)));
}

TEST(RelativeLongitude, OneCorrectionEachWay) {
  // First minus second is 340, and one turn of 360 brings it to -20. A difference of exactly 180
  // either way is left alone, so both ends can occur.
  EXPECT_EQ(relativeLongitude(170, -170), -20);
  EXPECT_EQ(relativeLongitude(-170, 170), 20);
  EXPECT_EQ(relativeLongitude(0, -180), 180);  // not -180
  EXPECT_EQ(relativeLongitude(0, 180), -180);
  EXPECT_EQ(relativeLongitude(10, 0), 10);
}

TEST(TwoDigits, PadsAndRoundsHalfToEven) {
  const std::pair<float, const char*> cases[] = {
      {0, "00"}, {9.6f, "10"}, {123, "123"}, {7, "07"}, {12, "12"}, {-5, "05"}, {2.5f, "02"}, {3.5f, "04"},
  };
  // Two digits is a minimum width: 123 is not cut, and -5 loses its sign.
  for (const auto& [x, text] : cases) EXPECT_EQ(twoDigits(x), text) << x;
}

// Beyond a single's range a number is refused when too large and zero when
// too small, also where not even a double holds it.
TEST(DecimalNumber, TooLargeIsRefusedTooSmallIsZero) {
  // The value as a whole decides, not the exponent alone: 0.001e42 is 1e39 and too large, while
  // 0e400 below is plain zero.
  for (const char* text : {"1e39", "-1e39", "1e400", "-1e400", "+1e400", "1e99999999999999999999", "0.001e42",
                           "123456789012345678901234567890123456789012", "100000000000000000000000000000000000000000000000000e-5"}) {
    EXPECT_FALSE(decimalNumber(text)) << text;
  }
  for (const char* text : {"1e-50", "-1e-50", "1e-400", "-1e-400", "1e-99999999999999999999", "0.00000000000000000000001e-400",
                           "1000e-420", "0e400", "0.0e-400"}) {
    const std::optional<float> v = decimalNumber(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(*v, 0.0f) << text;
  }
  EXPECT_EQ(decimalNumber("3.4e38"), 3.4e38f);
  EXPECT_EQ(decimalNumber("0.05e3"), 50.0f);
  EXPECT_EQ(decimalNumber("1e-30"), 1e-30f);
}

TEST(TextTables, MonthsLabelsAndTypes) {
  EXPECT_EQ(monthName(0), "Jan");
  EXPECT_EQ(monthName(11), "Dec");
  // Months count from 0, so 12 is already past December and gives empty text.
  EXPECT_EQ(monthName(12), "");
  EXPECT_EQ(monthName(13), "");
  EXPECT_EQ(functionKeyLabel(6), "Sh/LngPth");
  EXPECT_EQ(functionKeyLabel(10), "");
  EXPECT_EQ(graphicsTypeNames()[2], "EGA-Monochrome");
}

}  // namespace
}  // namespace quorix
