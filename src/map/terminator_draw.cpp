// Drawing the terminator, its shading and the status line.
#include <span>
#include <string>

#include "map/map_window.hpp"
#include "map/terminator.hpp"
#include "prediction/time_rules.hpp"
#include "platform/platform.hpp"
#include "map/world_map.hpp"
#include "core/text_tables.hpp"

namespace quorix {

void drawTerminator(const MapView& view, const RunState& run, float sunspotNumber) {
  Platform& p = view.platform;
  const float homeLon = view.home.lon;
  const SolarPosition sun = solarPosition(run.monthIndex, run.dayOfMonth, engineLocalTime(run, homeLon), homeLon);
  // The coast colour itself goes to the polyline, so a change the polyline
  // makes to it (colour 2 in the monochrome modes) holds for the box and
  // the fill border too, and for every later use of the colour row.
  int& lineColour = view.mode.layerColours[1];
  const MapPoint seed = walkTerminator(sun, homeLon, [&](std::span<const float> xs, std::span<const float> ys, int n) {
    drawPolyline(view, lineColour, xs, ys, n, kMapXRange, kMapYRange);
  });

  p.box(-179.5f, -89.5f, 179.5f, 89.5f, lineColour);
  if (view.mode.colourFill) p.paintTile(seed.x, seed.lat, view.mode.tile, lineColour);

  p.setTextColour(14, 0);
  p.locate(3, 1);
  p.print(std::string(79, ' '));
  p.locate(3, 26);
  p.printUsing("\\\\ \\  \\ \\\\:\\\\ Local .. Sunspot Number = ####",
               {run.dayDigits, monthName(run.homeClockMonthIndex()), run.hourDigits, run.minuteDigits,
                static_cast<double>(sunspotNumber)},
               false);
  p.setTextColour(14, 0);
}

}  // namespace quorix
