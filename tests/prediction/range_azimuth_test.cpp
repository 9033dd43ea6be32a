#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.hpp"
#include "prediction/range_azimuth.hpp"

namespace quorix {
namespace {

TEST(DistanceBearingVector, FoldsCentralAngleAndBearingIntoOneVector) {
  const Location home{40.0f, -75.0f};
  const auto [a, b] = distanceBearingVector(home, 51.0f, 0.0f, true);
  const float d = std::sqrt(a * a + b * b) * 180.0f;  // degrees
  EXPECT_NEAR(d, 51.37f, 0.01f);
  const float bearing = std::atan2(a, b) * 180.0f / constants().pi;
  EXPECT_NEAR(bearing, 51.09f, 0.01f);

  // Mode false hands back the latitude and the longitude relative to home.
  const auto [lat, rel] = distanceBearingVector(home, 51.0f, 170.0f, false);
  EXPECT_EQ(lat, 51.0f);
  EXPECT_EQ(rel, relativeLongitude(170.0f, -75.0f));
}

}  // namespace
}  // namespace quorix
