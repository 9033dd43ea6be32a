// How typed answers become stored settings.
#include "settings/setting_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorix {
namespace {

// Only negative entries are converted; zero and positive ones come back unchanged. The comparison
// is exact, so the result has to be the very float that the two-decimal literal denotes.
TEST(FluxToSunspot, NegativeEntriesAreSolarFluxRoundedToTwoDecimals) {
  const struct {
    float entry, sunspot;
  } cases[] = {
      {-150.0f, 104.96f}, {-70.0f, 7.01f}, {-60.0f, -7.14f},  // not limited to positive values
      {0.0f, 0.0f},       {42.5f, 42.5f},  {250.0f, 250.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(fluxToSunspot(c.entry), c.sunspot) << c.entry;
}

// Both ends, 0 and 400, are accepted. NaN needs its own cases because every ordered comparison
// with it is false: a check that only rejects values below the minimum or above the maximum would
// let it through.
TEST(MenuLimits, SunspotNumbersTheEngineCanUse) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float ssn : {0.0f, 0.01f, 100.0f, 399.99f, 400.0f}) EXPECT_TRUE(sunspotNumberInRange(ssn)) << ssn;
  for (float ssn : {-0.01f, -7.14f, 400.01f, 1e30f, inf, nan}) EXPECT_FALSE(sunspotNumberInRange(ssn)) << ssn;
  // As a solar flux: about 65 to 427.
  EXPECT_FALSE(sunspotNumberInRange(fluxToSunspot(-64.0f)));
  // The flux pairs straddle the limits: 64 converts to a value below 0 and 66 to one inside, while
  // 427 stays within 400 and 428 goes past it.
  EXPECT_TRUE(sunspotNumberInRange(fluxToSunspot(-66.0f)));
  EXPECT_TRUE(sunspotNumberInRange(fluxToSunspot(-427.0f)));
  EXPECT_FALSE(sunspotNumberInRange(fluxToSunspot(-428.0f)));
  EXPECT_FALSE(homeLatitudeInRange(nan));
  EXPECT_FALSE(powerInRange(inf));
  EXPECT_FALSE(minElevationInRange(nan));
  EXPECT_FALSE(storedLongitudeInRange(nan));
}

// Only magnitude 1 selects MaxiMUF; 0 and 7 fall back to MiniMUF. Positive codes mean all bounces,
// so 0 counts with the negative ones as endpoint bounces.
TEST(MethodDescription, MagnitudeChoosesTheMethodAndSignTheBounces) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {1, "MaxiMUF 3.0 using All Bounces"},        {-1, "MaxiMUF 3.0 using Path Endpoint Bounces"},
      {2, "MiniMUF 3.5 using All Bounces"},        {-2, "MiniMUF 3.5 using Path Endpoint Bounces"},
      {0, "MiniMUF 3.5 using Path Endpoint Bounces"}, {7, "MiniMUF 3.5 using All Bounces"},
  };
  for (const auto& c : cases) EXPECT_EQ(methodDescription(c.code), c.text) << c.code;
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The refused values yield an empty
// optional, which differs from a valid result of 0.
TEST(WholeNumber, RoundsHalfToEvenAndRefusesWhatASixteenBitIntegerCannotHold) {
  EXPECT_EQ(wholeNumber(2.5f), 2);
  EXPECT_EQ(wholeNumber(3.5f), 4);
  EXPECT_EQ(wholeNumber(-2.5f), -2);
  EXPECT_EQ(wholeNumber(32767.0f), 32767);
  EXPECT_EQ(wholeNumber(-32768.0f), -32768);
  EXPECT_FALSE(wholeNumber(32768.0f));
  EXPECT_FALSE(wholeNumber(-1.0e9f));
  EXPECT_FALSE(wholeNumber(std::numeric_limits<float>::infinity()));
}

// Minutes are turned into seconds and rounded before the limits apply: 0.008 min is 0.48 s, which
// rounds to 0 and is refused, and 1440.01 min is 86400.6 s, which rounds to 86401, one second over
// a day.
TEST(RedrawTimer, WholeSecondsFromOneSecondToOneDay) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float minutes;
    std::optional<int> seconds;
  } cases[] = {
      {5.0f, 300},        {20.0f, 1200},          {0.01f, 1},  // 0.6 s rounds up to 1
      {0.008f, {}},       {0.0f, {}},             {-5.0f, {}},
      {1440.0f, 86400},   {1440.01f, {}},         {nan, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(redrawTimerSeconds(c.minutes), c.seconds) << c.minutes;
}

TEST(DerivedBandColumns, OnlyRowsInUseAreComputed) {
  ProgramSettings s;
  s.bandCount = 2;
  s.band(1) = {14.0f, 10.0f, "Vert", 0.0f, 10.0f, "Hor", 0.0f};
  s.band(2) = {28.0f, 10.0f, "vert", 0.0f, 10.0f, "V", 0.0f};
  // Its antennas would set both flags if the row were processed, so the unchanged zero and false
  // below show that the loops stop at bandCount.
  s.band(3) = {21.0f, 10.0f, "Vert", 0.0f, 10.0f, "Vert", 0.0f};  // beyond bandCount
  computeWavelengths(s);
  setVerticalFlags(s);
  EXPECT_EQ(s.band(1).wavelength, 300.0f / 14.0f);
  EXPECT_TRUE(s.band(1).homeVertical);
  EXPECT_FALSE(s.band(1).dxVertical);
  EXPECT_FALSE(s.band(2).homeVertical);  // only an upper-case V counts
  EXPECT_TRUE(s.band(2).dxVertical);
  EXPECT_EQ(s.band(3).wavelength, 0.0f);
  EXPECT_FALSE(s.band(3).homeVertical);
}

}  // namespace
}  // namespace quorix
