#pragma once
// The map's window on the screen: world coordinates x = longitude relative
// to home (-180..180, east right) and y = latitude (-90..90, north up) over
// the viewport of the current graphics mode, its frame and tick marks, and
// the polyline primitive every map layer is drawn with.
#include <span>

#include "core/records.hpp"

namespace quorix {

class Platform;

// What the map's drawing reads of the program: the screen, the graphics
// mode's layout (the terminator's line may recolour layer 1), the screen
// mode number and the home position the map is centred on.  Built afresh
// for each step, so it always holds the current settings.
struct MapView {
  Platform& platform;
  GraphicsModeParams& mode;
  int screenMode = 0;
  Location home;
};

struct AxisRange {
  float range = 0.0f;
  float min = 0.0f;
  float max = 0.0f;
};

// The ranges after the map set-up: x (360, -180, 180), y (180, -90, 90).
inline constexpr AxisRange kMapXRange{360.0f, -180.0f, 180.0f};
inline constexpr AxisRange kMapYRange{180.0f, -90.0f, 90.0f};

void setMapWindow(Platform& platform, float xmin, float xmax, float ymin, float ymax, AxisRange& x,
                  AxisRange& y);

// left/right are pixel columns, bottom/top pixel heights above the mode's
// bottom pixel row.
void drawMapFrame(const MapView& view, int colour, int left, int right, int bottom, int top, const AxisRange& x,
                  const AxisRange& y, float xStep, float yStep);

// Points 1..n of xs/ys (index 0 unused).  Segments that jump by more than
// 0.3 of the window in x or y are left out: they are the wrap-arounds of a
// line crossing the map edge.  In the monochrome modes a colour-2 line is
// drawn in colour 0, and `colour` is changed to say so.
void drawPolyline(const MapView& view, int& colour, std::span<const float> xs, std::span<const float> ys, int n,
                  const AxisRange& x, const AxisRange& y);

// Relative longitude of an east-positive longitude, kept one pixel column
// inside the frame (of mapWidthPixels columns) so that a fill seed on the
// map edge lands on the map.
float clampedMapX(float lonEast, float homeLonEast, int mapWidthPixels);

// Window, frame and ticks (fine ticks and the outline box only when the map
// is not being rebuilt).
void prepareMapScreen(const MapView& view, bool rebuilding);

}  // namespace quorix
