#include <gtest/gtest.h>

#include "settings/typed_position.hpp"

namespace quorix {
namespace {

TEST(TypedLongitude, TurnedEastRoundedToTenthsAndKeptWithinOneTurn) {
  struct Case {
    float typedWest;
    float storedEast;
  };
  const Case cases[] = {
      {75.55f, -75.6f},  // 755.5 rounds half to even: 756
      {75.65f, -75.6f},  // 756.5 is an exact tie in single precision: 756, the even one
      {190.0f, 170.0f},  {-190.0f, -170.0f}, {0.0f, 0.0f},      {180.0f, -180.0f},
      {-180.0f, 180.0f}, {400.0f, -40.0f},   {-200.0f, -160.0f}, {9.9f, -99 * 0.1f},
  };
  for (const Case& c : cases) EXPECT_EQ(typedLongitudeToEast(c.typedWest), c.storedEast) << c.typedWest;
}

TEST(TypedLongitude, CandidateNameShowsBothNumbersWestPositive) {
  EXPECT_EQ(latLonCandidateName(45.0f, typedLongitudeToEast(75.55f)), "Lat=  45 .. Long=  75.6");
  EXPECT_EQ(latLonCandidateName(-33.5f, typedLongitudeToEast(-151.2f)), "Lat= -33.5 .. Long= -151.2");
  EXPECT_EQ(latLonCandidateName(10.0f, typedLongitudeToEast(190.0f)), "Lat=  10 .. Long= -170");
  EXPECT_EQ(latLonCandidateName(0.0f, typedLongitudeToEast(-179.9f)), "Lat=  0 .. Long= -179.9");
}

}  // namespace
}  // namespace quorix
