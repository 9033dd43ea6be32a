/*
 * Fills the settings into fixed text templates, giving one string per screen line for the menu
 * code to print.
 */
#include "settings/options_menu_page.hpp"

#include "core/text_format.hpp"
#include "settings/setting_values.hpp"

namespace quorix {

std::vector<std::string> optionsMenuLines(const ProgramSettings& s) {
  const auto num = [](float v) { return static_cast<double>(v); };
  // The item numbers are literal text and must match the cases of changeItem. Longitude is stored
  // east-positive, so it is negated for the W label: a stored -75 shows as 75.0 W, a stored 10 as
  // -10.0 W.
  return {
      "   Default Values Which Will Be Used Unless Changed",
      "",
      formatUsing("     1- Sunspot Number = ###        ", {num(s.sunspotNumber)}),
      formatUsing("     2- Home Latitude/Longitude = ###.# N / ####.# W", {num(s.home.lat), num(-s.home.lon)}),
      formatUsing("     3- Auto Redraw of Solar Terminator Every ### min", {num(s.redrawMinutes)}),
      formatUsing("     4- Home Transmitter Power Output=#### Watts", {num(s.transmitterPower)}),
      formatUsing("     5- Minimum Elevation Angle=###.# deg", {num(s.minElevation)}),
      formatUsing("     6- Graphics Mode &", {s.graphicsModeName}),
      formatUsing("     7- Propagatation Method &", {methodDescription(s.methodCode)}),
      "     8- View/Change Band or Antenna Data",
      "",
      "   Enter (1-8) to change ... Anything else to accept",
  };
}

}  // namespace quorix
