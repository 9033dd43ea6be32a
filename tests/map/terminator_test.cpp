// The solar position and the terminator line.
#include <gtest/gtest.h>

#include <cmath>

#include "map/terminator.hpp"
#include "core/numeric.hpp"

namespace quorix {
namespace {

float degrees(float rad) { return rad * constants().degreesPerRadian; }

TEST(SolarPosition, SeasonsAndMeanTimeNoon) {
  const SolarPosition june = solarPosition(5, 21, 12, 0);
  EXPECT_NEAR(june.seasonAngle, 183 * 0.0172f, 1e-5);
  EXPECT_NEAR(june.declination, 0.409f, 1e-4);
  const SolarPosition january = solarPosition(0, 1, 12, 0);
  EXPECT_NEAR(january.declination, -0.4017f, 1e-3);
  // 15 May at 12:00 mean time, home 0: the sun is due south at 11.93 (the
  // equation of time), and stands 1.08 W at noon.  The time is the home's
  // local mean time of the true UTC, in summer as in winter.
  const SolarPosition may = solarPosition(4, 15, 12, 0);
  EXPECT_NEAR(may.localNoon, 11.928f, 2e-3);
  EXPECT_NEAR(degrees(may.subSolarLongitude), -1.08f, 0.03);
  EXPECT_LT(solarPosition(2, 15, 12, 0).localNoon, 12.2f);
  // The home longitude moves the sub-solar point with it.
  EXPECT_NEAR(degrees(solarPosition(4, 15, 12, -75).subSolarLongitude), -1.08f - 75, 0.03);
}

// Sine of the solar elevation at a point of the map.
float sunHeight(const SolarPosition& s, float homeLon, float x, float lat) {
  const float r = constants().radiansPerDegree;
  // Map x is relative to home, so home's longitude is added back. The sum may pass 180, which the
  // cosine below does not mind.
  const float lon = (x + homeLon) * r;
  return std::sin(lat * r) * std::sin(s.declination) +
         std::cos(lat * r) * std::cos(s.declination) * std::cos(lon - s.subSolarLongitude);
}

TEST(TerminatorLine, TurnsAtTheArcticCircleOnJune21AndLiesOnTheHorizon) {
  const float home = 15.0f;
  const SolarPosition s = solarPosition(5, 21, 9.5f, home);
  const TerminatorLine line = terminatorLine(s, home);
  float north = -90, south = 90;
  for (const auto& piece : line.pieces) {
    for (const MapPoint& p : piece) {
      if (std::fabs(p.x) > 180) continue;  // the edge points outside the frame
      north = std::max(north, p.lat);
      south = std::min(south, p.lat);
      EXPECT_NEAR(sunHeight(s, home, p.x, p.lat), 0.0f, 1e-3) << p.x << " " << p.lat;
    }
  }
  // The line turns at 90 degrees less the declination: 90 - 23.4 = 66.6.
  EXPECT_NEAR(north, 66.6f, 0.1);
  EXPECT_NEAR(south, -66.6f, 0.1);
  // A sine above 0.5 puts the sun more than 30 degrees high at the seed, well clear of the line.
  EXPECT_GT(sunHeight(s, home, line.sunlitSeed.x, line.sunlitSeed.lat), 0.5f);
}

TEST(TerminatorLine, PiecesCrossingTheMapEdgeEndAtPlusMinus185) {
  int crossings = 0;
  for (float home : {-180.0f, -75.0f, 0.0f, 100.0f, 180.0f}) {
    for (auto [month, hours] : {std::pair{2, 0.0f}, {2, 6.0f}, {6, 13.5f}, {11, 23.0f}}) {
      const TerminatorLine line = terminatorLine(solarPosition(month, 20, hours, home), home);
      std::size_t points = 0;
      for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const auto& piece = line.pieces[i];
        points += piece.size();
        // Only the steps to and from the edge points are long.
        for (std::size_t k = 2; k + 1 < piece.size(); ++k) EXPECT_LE(std::fabs(piece[k].x - piece[k - 1].x), 60.0f);
        // A further piece means the line was cut at the map edge. Both sides of the cut must lie
        // at 185, outside the 180-degree frame, and share one latitude, so the line leaves and
        // re-enters at the same height.
        if (i + 1 < line.pieces.size()) {
          ++crossings;
          EXPECT_EQ(std::fabs(piece.back().x), 185.0f);
          EXPECT_EQ(std::fabs(line.pieces[i + 1].front().x), 185.0f);
          EXPECT_EQ(line.pieces[i + 1].front().lat, piece.back().lat);
        }
      }
      // Each cut adds two edge points to the 363 of the uncut line, so three pieces hold 367.
      EXPECT_EQ(points, 363 + 2 * (line.pieces.size() - 1));
      EXPECT_LE(std::fabs(line.sunlitSeed.x), 178.0f);
    }
  }
  // The edge checks run only where a line is cut, so without any crossing they would pass
  // untested.
  EXPECT_GT(crossings, 0);
}

}  // namespace
}  // namespace quorix
