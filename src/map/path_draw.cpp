// Drawing the path over the composed map, erasing the one before.
#include <span>

#include "map/great_circle_path.hpp"
#include "map/map_window.hpp"
#include "map/world_map.hpp"

namespace quorix {

void drawPath(const MapView& view, RunState& run, float dxLat, float dxLonEast) {
  // The spans look into the run's own point buffer, so the same two serve both lines: the erase
  // must come before the copy, while they still show the old path, and the draw after it.
  const std::span<const float> xs(run.points.x);
  const std::span<const float> ys(run.points.y);
  if (run.pathDrawn) {
    int black = 0;
    drawPolyline(view, black, xs, ys, kPathPoints, kMapXRange, kMapYRange);
  }
  const PathPoints path = greatCirclePoints(view.home, dxLat, dxLonEast, run.longPath);
  for (int i = 1; i <= kPathPoints; ++i) {
    run.points.x[static_cast<std::size_t>(i)] = path.x[static_cast<std::size_t>(i)];
    run.points.y[static_cast<std::size_t>(i)] = path.lat[static_cast<std::size_t>(i)];
  }
  run.pathDrawn = true;
  // drawPolyline takes the colour by reference and may change it, so it needs a variable.
  int colour = kPathColour;
  drawPolyline(view, colour, xs, ys, kPathPoints, kMapXRange, kMapYRange);
}

}  // namespace quorix
