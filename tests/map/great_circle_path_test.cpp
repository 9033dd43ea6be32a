// The great-circle path points.
#include <gtest/gtest.h>

#include <cmath>

#include "map/great_circle_path.hpp"
#include "core/numeric.hpp"

namespace quorix {
namespace {

// A direction on the unit sphere. With latitudes and longitudes turned into these, closeness
// becomes a dot product and a great circle becomes a plane through the centre, so neither the
// poles nor the 180-degree meridian need special handling.
struct Vec {
  double x, y, z;
};
Vec unit(float xDegrees, float latDegrees) {
  const double r = static_cast<double>(constants().radiansPerDegree);
  const double x = static_cast<double>(xDegrees) * r, lat = static_cast<double>(latDegrees) * r;
  return {std::cos(lat) * std::cos(x), std::cos(lat) * std::sin(x), std::sin(lat)};
}
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

TEST(GreatCirclePath, ShortAndLongPathsRunFromHomeToTheDxOnOneGreatCircle) {
  struct Case {
    Location home;
    float dxLat, dxLon;
  } cases[] = {
      {{40.0f, -75.0f}, 51.5f, 0.0f},
      {{-33.9f, 18.4f}, 35.7f, 139.7f},
      {{0.0f, -180.0f}, 10.0f, 170.0f},
      {{64.0f, -150.0f}, -45.0f, 170.0f},
  };
  for (const Case& c : cases) {
    const float rel = relativeLongitude(c.dxLon, c.home.lon);
    // Path x values are longitudes relative to home, so home itself stands at longitude 0.
    const Vec a = unit(0, c.home.lat);
    const Vec b = unit(rel, c.dxLat);
    const Vec normal = cross(a, b);
    for (bool longPath : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.home.lat << "," << c.home.lon << " -> " << c.dxLat << "," << c.dxLon
                                      << (longPath ? " long" : " short"));
      const PathPoints p = greatCirclePoints(c.home, c.dxLat, c.dxLon, longPath);
      EXPECT_NEAR(p.x[1], 0.0f, 1e-3);
      EXPECT_NEAR(p.lat[1], c.home.lat, 1e-3);
      EXPECT_NEAR(p.lat[101], c.dxLat, 1e-2);
      // Compared modulo 360: from 180 W, a DX at 170 E is 350 degrees east or equally 10 degrees
      // west.
      EXPECT_NEAR(std::remainder(p.x[101] - rel, 360.0f), 0.0f, 1e-2);
      // The normal is perpendicular to every direction on the circle through home and the DX, so a
      // product near zero puts the point on that circle. Points count from 1.
      for (std::size_t i = 1; i <= kPathPoints; ++i) EXPECT_NEAR(dot(unit(p.x[i], p.lat[i]), normal), 0.0, 1e-4) << i;
      // The short path's second point is nearer the DX than home is, the
      // long path's farther.
      const double toDx = dot(unit(p.x[2], p.lat[2]), b) - dot(a, b);
      // The dot product is the cosine of the angle to the DX, so a positive difference means the
      // path's first step went towards it.
      EXPECT_EQ(toDx > 0, !longPath);
    }
  }
}

TEST(GreatCirclePath, DxAtHomeGivesOnePoint) {
  const PathPoints p = greatCirclePoints({48.0f, 11.0f}, 48.0f, 11.0f, false);
  for (std::size_t i = 1; i <= kPathPoints; ++i) {
    EXPECT_NEAR(p.x[i], 0.0f, 1e-4);
    EXPECT_NEAR(p.lat[i], 48.0f, 1e-4);
  }
}

TEST(GreatCirclePath, AntipodeStaysFiniteAndSkipsTheZeroLengthPoint) {
  for (bool longPath : {false, true}) {
    for (Location home : {Location{0.0f, 0.0f}, Location{40.0f, -75.0f}, Location{-90.0f, 0.0f}}) {
      // Keeps the opposite meridian within 180: -75 gives 105, and 0 gives exactly 180.
      const float lon = home.lon + 180.0f > 180.0f ? home.lon - 180.0f : home.lon + 180.0f;
      const PathPoints p = greatCirclePoints(home, -home.lat, lon, longPath);
      for (std::size_t i = 1; i <= kPathPoints; ++i) {
        ASSERT_TRUE(std::isfinite(p.x[i]) && std::isfinite(p.lat[i])) << i;
        EXPECT_LE(std::fabs(p.x[i]), 180.0f);
        EXPECT_LE(std::fabs(p.lat[i]), 90.0f);
      }
      // The points are home or the DX; the one at the centre repeats its neighbour.
      EXPECT_EQ(p.x[51], p.x[50]);
      // Point 51 is halfway from 1 to 101, where the opposite unit vectors of home and DX cancel
      // and leave no direction to convert.
      EXPECT_EQ(p.lat[51], p.lat[50]);
    }
  }
}

TEST(GreatCirclePath, APathOverTheMapEdgeJumpsOnceFromEdgeToEdge) {
  // Home 0 N 0 E to 10 N 170 E the long way: westward over 180.
  const PathPoints p = greatCirclePoints({0.0f, 0.0f}, 10.0f, 170.0f, true);
  int jumps = 0;
  for (std::size_t i = 2; i <= kPathPoints; ++i) {
    // The limit is 108 degrees, far below the near-360 step of a wrap.
    if (std::fabs(p.x[i] - p.x[i - 1]) > 0.3f * 360.0f) {
      ++jumps;
      EXPECT_GT(std::fabs(p.x[i]), 150.0f);
      EXPECT_GT(std::fabs(p.x[i - 1]), 150.0f);
    }
  }
  EXPECT_EQ(jumps, 1);
}

}  // namespace
}  // namespace quorix
