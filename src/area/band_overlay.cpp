#include "area/band_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "area/signal_classes.hpp"

namespace quorix {

BandOverlay::Block BandOverlay::blockAt(float x, float lat) const {
  if (cols <= 0 || rows <= 0) return {};
  const int c = std::clamp(static_cast<int>(std::floor((static_cast<double>(x) + 180.0) / 360.0 * cols)), 0, cols - 1);
  const int r = std::clamp(static_cast<int>(std::floor((90.0 - static_cast<double>(lat)) / 180.0 * rows)), 0, rows - 1);
  const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
  return {classes[i], marginal[i] != 0};
}

AreaGrid bandOverlayGrid(float homeLonEast, int cols, int rows) {
  AreaGrid g;
  for (int r = 0; r < rows; ++r) g.lats.push_back(static_cast<float>(90.0 - 180.0 * (r + 0.5) / rows));
  for (int c = 0; c < cols; ++c)
    g.lons.push_back(static_cast<float>(static_cast<double>(homeLonEast) - 180.0 + 360.0 * (c + 0.5) / cols));
  return g;
}

BandOverlay predictBandOverlay(const AreaJob& job, int cols, int rows, int threads, AreaQuantity quantity) {
  const AreaResult result = predictArea(job, threads);
  BandOverlay overlay;
  overlay.cols = cols;
  overlay.rows = rows;
  overlay.classes.reserve(result.points.size());
  overlay.marginal.reserve(result.points.size());
  for (const AreaPoint& p : result.points) {
    const AreaSignals* signals = job.signals ? &*job.signals : nullptr;
    overlay.classes.push_back(static_cast<signed char>(areaClass(quantity, p, 0, signals)));
    overlay.marginal.push_back(marginalAt(quantity, p, 0) ? 1 : 0);
  }
  return overlay;
}

}  // namespace quorix
