#include "engine/maxi_muf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include "engine_oracles.hpp"

namespace quorix {
namespace {

double cosd(double x) { return std::cos(x * std::numbers::pi / 180); }

TEST(MaxiMuf, WorkedExamples) {
  struct Case {
    const char* name;
    MaxiMufInput in;
    double zMag, htF2, fv, muf;
  };
  const Case cases[] = {
      {"control point at noon", {53.374, 20.665, 3, 12, 100, 6.05}, 48.625, 318.53, 8.448, 26.31},
      {"control point at midnight", {53.374, 20.665, 3, 0, 100, 6.05}, 48.625, 325.0, 3.938, 12.16},
      {"southern point, folded", {-35, 300, 7, 3, 50, 10}, 47.015, 300.0, 3.292, 9.686},
      {"polar cap", {80, 100, 12, 18, 150, 5}, 88.780, 350.0, 6.864, 20.852},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MaxiMufResult r = maxiMufAtPoint(c.in);
    EXPECT_NEAR(r.Z_MAG, c.zMag, 0.0005);
    EXPECT_NEAR(r.HT_F2, c.htF2, 0.005);
    EXPECT_NEAR(r.Fv, c.fv, 0.0005);
    EXPECT_NEAR(r.MUF, c.muf, c.muf > 20 ? 0.005 : 0.0005);
    EXPECT_NEAR(r.MUF, r.Fv * r.F, 1e-12);
  }
}

// Summer points (S > 0) at corrected latitudes across the map, with both
// unwrapped times and every layer-height row; the values come from a
// separate evaluation of the formulas, term by term.  A wrong summer
// coefficient in any term moves Fv by far more than the tolerance.
TEST(MaxiMuf, SummerPointsAcrossTheMap) {
  struct Case {
    const char* name;
    MaxiMufInput in;
    double zMag, htF2, fv, muf;
  };
  const Case cases[] = {
      {"June, 53 corrected, afternoon", {40, 75, 6, 18, 120, 10}, 53.12492, 383.2963, 6.20906, 16.76211},
      {"August, corrected equator, morning", {-10, 75, 8, 8, 60, 15}, 3.12492, 330.0, 3.82777, 9.66932},
      {"southern January folded to July", {-30, 200, 1, 2, 80, 20}, 34.51550, 363.2963, 7.97672, 17.41598},
      {"July just after local midnight", {55, 350, 7, 23.5, 10, 5}, 39.60388, 280.0, 4.11059, 13.74174},
      {"May evening, high sunspot number", {20, 120, 5, 4.5, 200, 12}, 25.06803, 375.0, 10.92536, 28.52019},
      {"December, 14 corrected", {-2, 300, 12, 14, 150, 8}, 14.01465, 350.0, 13.86152, 40.19190},
      {"August, corrected equator, local 9 h exactly", {-10, 75, 8, 14, 60, 15}, 3.12492, 355.0, 8.55155, 21.18288},
      {"polar cap in June", {80, 100, 6, 6, 100, 10}, 88.77959, 325.0, 4.78801, 13.70194},
      {"southern polar cap in January", {-85, 200, 1, 15, 50, 5}, 89.51550, 300.0, 4.60162, 14.93458},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MaxiMufResult r = maxiMufAtPoint(c.in);
    EXPECT_NEAR(r.Z_MAG, c.zMag, 1e-5);
    EXPECT_NEAR(r.HT_F2, c.htF2, 1e-4);
    EXPECT_NEAR(r.Fv, c.fv, 1e-5);
    EXPECT_NEAR(r.MUF, c.muf, 1e-5);
  }
}

TEST(MaxiMuf, WorkedExampleGroupSums) {
  const double W = -cosd((3 - 6.5) * 30);
  ASSERT_NEAR(W, 0.2588, 0.00005);
  const MaxiMufMap m = maxiMufMap(10.622, 34.622, 48.625, 0, W, 100);
  EXPECT_NEAR(m.sum1, 8.4254, 0.0005);
  EXPECT_NEAR(m.sum2, -0.0017, 0.0005);
  EXPECT_NEAR(m.sum3, -0.0501, 0.0005);
}

TEST(MaxiMuf, CorrectedLatitudeIsNotPeriodicInLongitude) {
  struct Case {
    double lonWest, offset;
  };
  const Case cases[] = {{75, -13.1}, {0, 9.6}, {359.9, 16.1}, {20, 5.0}};
  for (const Case& c : cases) EXPECT_NEAR(-magneticLatitude(0, c.lonWest), c.offset, 0.05) << c.lonWest;
  // Only longitudes below -160 are wrapped.
  EXPECT_DOUBLE_EQ(magneticLatitude(10, -170), magneticLatitude(10, 190));
  EXPECT_NE(magneticLatitude(10, -150), magneticLatitude(10, 210));
}

// At 20 W the correction is exactly 5 degrees, so Z.MAG hits 77.5 exactly.
TEST(MaxiMuf, PolarCapStartsAboveSeventySevenAndAHalf) {
  struct Case {
    double cLat;
    bool polar;
  };
  const Case cases[] = {{82.5, false}, {82.5001, true}, {-72.5, false}, {-72.5001, true}};
  for (const Case& c : cases) {
    const MaxiMufInput in{c.cLat, 20, 1, 12, 100, 10};
    ASSERT_EQ(std::fabs(magneticLatitude(in.C_LAT, in.C_LON)) > 77.5, c.polar);
    const MaxiMufResult at = maxiMufAtPoint(in);
    // The map and the cap formula disagree by far more than a 1e-4 degree
    // step of latitude moves either of them.
    MaxiMufInput near = in;
    near.C_LAT += c.cLat > 0 ? (c.polar ? 0.0001 : -0.0001) : (c.polar ? -0.0001 : 0.0001);
    EXPECT_NEAR(maxiMufAtPoint(near).Fv, at.Fv, 0.01) << c.cLat;
  }
  const double below = maxiMufAtPoint({82.5, 20, 1, 12, 100, 10}).Fv;
  const double above = maxiMufAtPoint({82.5001, 20, 1, 12, 100, 10}).Fv;
  EXPECT_GT(std::fabs(below - above), 0.1);
}

TEST(MaxiMuf, HemisphereFoldShiftsTheSeason) {
  // A southern point in July is evaluated as a northern one in January.
  const MaxiMufResult south = maxiMufAtPoint({-35, 300, 7, 3, 50, 10});
  EXPECT_GT(south.Z_MAG, 0);
  const double zNorth = south.Z_MAG - magneticLatitude(0, 300);  // the mirror point: G the same, unfolded
  MaxiMufInput mirror{zNorth, 300, 1, 3, 50, 10};
  ASSERT_NEAR(magneticLatitude(mirror.C_LAT, mirror.C_LON), south.Z_MAG, 1e-9);
  const MaxiMufResult north = maxiMufAtPoint(mirror);
  // Same G, same season weights and local time; only K (from the month as
  // given) differs.
  const double kSouth = 1 - 0.034 * cosd((7 - 6.25) * 30), kNorth = 1 - 0.034 * cosd((1 - 6.25) * 30);
  EXPECT_NEAR(south.Fv / kSouth, north.Fv / kNorth, 1e-9);
  EXPECT_EQ(south.HT_F2, north.HT_F2);
}

TEST(MaxiMuf, PhaseLimitTakesThePositiveBound) {
  EXPECT_EQ(limitPhase(-120, 89), 89);
  EXPECT_EQ(limitPhase(120, 89), 89);
  EXPECT_EQ(limitPhase(89, 89), 89);
  EXPECT_EQ(limitPhase(-89, 89), -89);
  EXPECT_EQ(limitPhase(-61, 60), 60);
  EXPECT_EQ(limitPhase(-50, 60), -50);
  // Term 2 (S = 0): P = (T1 - 8.5) * 30 is -120 at T1 = 4.5, which counts
  // as cosd(89), not cosd(-120) (negative) nor 0.
  const double atPhase0 = maxiMufMap(8.5, 30, 40, 0, 0.5, 100).term[1];
  const double atPhaseMinus120 = maxiMufMap(4.5, 30, 40, 0, 0.5, 100).term[1];
  ASSERT_NE(atPhase0, 0);
  EXPECT_NEAR(atPhaseMinus120 / atPhase0, cosd(89), 1e-12);
  // Term 1 has its own limit of 60.
  const MaxiMufMap far = maxiMufMap(30, 30, 40, 0, 0, 0);  // P = (30 - 14) * 7 = 112
  const MaxiMufMap limit = maxiMufMap(14 + 60.0 / 7, 30, 40, 0, 0, 0);
  EXPECT_NEAR(far.term[0], limit.term[0], 1e-12);
}

TEST(MaxiMuf, WinterTermsOnlyInWinter) {
  const MaxiMufMap summer = maxiMufMap(12, 36, 40, 0.8, 0, 100);
  for (int i = 20; i < 26; ++i) EXPECT_EQ(summer.term[static_cast<std::size_t>(i)], 0.0);
  EXPECT_EQ(summer.sum3, 0.0);
  const MaxiMufMap winter = maxiMufMap(12, 36, 60, 0, 0.8, 100);
  EXPECT_NE(winter.sum3, 0.0);
}

TEST(MaxiMuf, LayerHeightRows) {
  struct Case {
    double G, T, S, W, height;
  };
  const double H0 = 300;
  const Case cases[] = {
      {3, 12, 0, 0, H0 + 50},   {3, 5, 0, 0, H0},           {3, 3, 0, 0, H0 + 25},
      {8, 12, 0.5, 0, H0 + 37.5}, {8, 3, 0.5, 0, H0 + 12.5}, {8, 6, 0.5, 0, H0},
      {40, 12, 0.5, 0, H0 + 25}, {40, 12, 0, 0.4, H0 - 10}, {40, 23.5, 0, 0.4, H0 + 20},
      {40, 1, 0, 0.4, H0 + 20},  {40, 20, 0, 0.4, H0},       {15, 12, 0.5, 0, H0},
      {70, 12, 0.5, 0, H0},      {20, 12, 0.5, 0, H0 + 25},  {60, 12, 0.5, 0, H0 + 25},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(maxiMufLayerHeight(c.G, c.T, c.S, c.W, H0), c.height) << c.G << " " << c.T;
  }
  // SSN 0 outside 0..10 and 20..60 of G: 275 km at any hour and season.
  for (double G : {12.0, 19.9, 61.0, 85.0}) {
    for (double gmt : {0.0, 6.0, 12.0, 18.0}) {
      const MaxiMufResult r = maxiMufAtPoint({G + 5, 20, 6, gmt, 0, 10});
      EXPECT_DOUBLE_EQ(r.HT_F2, 275.0) << G << " " << gmt;
    }
  }
}

// The bounds found without the map's cosines hold the MUF found with them,
// and are narrow (a hop's MUF is found to the bit only where another's
// bounds overlap it): points all over the map, every month, sunspot
// numbers from 0 to 300, every quarter hour.
TEST(MaxiMuf, BoundsHoldTheMufAndAreNarrow) {
  std::mt19937 rng(1954);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  double widest = 0;
  for (int point = 0; point < 400; ++point) {
    MaxiMufInput in;
    in.C_LAT = 180 * u(rng) - 90;
    in.C_LON = 360 * u(rng);
    in.month = 1 + static_cast<int>(rng() % 12);
    in.SSN = point % 10 == 0 ? 0 : 300 * u(rng);
    in.ELEV = 30 * u(rng);
    const MaxiMufPoint p = maxiMufPoint(in);
    for (int quarter = 0; quarter < 96; ++quarter) {
      const double GMT = quarter / 4.0 + 0.01 * u(rng);
      const MufBounds b = maxiMufBoundsAtHour(p, GMT);
      const double MUF = maxiMufAtHour(p, GMT).MUF;
      ASSERT_LE(b.low, MUF) << point << " " << GMT;
      ASSERT_GE(b.high, MUF) << point << " " << GMT;
      widest = std::max(widest, b.high - b.low);
    }
  }
  EXPECT_LT(widest, 1e-3);  // MHz: hops whose MUFs lie closer are rare
}

TEST(MaxiMuf, VerticalRayHasNoObliquity) {
  const MaxiMufResult r = maxiMufAtPoint({53.374, 20.665, 3, 12, 100, 90});
  EXPECT_NEAR(r.F, 1.0, 1e-15);
  EXPECT_NEAR(r.MUF, r.Fv, 1e-12);
}

}  // namespace
}  // namespace quorix
