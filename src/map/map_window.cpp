#include "map/map_window.hpp"

#include <algorithm>
#include <cmath>

#include "core/grid_index.hpp"
#include "platform/platform.hpp"
#include "core/numeric.hpp"

namespace quorix {

void setMapWindow(Platform& platform, float xmin, float xmax, float ymin, float ymax, AxisRange& x, AxisRange& y) {
  platform.setWindow(xmin, ymin, xmax, ymax);
  x = AxisRange{xmax - xmin, xmin, xmax};
  y = AxisRange{ymax - ymin, ymin, ymax};
}

namespace {

// Lines drawn without a colour use the foreground colour; where the mode
// ignores the text-colour call the foreground stays the mode's default.
int foregroundAfterTextColour(int screenMode, int colour) {
  const bool colourTaken = screenMode == 0 || screenMode == 8 || screenMode == 9 || screenMode >= 12;
  return colourTaken ? colour : 7;
}

}  // namespace

void drawMapFrame(const MapView& view, int colour, int left, int right, int bottom, int top, const AxisRange& x,
                  const AxisRange& y, float xStep, float yStep) {
  Platform& p = view.platform;
  p.setTextColour(colour, 0);
  const int bottomRow = view.mode.bottomPixelRow;
  left = std::max(left, 0);
  right = std::max(right, 0);
  bottom = std::clamp(bottom, 0, bottomRow);
  top = std::clamp(top, 0, bottomRow);
  p.setViewport(left, bottomRow - top, right, bottomRow - bottom, colour);

  const int tickColour = foregroundAfterTextColour(view.screenMode, colour);
  const float tx = std::fabs(x.range) * 0.01f;
  const float ty = std::fabs(y.range) * 0.01f;
  for (float xv = x.min; xv <= x.max; xv += xStep) {
    p.line(xv, y.min, xv, y.min + ty, tickColour);
    p.line(xv, y.max, xv, y.max - ty, tickColour);
  }
  for (float yv = y.min; yv <= y.max; yv += yStep) {
    p.line(x.min, yv, x.min + tx, yv, tickColour);
    p.line(x.max, yv, x.max - tx, yv, tickColour);
  }
}

void drawPolyline(const MapView& view, int& colour, std::span<const float> xs, std::span<const float> ys, int n,
                  const AxisRange& x, const AxisRange& y) {
  const int mode = view.screenMode;
  if ((mode == 2 || mode == 3 || mode == 10) && colour == 2) colour = 0;
  // Points 1..n (slot 0 is not used), as far as both spans reach.
  const std::size_t reach = std::min(xs.size(), ys.size());
  const std::size_t last = std::min(toSize(std::max(n, 0)), reach == 0 ? 0 : reach - 1);
  const float maxDx = 0.3f * x.range;
  const float maxDy = 0.3f * y.range;
  for (std::size_t i = 2; i <= last; ++i) {
    if (std::fabs(xs[i] - xs[i - 1]) <= maxDx && std::fabs(ys[i] - ys[i - 1]) <= maxDy) {
      view.platform.line(xs[i - 1], ys[i - 1], xs[i], ys[i], colour);
    }
  }
}

float clampedMapX(float lonEast, float homeLonEast, int mapWidthPixels) {
  const float margin = static_cast<float>(mapWidthPixels) / 360.0f;
  const float low = -180.0f + margin;
  const float high = 180.0f - margin;
  const float x = relativeLongitude(lonEast, homeLonEast);
  return std::clamp(x, low, high);
}

void prepareMapScreen(const MapView& view, bool rebuilding) {
  AxisRange x, y;
  setMapWindow(view.platform, -180.0f, 180.0f, -90.0f, 90.0f, x, y);
  const GraphicsModeParams& m = view.mode;
  const int colour = m.layerColours[1];
  const float xStep = rebuilding ? 480.0f : 30.0f;
  const float yStep = rebuilding ? 250.0f : 15.0f;
  drawMapFrame(view, colour, m.mapLeftX, m.mapRightX, m.mapBottom, m.mapTop, x, y, xStep, yStep);
  if (!rebuilding) {
    view.platform.box(-179.5f, -89.5f, 179.5f, 89.5f, colour);
    view.platform.setTextColour(14, 0);
  }
}

}  // namespace quorix
