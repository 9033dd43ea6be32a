// Terms a prediction shares between hops, bands and points (MaxiMUF's
// season factors, a land bounce's loss from the antenna's land
// coefficients) give the bits of the terms made where they are used.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>

#include "engine/engine_constants.hpp"
#include "engine/ground_reflection.hpp"
#include "engine/maxi_muf.hpp"
#include "engine/signal_loss.hpp"
#include "engine_oracles.hpp"

namespace quorix {
namespace {

bool sameBytes(const MaxiMufPoint& a, const MaxiMufPoint& b) {
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  bool same = bits(a.Z_MAG) == bits(b.Z_MAG) && bits(a.S) == bits(b.S) && bits(a.W) == bits(b.W) &&
              bits(a.elevationTerm) == bits(b.elevationTerm) && a.polarCap == b.polarCap &&
              bits(a.Q1) == bits(b.Q1) && bits(a.Q2) == bits(b.Q2);
  for (std::size_t i = 0; i < 26; ++i) {
    same = same && bits(a.map.lead[i]) == bits(b.map.lead[i]) && bits(a.map.phaseScale[i]) == bits(b.map.phaseScale[i]);
    for (std::size_t j = 0; j < 4; ++j) same = same && bits(a.map.rest[i][j]) == bits(b.map.rest[i][j]);
  }
  return same;
}

// Points all over the map, months and sunspot numbers changing now and
// then, so the cache's two slots are both hit and replaced.
TEST(SharedTerms, MaxiMufSeasonFactorsFromTheCacheAreThoseMadeOnTheSpot) {
  std::mt19937 rng(1703);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  MaxiMufFactorCache cache;
  MaxiMufInput in;
  for (int step = 0; step < 2000; ++step) {
    if (step % 50 == 0) in.month = 1 + static_cast<int>(rng() % 12);
    if (step % 170 == 0) in.SSN = 250 * u(rng);
    in.C_LAT = 180 * u(rng) - 90;
    in.C_LON = 360 * u(rng);
    in.ELEV = 30 * u(rng);
    const MaxiMufSeason season = maxiMufSeason(in.month);
    const double elevationTerm = engine::cosd(in.ELEV) * engine::kEarthRadiusKm;
    const MaxiMufPoint kept = maxiMufPoint(in, season, elevationTerm, &cache);
    const MaxiMufPoint alone = maxiMufPoint(in);
    ASSERT_TRUE(sameBytes(kept, alone)) << "step " << step;
    for (double T : {0.5, 7.25, 13.0, 22.9}) {
      const MaxiMufResult a = maxiMufAtHour(kept, T), b = maxiMufAtHour(alone, T);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(a.MUF), std::bit_cast<std::uint64_t>(b.MUF)) << "step " << step;
    }
  }
}

// A land bounce at the antennas' elevation takes its loss from their land
// coefficients; at a floored elevation (below 0.01 degrees) or another
// elevation it computes them itself.  Either way the loss is the full
// evaluation's.
TEST(SharedTerms, LandBounceLossFromTheAntennaCoefficients) {
  std::mt19937 rng(1704);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int step = 0; step < 500; ++step) {
    const double ELEV = step % 10 == 0 ? 0.004 * u(rng) : 60 * u(rng);
    const double bounceElev = step % 7 == 0 ? ELEV + 1 : ELEV;
    std::array<BandWork, 3> bands{};
    for (BandWork& b : bands) {
      b.F = 1.8 + 28 * u(rng);
      b.wavelength = 300.0 / b.F;
      b.homeHeight = b.dxHeight = 30 * u(rng);
    }
    antennaFactors(bands, ELEV);
    groundBounce(bands, bounceElev, false);
    groundBounce(bands, bounceElev, true);
    for (const BandWork& b : bands) {
      const double psi = bounceElev * engine::kRadPerDeg;
      const double land = fresnelReflection(std::sin(psi), std::cos(psi), b.wavelength, false, FresnelParts{}).loss;
      const double sea = fresnelReflection(std::sin(psi), std::cos(psi), b.wavelength, true, FresnelParts{}).loss;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(b.landLoss), std::bit_cast<std::uint64_t>(land)) << "step " << step;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(b.seaLoss), std::bit_cast<std::uint64_t>(sea)) << "step " << step;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(b.REF_LOSS), std::bit_cast<std::uint64_t>(land + sea)) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace quorix
