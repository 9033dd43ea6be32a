#include "engine/mini_muf.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.hpp"
#include "engine_oracles.hpp"

namespace quorix {
namespace {

using test::kDeg;

MiniMufInput workedPoint(double gmt) {
  MiniMufInput in;
  in.C_LAT = 53.374 / kDeg;
  in.C_LON = 20.665 / kDeg;
  in.month = 3;
  in.day = 21;
  in.GMT = gmt;
  in.SSN = 100;
  in.hopAngle = 25.684 / kDeg;
  in.homeLatSign = 1;
  in.dxLatSign = 1;
  return in;
}

TEST(MiniMuf, WorkedExampleAtNoonAndMidnight) {
  SunState sun;
  const MiniMufResult day = miniMufAtPoint(workedPoint(12), sun);
  EXPECT_NEAR(sun.T_NOON, 13.50, 0.01);
  EXPECT_NEAR(sun.T_SUN, 15.48, 0.005);
  EXPECT_NEAR(sun.T_RISE, 5.77, 0.005);
  EXPECT_NEAR(sun.T_SET, 21.24, 0.005);
  EXPECT_NEAR(sun.COS_ZEN, 0.599, 0.0005);
  EXPECT_DOUBLE_EQ(sun.T_RELAX, 0.1);
  EXPECT_GT(sun.dayPhase, 0);  // day
  EXPECT_NEAR(sun.COSX, 0.568, 0.0005);
  EXPECT_NEAR(day.M, 3.136, 0.0005);
  EXPECT_NEAR(day.Fv1, 9.87, 0.005);
  EXPECT_NEAR(day.Fv, 7.85, 0.005);
  EXPECT_NEAR(day.MUF, 24.6, 0.05);

  const MiniMufResult night = miniMufAtPoint(workedPoint(0), sun);
  EXPECT_DOUBLE_EQ(sun.tPrime, 24.0);
  EXPECT_DOUBLE_EQ(sun.dayPhase, 0.0);
  EXPECT_NEAR(sun.COSX, 0.003, 0.0005);
  EXPECT_NEAR(night.MUF, 10.6, 0.05);
}

TEST(MiniMuf, PolarNightKeepsThePreviousSunTimes) {
  SunState sun;
  miniMufAtPoint(workedPoint(12), sun);
  const SunState lit = sun;

  MiniMufInput dark = workedPoint(12);
  dark.C_LAT = 85 / kDeg;
  dark.month = 12;
  const MiniMufResult r = miniMufAtPoint(dark, sun);
  EXPECT_TRUE(sun.polarNight);
  EXPECT_EQ(sun.T_SUN, 0.0);
  EXPECT_EQ(sun.COSX, 0.0);
  EXPECT_NEAR(r.Fv1, (100.0 / 250 + 1) * std::sqrt(6.0), 1e-12);
  EXPECT_NE(sun.YR_ANGLE, lit.YR_ANGLE);
  for (auto field : {&SunState::T_RISE, &SunState::T_SET, &SunState::COS_ZEN, &SunState::T_RELAX,
                     &SunState::tPrime, &SunState::dayPhase}) {
    EXPECT_EQ(sun.*field, lit.*field);
  }
  // With no daylight at all the daylight-length factor is 1 - 0.1 e^-8.
  EXPECT_NEAR(r.Fv / r.Fv1 / 0.8, 1 - 0.1 * std::exp(-8.0), 1e-12);
  EXPECT_NEAR(r.MUF, r.M * r.Fv, 1e-12);
}

// The day formula meets the night one at sunset, and its floor is the night
// formula's value at the next sunrise: COSX has no step at either instant.
// Points with the relaxation time at its floor and above it, and one whose
// daylight spans 0 UTC.
TEST(MiniMuf, EffectiveZenithCosineIsContinuousAtSunriseAndSunset) {
  struct Case {
    const char* name;
    double latDeg, lonWestDeg;
    int month;
    bool acrossMidnight;  // sunset comes before sunrise in UTC
  };
  const Case cases[] = {
      {"worked point, T.RELAX at 0.1", 53.374, 20.665, 3, false},
      {"tropics in June, T.RELAX above 0.1", 20, 60, 6, false},
      {"southern summer, daylight across 0 UTC", -35, 300, 12, true},
      {"daylight across 0 UTC", 10, 180, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniMufInput in = workedPoint(12);
    in.C_LAT = c.latDeg / kDeg;
    in.C_LON = c.lonWestDeg / kDeg;
    in.month = c.month;
    SunState sun;
    miniMufAtPoint(in, sun);
    const SunState at = sun;
    ASSERT_FALSE(at.polarNight);
    ASSERT_EQ(at.T_SET < at.T_RISE, c.acrossMidnight);
    if (c.month == 6) {
      ASSERT_GT(at.T_RELAX, 0.1);
    }
    auto cosxAt = [&](double t) {
      MiniMufInput x = in;
      x.GMT = t;
      SunState s;
      miniMufAtPoint(x, s);
      return s.COSX;
    };
    const double eps = 1e-7;
    for (double edge : {at.T_RISE, at.T_SET}) {
      const double before = cosxAt(edge - eps), after = cosxAt(edge + eps);
      EXPECT_GT(before, 0);
      EXPECT_NEAR(after / before, 1.0, 1e-5) << "at " << edge;
    }
  }
}

TEST(MiniMuf, DayNightTieBreaks) {
  struct Case {
    double t, rise, set;
    bool day;
  };
  const Case cases[] = {
      // Daylight within one UTC day: sunrise and sunset themselves are night.
      {5.0, 5.0, 20.0, false},
      {20.0, 5.0, 20.0, false},
      {12.0, 5.0, 20.0, true},
      {2.0, 5.0, 20.0, false},
      {22.0, 5.0, 20.0, false},
      // Daylight across 0 UTC (set before rise): both instants are day.
      {4.0, 20.0, 4.0, true},
      {20.0, 20.0, 4.0, true},
      {12.0, 20.0, 4.0, false},
      {23.0, 20.0, 4.0, true},
      {1.0, 20.0, 4.0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDaytime(c.t, c.rise, c.set), c.day) << c.t << " " << c.rise << " " << c.set;
  }
}

TEST(MiniMuf, DaylightAtTheRootLimits) {
  // x = -1 is midnight sun's edge: 24 hours.  x = +1 would divide by zero;
  // the arctangent's limit gives (almost) no daylight.
  EXPECT_DOUBLE_EQ(daylightHours(-1.0), 12.0 + std::numbers::pi / 2 * 7.639437);
  EXPECT_NEAR(daylightHours(1.0), 0.0, 1e-6);
  EXPECT_NEAR(daylightHours(1.0), daylightHours(std::nextafter(1.0, 0.0)), 1e-6);
  EXPECT_NEAR(daylightHours(-1.0), daylightHours(std::nextafter(-1.0, 0.0)), 1e-6);
  EXPECT_NEAR(daylightHours(0.0), 12.0, 1e-15);
  // |x| > 1 (midnight sun) stays real: between 18 and 24 hours.
  EXPECT_GT(daylightHours(-3.0), 18.0);
  EXPECT_LT(daylightHours(-3.0), 24.0);
}

TEST(MiniMuf, ObliquityFactorIsCappedAtThreeAndAHalf) {
  EXPECT_DOUBLE_EQ(obliquityFactor(1.0), 3.5);
  EXPECT_DOUBLE_EQ(obliquityFactor(std::numbers::pi / 5), 3.5);  // m = pi/2 exactly
  EXPECT_NEAR(obliquityFactor(25.684 / kDeg), 3.136, 0.0005);
  EXPECT_DOUBLE_EQ(obliquityFactor(0.0), 1.0);
}

TEST(MiniMuf, HemisphereAndLatitudeCorrections) {
  struct Case {
    double latDeg;
    int homeSign, dxSign;
    double factor;  // Fv / (Fv1 * daylight factor)
  };
  const Case cases[] = {
      {30, 1, -1, 1.2}, {30, -1, 1, 1.2}, {30, 1, 0, 1.1}, {30, 1, 1, 1.0},
      {30, -1, -1, 1.0}, {50, 1, 1, 0.8}, {-50, 1, -1, 1.2 * 0.8}, {44, 1, 1, 1.0},
  };
  for (const Case& c : cases) {
    MiniMufInput in = workedPoint(12);
    in.C_LAT = c.latDeg / kDeg;
    in.homeLatSign = c.homeSign;
    in.dxLatSign = c.dxSign;
    SunState sun;
    const MiniMufResult r = miniMufAtPoint(in, sun);
    const double daylight = 1 - std::exp((sun.T_SUN - 24) / 3) * 0.1;
    EXPECT_NEAR(r.Fv / (r.Fv1 * daylight), c.factor, 1e-12) << c.latDeg << " " << c.homeSign << c.dxSign;
  }
}

TEST(MiniMuf, MidnightSunAndNoonWrapStayFinite) {
  // 80 N at the June solstice: the sun never sets (x < -1).
  MiniMufInput in = workedPoint(3);
  in.C_LAT = 80 / kDeg;
  in.month = 6;
  SunState sun;
  const MiniMufResult r = miniMufAtPoint(in, sun);
  EXPECT_GT(sun.T_SUN, 18.0);
  EXPECT_LE(sun.T_SUN, 24.0);
  EXPECT_GE(sun.T_RISE, 0.0);
  EXPECT_LT(sun.T_RISE, 24.0);
  EXPECT_GE(sun.T_SET, 0.0);
  EXPECT_LE(sun.T_SET, 24.0);
  EXPECT_TRUE(std::isfinite(r.MUF));
  EXPECT_GT(sun.COSX, 0.0);
}

}  // namespace
}  // namespace quorix
