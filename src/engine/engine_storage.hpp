#pragma once
// The engine's working storage, the values the diagnostic dump prints: a
// header of its own, so the dump reads it without the engine's entry.
#include <array>

#include "core/records.hpp"
#include "engine/maxi_muf.hpp"
#include "engine/mini_muf.hpp"
#include "engine/path_geometry.hpp"
#include "engine/signal_loss.hpp"

namespace quorix {

// Values that survive from one call to the next and from one hop to the
// next, as the dump prints them.  Values only the dump shows (MiniMUF's
// MUF beside MaxiMUF's, the MUF of a hop that bounds nothing or whose
// MaxiMUF is bounded above another hop's, the received power before the
// last hop) are stored only where they were found; the results never read
// them.
struct EngineStorage {
  PathGeometry geometry;
  HopPoints points;
  SunState sun;
  MiniMufResult mini;
  MaxiMufResult lastMaxi;  // HT.F2 and Z.MAG stay 0 until MaxiMUF has run
  double Fv = 0, MUF = 0, Mf = 0;
  ELayerResult eLayer;
  int lastSeaFlag = 0;  // -1 sea, 0 land; 0 before the first bounce
  double PATH_LOSS = 0;
  double Fmuf = 0, Fluf = 0, FEcof = 0, GMT = 0;
  int bandCount = 0;
  std::array<BandWork, kBandRows> bands{};
};

}  // namespace quorix
