// The options menu page text with settings filled in.
#include "settings/options_menu_page.hpp"

#include <gtest/gtest.h>

#include "settings/setting_values.hpp"
#include "settings/typed_position.hpp"

namespace quorix {
namespace {

// Typed longitudes are west-positive, so -151.2 means east. It is held as a positive value and
// shown on the page as -151.2 W.
ProgramSettings station() {
  ProgramSettings s;
  s.graphicsModeName = "EGA-MONOCHROME";
  s.home = {-33.9f, typedLongitudeToEast(-151.2f)};  // 151.2 E
  s.sunspotNumber = fluxToSunspot(-150.0f);              // 104.96
  s.redrawMinutes = 5.0f;
  s.transmitterPower = 1500.0f;
  s.minElevation = 3.0f;
  s.methodCode = -1;
  return s;
}

// The whole list is compared, so the number of lines, the empty ones and the blanks after the
// sunspot number count too. The held 104.96 is shown rounded to 105.
TEST(OptionsMenuPage, AllLinesWithTheSettingsFilledIn) {
  const std::vector<std::string> expected = {
      "   Default Values Which Will Be Used Unless Changed",
      "",
      "     1- Sunspot Number = 105        ",
      "     2- Home Latitude/Longitude = -33.9 N / -151.2 W",
      "     3- Auto Redraw of Solar Terminator Every   5 min",
      "     4- Home Transmitter Power Output=1500 Watts",
      "     5- Minimum Elevation Angle=  3.0 deg",
      "     6- Graphics Mode EGA-MONOCHROME",
      "     7- Propagatation Method MaxiMUF 3.0 using Path Endpoint Bounces",
      "     8- View/Change Band or Antenna Data",
      "",
      "   Enter (1-8) to change ... Anything else to accept",
  };
  EXPECT_EQ(optionsMenuLines(station()), expected);
}

// The page turns the held value back to west-positive, after typing has brought it within half a
// turn: -200 is 200 east, which is 160 west, and 400 west is 40 west.
TEST(OptionsMenuPage, LongitudeIsShownWestPositive) {
  const struct {
    float typedWest;
    const char* line;
  } cases[] = {
      {75.0f, "     2- Home Latitude/Longitude = -33.9 N /   75.0 W"},
      {-200.0f, "     2- Home Latitude/Longitude = -33.9 N /  160.0 W"},
      {400.0f, "     2- Home Latitude/Longitude = -33.9 N /   40.0 W"},
      {9.9f, "     2- Home Latitude/Longitude = -33.9 N /    9.9 W"},
  };
  for (const auto& c : cases) {
    ProgramSettings s = station();
    s.home.lon = typedLongitudeToEast(c.typedWest);
    // Index 3 is the home position: the title, an empty line and the sunspot number come before
    // it.
    EXPECT_EQ(optionsMenuLines(s)[3], c.line) << c.typedWest;
  }
}

}  // namespace
}  // namespace quorix
