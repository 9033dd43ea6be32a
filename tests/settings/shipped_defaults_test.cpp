// data/QUORIX.DEF, the defaults of a new installation, must be exactly what
// the program itself writes for them.  Run with QUORIX_WRITE_SHIPPED_DEFAULTS=1
// to (re)generate the file from these settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/defaults_format.hpp"
#include "settings/setting_values.hpp"
#include "settings/typed_position.hpp"

namespace quorix {
namespace {

ProgramSettings shippedDefaults() {
  ProgramSettings s;
  s.graphicsModeName = "VGA";
  s.home = {40.0f, typedLongitudeToEast(105.3f)};  // 40.0 N, 105.3 W as typed at the menu
  s.sunspotNumber = 100.0f;
  s.redrawMinutes = 5.0f;
  const float freqs[kBandRows] = {1.8f, 3.5f, 5.3f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f};
  for (int row = 1; row <= kBandRows; ++row) {
    s.band(row) = BandEntry{freqs[row - 1], 10.0f, "Hor", 0.0f, 10.0f, "Hor", 0.0f};
  }
  s.bandCount = kBandRows;
  s.transmitterPower = 100.0f;
  s.minElevation = 3.0f;
  s.methodCode = 1;
  return s;
}

const std::string kPath = std::string(QUORIX_SOURCE_DIR) + "/data/QUORIX.DEF";

TEST(ShippedDefaults, FileIsTheWritersOwnBytes) {
  const std::string expected = formatDefaults(shippedDefaults());
  if (const char* w = std::getenv("QUORIX_WRITE_SHIPPED_DEFAULTS"); w && std::string(w) == "1") {
    std::ofstream(kPath, std::ios::binary) << expected;
  }
  std::ifstream in(kPath, std::ios::binary);
  ASSERT_TRUE(in) << kPath;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), expected);
}

TEST(ShippedDefaults, ReadsBackAsTenBandsAndTheChosenHome) {
  const DefaultsParseResult r = parseDefaults(formatDefaults(shippedDefaults()), ProgramSettings{});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.settings.bandCount, kBandRows);
  EXPECT_EQ(r.settings.home.lon, typedLongitudeToEast(105.3f));
  EXPECT_EQ(r.settings.band(3).frequency, 5.3f);
  EXPECT_EQ(methodDescription(r.settings.methodCode), "MaxiMUF 3.0 using All Bounces");
}

}  // namespace
}  // namespace quorix
