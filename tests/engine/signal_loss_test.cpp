#include "engine/signal_loss.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "engine/path_geometry.hpp"
#include "engine_test_support.hpp"
#include "engine_oracles.hpp"

namespace quorix {
namespace {

using test::kDeg;

// Hop 1 of the worked example, evaluated step by step.
struct WorkedHopOne : testing::Test {
  void SetUp() override {
    geometry = makePathGeometry(test::workedExampleGeometry(false));
    points = hopPoints(geometry, 1);
    MiniMufInput in;
    in.C_LAT = points.C_LAT;
    in.C_LON = points.C_LON;
    in.month = 3;
    in.day = 21;
    in.GMT = 12;
    in.SSN = 100;
    in.hopAngle = geometry.d / geometry.n;
    in.homeLatSign = in.dxLatSign = 1;
    miniMufAtPoint(in, sun);
  }
  PathGeometry geometry;
  HopPoints points;
  SunState sun;
};

TEST_F(WorkedHopOne, ELayerScreeningAndLuf) {
  double Fluf = 0, FEcof = 0;
  const ELayerResult e = eLayerStep(sun, sunHeight(sun), 100, geometry.secE, true, Fluf, FEcof);
  EXPECT_NEAR(e.E_SCREEN, 9.39, 0.01);  // 9.395: the path F-E cut-off "about 9.40"
  EXPECT_NEAR(e.E_LUF, 12.05, 0.005);
  EXPECT_EQ(Fluf, e.E_LUF);
  EXPECT_EQ(FEcof, e.E_SCREEN);
  // A hop that does not count leaves the path values alone.
  double luf = 1, cut = 2;
  eLayerStep(sun, sunHeight(sun), 100, geometry.secE, false, luf, cut);
  EXPECT_EQ(luf, 1);
  EXPECT_EQ(cut, 2);
}

TEST_F(WorkedHopOne, AbsorptionTerms) {
  BandWork b;
  b.F = 14;
  std::span<BandWork> bands(&b, 1);
  AbsorptionInput in{points.C_LAT, points.C_LON, 2, 0, 100, geometry.PHID};
  const AbsorptionTerms t = absorptionStep(in, sun, bands);
  EXPECT_NEAR(t.g * kDeg, 60.03, 0.005);
  EXPECT_NEAR(t.fH, 1.443, 0.0005);
  EXPECT_NEAR(t.chi, 55.15, 0.01);
  EXPECT_NEAR(t.I, 0.801, 0.0005);
  EXPECT_NEAR(b.ABSORB, t.A / ((14 + t.fH) * (14 + t.fH) + 10.2), 1e-12);
}

TEST_F(WorkedHopOne, MethodPlusOneTakesMaxiMufsMagneticLatitude) {
  BandWork b;
  b.F = 14;
  AbsorptionInput in{points.C_LAT, points.C_LON, 1, 30.0, 100, geometry.PHID};
  EXPECT_NEAR(absorptionStep(in, sun, std::span<BandWork>(&b, 1)).g * kDeg, 30.0, 1e-12);
  in.methodCode = -1;  // MaxiMUF for the path ends only: the dipole formula
  EXPECT_NEAR(absorptionStep(in, sun, std::span<BandWork>(&b, 1)).g * kDeg, 60.03, 0.005);
}

TEST(SignalLoss, SunlessPointsGetTheFloorIndex) {
  BandWork b;
  b.F = 7;
  AbsorptionInput in{0.9, 0.3, 2, 0, 100, 78.7};
  // Polar night: no sun time to measure the zenith angle by.
  SunState polar;
  polar.T_SUN = 0;
  polar.polarNight = true;
  polar.tPrime = 3;  // stale values of an earlier point must not be used
  polar.T_RISE = 1;
  polar.COS_ZEN = 0.9;
  const AbsorptionTerms p = absorptionStep(in, polar, std::span<BandWork>(&b, 1));
  EXPECT_EQ(p.I, 0.1);
  EXPECT_TRUE(std::isfinite(b.ABSORB));
  // A zenith angle of 102 degrees or more: index 0, raised to 0.1.
  SunState night;
  night.T_SUN = 10;
  night.T_RISE = 6;
  night.tPrime = 6 + 15;  // 1.5 * T_SUN after sunrise: sin = -1
  night.COS_ZEN = 0.5;
  const AbsorptionTerms n = absorptionStep(in, night, std::span<BandWork>(&b, 1));
  EXPECT_NEAR(n.chi, 120, 1e-9);
  EXPECT_EQ(n.I, 0.1);
}

TEST(SignalLoss, NightScreeningAndTheLufBranches) {
  SunState night;
  night.T_SUN = 10;
  night.dayPhase = 0;
  double luf = 0, cut = 0;
  EXPECT_NEAR(eLayerStep(night, sunHeight(night), 100, 2.8175, true, luf, cut).E_SCREEN, 2.22, 0.005);
  SunState polar;  // T_SUN = 0 with a stale phase: night value too
  polar.dayPhase = 1.0;
  EXPECT_EQ(eLayerStep(polar, sunHeight(polar), 100, 2.8175, true, luf, cut).v, 0.2);

  struct Case {
    double screen, luf;
  };
  const Case cases[] = {{7.0, 6.0}, {7.0 + 1e-9, 5.14}, {10.0, (13.3 - 3.31) * (13.3 - 3.31) / 7}, {0.407, 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(eLayerLuf(c.screen), c.luf, 0.005) << c.screen;
  // A negative E.LUF never lowers the path LUF below 0.
  SunState dark;
  dark.T_SUN = 10;
  double pathLuf = 0, pathCut = 0;
  const ELayerResult weak = eLayerStep(dark, sunHeight(dark), 100, 0.5, true, pathLuf, pathCut);
  ASSERT_LT(weak.E_LUF, 0);
  EXPECT_EQ(pathLuf, 0);
}

// Daylight sun factor: c^0.3 only above 0.174 (strictly); at and below it
// the zenith angle in degrees less 76, to the power -0.4.  The point is at
// the middle of its day (phase pi/2), so c is COS.ZEN itself.
TEST(SignalLoss, SunFactorBranchesAtTheLowSunLimit) {
  struct Case {
    double c, v;
  };
  const Case cases[] = {{0.5, 0.812252}, {0.175, 0.592804}, {0.174, 0.575529}, {0.1, 0.429725}, {0.02, 0.360068}};
  for (const Case& k : cases) {
    SunState sun;
    sun.T_SUN = 12;
    sun.T_RISE = 6;
    sun.tPrime = 12;
    sun.dayPhase = std::numbers::pi / 2;
    sun.COS_ZEN = k.c;
    double luf = 0, cut = 0;
    const ELayerResult e = eLayerStep(sun, sunHeight(sun), 100, 2.0, true, luf, cut);
    EXPECT_NEAR(e.v, k.v, 1e-6) << "c " << k.c;
    EXPECT_NEAR(e.E_SCREEN, (100 * 0.00544 + 3.4) * k.v * 2.0, 1e-5) << "c " << k.c;
  }
}

// The path's LUF and cut-off from the hops' sun heights, with the pow found
// only where it may matter, are the bits eLayerStep gives hop by hop: paths
// of dark and lit hops whose heights crowd the 0.174 step and each other,
// at screenings across E.LUF's step at 7 (where a lower screening may give
// the higher LUF: that case is counted, so it surely runs).
TEST(SignalLoss, ThePathsELayerIsTheHighestOfItsHops) {
  std::mt19937 rng(7174);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int lowerScreeningHigherLuf = 0;
  for (int path = 0; path < 20000; ++path) {
    const int n = 1 + static_cast<int>(u(rng) * 8);
    const double secE = 1.0 + 4.0 * u(rng), SSN = 250 * u(rng);
    const double around = u(rng) < 0.3 ? 0.174 : u(rng);
    std::vector<ELayerSun> hops(static_cast<std::size_t>(n));
    double luf = 0, cut = 0, topScreen = -1, lufOfTop = 0;
    for (ELayerSun& h : hops) {
      SunState sun;
      sun.T_SUN = 12;
      sun.dayPhase = u(rng) < 0.2 ? 0 : 1;
      SunHeight height;
      height.c = std::clamp(around + (u(rng) - 0.5) * (u(rng) < 0.5 ? 1e-3 : 1e-9), 0.0, 1.0);
      height.chi = std::acos(height.c) / std::numbers::pi * 180;
      h = eLayerSun(sun, height);
      const ELayerResult e = eLayerStep(sun, height, SSN, secE, true, luf, cut);
      if (e.E_SCREEN > topScreen) topScreen = e.E_SCREEN, lufOfTop = e.E_LUF;
    }
    if (lufOfTop < luf) ++lowerScreeningHigherLuf;
    double pathLuf = 0, pathCut = 0;
    raisePathELayer(hops, SSN, secE, pathLuf, pathCut);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(pathLuf), std::bit_cast<std::uint64_t>(luf)) << path;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(pathCut), std::bit_cast<std::uint64_t>(cut)) << path;
  }
  EXPECT_GT(lowerScreeningHigherLuf, 20);
}

// A night phase at which the sun lies surely beyond 102 degrees takes the
// sunless height without its sine and arccosine: the absorption (index and
// every band's loss) is the same bits as by the exact zenith angle, at
// points all over the map, every month, every quarter hour.
TEST(SignalLoss, SurelyDarkNightsAbsorbAsByTheExactZenithAngle) {
  std::mt19937 rng(1102);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int dark = 0, compared = 0;
  for (int point = 0; point < 300; ++point) {
    MiniMufInput in;
    in.C_LAT = (180 * u(rng) - 90) / kDeg;
    in.C_LON = 360 * u(rng) / kDeg;
    in.month = 1 + static_cast<int>(rng() % 12);
    in.day = 1 + static_cast<double>(rng() % 28);
    // The index leaves its floor at 91 degrees for a sunspot number of 0,
    // near 96 for 250; one in the thousands lifts it up to 101 degrees.
    in.SSN = point % 3 == 0 ? 6000 : point % 3 == 1 ? 0 : 250 * u(rng);
    in.hopAngle = 0.3;
    const SunPoint p = sunPoint(in, sunDate(in.month, in.day), obliquityFactor(in.hopAngle),
                                absorptionFloorHeight(in.SSN));
    const AbsorptionPoint ap = absorptionPoint(AbsorptionInput{in.C_LAT, in.C_LON, 2, 0, in.SSN, 20 + 60 * u(rng)});
    for (int quarter = 0; quarter < 96; ++quarter) {
      SunState sun;
      sunAtHour(p, quarter / 4.0 + 0.01 * u(rng), sun);
      SunState exact = sun;
      exact.darkPhaseFrom = 1;  // no dark phases: the sine and arccosine always
      exact.darkPhaseTo = 0;
      const SunHeight h = sunHeight(sun), e = sunHeight(exact);
      if (h.chi != e.chi) ++dark;
      std::array<BandWork, 3> a{}, b{};
      for (std::size_t i = 0; i < a.size(); ++i) a[i].F = b[i].F = 2.0 + 9.0 * static_cast<double>(i);
      const AbsorptionTerms ta = absorptionAtHour(ap, in.SSN, h, a), tb = absorptionAtHour(ap, in.SSN, e, b);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(ta.I), std::bit_cast<std::uint64_t>(tb.I)) << point << " " << quarter;
      for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a[i].ABSORB), std::bit_cast<std::uint64_t>(b[i].ABSORB));
      }
      ++compared;
    }
  }
  EXPECT_GT(dark, compared / 10);  // the dark nights are common, so the test sees them
}

TEST(SignalLoss, PathLossOfTheWorkedExample) {
  const PathGeometry g = makePathGeometry(test::workedExampleGeometry(false));
  EXPECT_NEAR(pathLoss(g.L), 157.52, 0.005);
}

}  // namespace
}  // namespace quorix
