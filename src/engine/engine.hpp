#pragma once
// The propagation engine's entry: one prediction for one path and moment.
// An Engine holds the working storage that persists from call to call (the
// dump shows it); one per program, or one per thread of a batch run.
#include <array>
#include <span>
#include <string_view>

#include "engine/circuit_work.hpp"
#include "engine/engine_storage.hpp"
#include "engine/maxi_muf.hpp"
#include "engine/mini_muf.hpp"
#include "engine/path_geometry.hpp"
#include "engine/path_prediction.hpp"
#include "engine/sea_map.hpp"
#include "engine/signal_loss.hpp"
#include "core/records.hpp"

namespace quorix {

class PrinterSink;

// What the engine reads from the program's settings and run state.
struct EngineSettings {
  std::span<const BandEntry> bands;  // rows 1..bandCount are bands[0..bandCount-1]
  int bandCount = 0;
  float transmitterPower = 0;  // W
  float minElevation = 0;      // degrees
  bool diagnostic = false;
  PrinterSink* printer = nullptr;     // the dump's printer; its width is set to 128 on every call
  SeaLandQuery* seaLand = nullptr;    // answers the ground bounces
};

EngineSettings engineSettingsFrom(const ProgramSettings& settings, bool diagnostic, PrinterSink* printer,
                                  SeaLandQuery* seaLand);

class Engine {
 public:
  // On success writes the BandSignal of rows 1..bandCount into signals
  // (which must hold at least bandCount entries) and leaves the others
  // alone; a rejected request changes nothing, not even the storage.
  //
  // Successive calls for one circuit at other hours (only localTime
  // differs) reuse the work that does not depend on the hour: the path
  // geometry, each hop's points and sun times and MaxiMUF's map factors,
  // and the band rows' ground terms.  The results are the same to the bit
  // as if each call stood alone; only the working storage carries over, as
  // it always has.
  PredictResult predictPath(const PathRequest& request, const EngineSettings& settings,
                            std::span<BandSignal> signals);

  const EngineStorage& storage() const { return s_; }

  // Drops the hour-independent work kept for the last circuit: the next
  // call computes it afresh (the results are the same either way).
  void forgetCircuit() { circuit_ = CircuitWork{}; }

  // Puts the carried-over working storage back to the state of a new
  // Engine, keeping only the kept work, which is a pure function of its
  // inputs: the next prediction gives the numbers (and dump) a new Engine
  // would, without paying for a new one.
  void resetStorage() { s_ = EngineStorage{}; }

 private:
  // The checks that need no geometry; the hop count is checked once the
  // geometry is known.
  PredictStatus validateRequest(const PathRequest& request, const EngineSettings& settings,
                                std::size_t signalRows) const;
  const PathGeometry& pathGeometryFor(const PathRequest& request, const EngineSettings& settings);
  void startPrediction(const PathRequest& request, const EngineSettings& settings);
  HopSite& hopSite(const PathRequest& request, int k, bool wantsMuf);
  void evaluateHop(const PathRequest& request, const EngineSettings& settings, double powerDb, int k);
  bool defersMaxiMuf(const PathRequest& request, const EngineSettings& settings) const;
  void settleMaxiMuf(const PathRequest& request);
  bool defersELayer(const EngineSettings& settings) const;
  PathPrediction collectBands(std::span<BandSignal> signals);

  EngineStorage s_;
  CircuitWork circuit_;
  HopSite scratchSite_;  // a hop of a path too long to keep its sites
  // Each kept hop's MaxiMUF bounds of this prediction (settleMaxiMuf).
  std::array<MufBounds, CircuitWork::kMaxKeptHops> mufBounds_{};
  // The sun heights of the hops that count, for the path's E layer
  // (defersELayer).
  std::array<ELayerSun, CircuitWork::kMaxKeptHops> eLayerSuns_{};
  std::size_t eLayerHops_ = 0;
};

}  // namespace quorix
