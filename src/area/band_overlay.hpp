#pragma once
// The program's band map: the signal class of one band over the map's
// window (x the longitude relative to home, -180..180; y the latitude), on
// a grid of blocks, each predicted at its centre.
#include <cstdint>
#include <vector>

#include "area/area_prediction.hpp"
#include "area/signal_classes.hpp"

namespace quorix {

struct BandOverlay {
  int cols = 0, rows = 0;
  std::vector<signed char> classes;  // row-major, north row first; -1: no prediction
  std::vector<std::uint8_t> marginal;  // beside classes: 1 where the band is marginal

  struct Block {
    int signalClass = -1;
    bool marginal = false;
  };
  // The block holding a window point (clamped to the grid).
  Block blockAt(float x, float lat) const;
  int classAt(float x, float lat) const { return blockAt(x, lat).signalClass; }
};

// Block centres over the whole window, cols x rows, as an area grid of
// east-positive longitudes.
AreaGrid bandOverlayGrid(float homeLonEast, int cols, int rows);

// The classes of job.bands[0] on job.grid, which must be a
// bandOverlayGrid of cols x rows: the signal's, or with quantity snr the
// SNR's against job.signals.
BandOverlay predictBandOverlay(const AreaJob& job, int cols, int rows, int threads,
                               AreaQuantity quantity = AreaQuantity::signal);

}  // namespace quorix
