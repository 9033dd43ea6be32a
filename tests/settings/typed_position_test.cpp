#include <gtest/gtest.h>

#include <cmath>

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

TEST(StoredLongitude, TypedWestBecomesEastInTenthsWithinHalfATurn) {
  const struct {
    float typedWest, storedEast;
  } cases[] = {
      {75.0f, -75.0f},    {-200.0f, -160.0f}, {400.0f, -40.0f}, {180.0f, -180.0f},
      {-180.0f, 180.0f},  {-75.04f, 75.0f},   {12.34f, -12.3f},
      {-3599.9f, 3599.0f * 0.1f - 360.0f},  // 359.9 east, brought back in single precision
  };
  for (const auto& c : cases) EXPECT_EQ(typedLongitudeToEast(c.typedWest), c.storedEast) << c.typedWest;
  // Far beyond one turn the tenths are still whole and the result in range.
  const float far = typedLongitudeToEast(1.0e30f);
  EXPECT_TRUE(far >= -180.0f && far <= 180.0f) << far;
}

TEST(StoredLongitude, IsComputedInSinglePrecision) {
  // -99 * 0.1f is not the float nearest -9.9; the program stores the former.
  const float stored = typedLongitudeToEast(9.9f);
  EXPECT_EQ(stored, -99.0f * 0.1f);
  EXPECT_NE(stored, -9.9f);
  // 0.05f * 10 rounds to the float 0.5 exactly, which goes to the even tenth.
  EXPECT_EQ(typedLongitudeToEast(-0.05f), 0.0f);
  // No negative zero reaches the file or the screen.
  EXPECT_FALSE(std::signbit(typedLongitudeToEast(0.0f)));
  EXPECT_FALSE(std::signbit(typedLongitudeToEast(-0.04f)));
}

// Beyond the range of an integer the tenths are whole floats: the home
// longitude of the options menu and the DX of the latitude/longitude option
// both come out at 88.0 for a typed 1e20.
TEST(StoredLongitude, FarBeyondAnIntegerTheTenthsStayExact) {
  EXPECT_EQ(typedLongitudeToEast(1.0e20f), 88.0f);
}

TEST(TypedLongitude, CandidateNameShowsBothNumbersWestPositive) {
  EXPECT_EQ(latLonCandidateName(45.0f, typedLongitudeToEast(75.55f)), "Lat=  45 .. Long=  75.6");
  EXPECT_EQ(latLonCandidateName(-33.5f, typedLongitudeToEast(-151.2f)), "Lat= -33.5 .. Long= -151.2");
  EXPECT_EQ(latLonCandidateName(10.0f, typedLongitudeToEast(190.0f)), "Lat=  10 .. Long= -170");
  EXPECT_EQ(latLonCandidateName(0.0f, typedLongitudeToEast(-179.9f)), "Lat=  0 .. Long= -179.9");
}

}  // namespace
}  // namespace quorix
