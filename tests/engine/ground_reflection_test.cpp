#include "engine/ground_reflection.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include "engine_oracles.hpp"

namespace quorix {
namespace {

constexpr double kPi = std::numbers::pi;
const double k14MHz = 300.0 / 14;

TEST(GroundReflection, WorkedExamples) {
  struct Case {
    const char* name;
    double psi;
    bool sea;
    double magRv, argRv, magRh, argRh, loss;  // NaN: not quoted
  };
  const double x = std::nan("");
  const Case cases[] = {
      {"land, low ray", 6.054, false, 0.392, 3.531, 0.956, 3.124, -4.39},
      {"land, 30 degrees: roughness dominates", 30, false, x, x, x, x, -41.2},
      {"sea, low ray", 6.054, true, 0.829, -0.187, 0.998, x, -1.01},
      {"sea, 3 degrees", 3, true, x, x, x, x, -1.39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reflection r = fresnelReflection(c.psi, k14MHz, c.sea);
    if (!std::isnan(c.magRv)) {
      EXPECT_NEAR(r.magRv, c.magRv, 0.0005);
    }
    if (!std::isnan(c.argRv)) {
      EXPECT_NEAR(r.argRv, c.argRv, 0.0005);
    }
    if (!std::isnan(c.magRh)) {
      EXPECT_NEAR(r.magRh, c.magRh, 0.0005);
    }
    if (!std::isnan(c.argRh)) {
      EXPECT_NEAR(r.argRh, c.argRh, 0.0005);
    }
    EXPECT_NEAR(r.loss, c.loss, std::fabs(c.loss) > 10 ? 0.05 : 0.005);
  }
  // The vertical phase is not folded into (-pi, pi].
  EXPECT_GT(fresnelReflection(6.054, k14MHz, false).argRv, kPi);
}

TEST(GroundReflection, AntennaGroundFactor) {
  struct Case {
    double height, gV, gH;
  };
  const Case cases[] = {{10, -4.08, -4.25}, {20, -1.97, 1.20}};
  for (const Case& c : cases) {
    const GroundGain g = antennaGroundGain(6.054, k14MHz, c.height);
    EXPECT_NEAR(g.gV, c.gV, 0.005) << c.height;
    EXPECT_NEAR(g.gH, c.gH, 0.005) << c.height;
  }
  // In phase and at full strength the factor is +6.02 dB at most.
  for (double h = 0; h < 60; h += 0.5) EXPECT_LE(antennaGroundGain(20, k14MHz, h).gH, 6.03);
}

TEST(GroundReflection, AngleRuleAndItsZeroRealPart) {
  struct Case {
    double y, x, angle;
  };
  const Case cases[] = {
      {1, 1, kPi / 4},       {-1, 1, -kPi / 4},      {1, -1, 3 * kPi / 4}, {-1, -1, -3 * kPi / 4},
      {0, -1, kPi},          {0, 1, 0},              {2, 0, kPi / 2},      {-2, 0, -kPi / 2},
      {2, -0.0, kPi / 2},    {-2, -0.0, -kPi / 2},   {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(reflectionAngle(c.y, c.x), c.angle, 1e-15) << c.y << "," << c.x;
  // Continuous through the zero real part from either side.
  for (double y : {-3.0, 3.0}) {
    EXPECT_NEAR(reflectionAngle(y, 1e-12), reflectionAngle(y, 0), 1e-11);
    EXPECT_NEAR(reflectionAngle(y, -1e-12), reflectionAngle(y, 0), 1e-11);
  }
}

TEST(GroundReflection, GrazingAndSteepLimitsStayFinite) {
  // At psi = 0 the horizontal wave is reflected whole with its sign turned.
  const Reflection flat = fresnelReflection(0, k14MHz, false);
  EXPECT_NEAR(flat.magRh, 1.0, 1e-12);
  EXPECT_NEAR(std::fabs(flat.argRh), kPi, 1e-9);
  EXPECT_TRUE(std::isfinite(flat.loss));
  const GroundGain g0 = antennaGroundGain(0, k14MHz, 10);
  EXPECT_TRUE(std::isfinite(g0.gH));
  EXPECT_TRUE(std::isfinite(g0.gV));
  EXPECT_EQ(g0.gH, antennaGroundGain(kMinGroundFactorElevation, k14MHz, 10).gH);
  // A steep ray on a short wave: the roughness term underflows a double,
  // the loss is still the sum of its decibels.
  const Reflection steep = fresnelReflection(90, 0.3, false);
  EXPECT_TRUE(std::isfinite(steep.loss));
  EXPECT_LT(steep.loss, -1e4);
  // Around the vertical "Brewster" angle the numerator's real part passes 0.
  for (double psi = 1; psi < 89; psi += 0.25) {
    const Reflection r = fresnelReflection(psi, k14MHz, false);
    ASSERT_TRUE(std::isfinite(r.argRv) && std::isfinite(r.loss)) << psi;
  }
}

TEST(GroundReflection, DecibelsOfAPowerRatio) {
  EXPECT_DOUBLE_EQ(toDb(100), 20);
  EXPECT_NEAR(toDb((5e-7 * 5e-7) / 50), -143.01, 0.005);
}

}  // namespace
}  // namespace quorix
