#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.hpp"
#include "prediction/time_rules.hpp"

namespace quorix {
namespace {

// The engine's GMT of a request: local time less the home longitude's
// hours, in single precision, within 0..24.
float engineGmt(float localTime, float homeLonEast) {
  return positiveMod(static_cast<float>(static_cast<double>(localTime) - static_cast<double>(homeLonEast) / 15.0),
                     24.0f);
}

TEST(LocalTimeAtUtcHour, ComesBackFromTheEngineAsTheSameHourWithinTheDay) {
  for (const float lon : {-180.0f, -119.0f, -75.0f, -3.7f, 0.0f, 13.4f, 87.6f, 119.0f, 151.2f, 180.0f}) {
    for (int hour = 0; hour <= 24; ++hour) {
      SCOPED_TRACE(testing::Message() << "lon " << lon << " hour " << hour);
      const float local = localTimeAtUtcHour(lon, static_cast<float>(hour));
      EXPECT_GE(local, 0.0f);
      EXPECT_LT(local, 24.0f);
      const float gmt = engineGmt(local, lon);
      // Hour 24 is the next day's 0, and neither end comes back as 23.99999.
      EXPECT_NEAR(gmt, static_cast<float>(hour % 24), 2e-6f);
    }
  }
  // A home at 119 W at 00 UTC: GMT 0 exactly, whichever mode gave the UTC.
  EXPECT_EQ(engineGmt(localTimeAtUtcHour(-119.0f, 0.0f), -119.0f), 0.0f);
}

}  // namespace
}  // namespace quorix
