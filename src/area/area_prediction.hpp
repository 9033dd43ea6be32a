#pragma once
// Area predictions: every point of a grid predicted from one home station
// at one moment on a set of bands.  Each point is predicted by an engine
// whose carried-over working storage starts from its initial state, so a
// point's numbers are those of a single prediction for that DX alone and
// the map is the same whatever the number of threads or their order.
//
// A path's hop count steps from n to n + 1 where its hops grow too long,
// and the n-hop signal (launched low, hops at their longest) then jumps by
// 10 dB or more against the neighbours: a ring on the map at every such
// boundary.  A station can use either number of hops, so by default each
// band's signal at a point is the better of the n- and (n + 1)-hop
// predictions; the point's hops, MUF, LUF and cut-off stay the path's.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "area/area_grid.hpp"
#include "area/area_signals.hpp"
#include "area/band_state.hpp"
#include "area/row_pool.hpp"
#include "core/records.hpp"
#include "engine/engine.hpp"

namespace quorix {

class SeaLandQuery;

// How a point's signal takes its hops.
enum class HopRule {
  betterOfTwo,  // per band the better of the path's n hops and n + 1 (the default)
  asPath,       // the path's n hops, as a single path prediction
};

struct AreaJob {
  Location home;            // longitude east-positive
  int methodCode = 1;
  float sunspotNumber = 0;
  std::string sunspotLabel;    // where it came from ("predicted for Mar 2027"); empty: typed
  float transmitterPower = 0;  // W
  float minElevation = 0;      // degrees
  int month = 1;               // 1..12
  float day = 1;
  float utcHours = 0;          // 0 <= utc < 24
  bool longPath = false;
  std::vector<BandEntry> bands;  // at most kBandRows, wavelengths and vertical flags set
  AreaGrid grid;
  SeaLandQuery* seaLand = nullptr;  // must answer from several threads at once (read-only)
  HopRule hopRule = HopRule::betterOfTwo;
  std::optional<AreaSignals> signals;  // set: the map is judged for a mode (SNR, open for it)
};

// The home station of the settings on the job: home, method, sunspot
// number, power and minimum elevation.
void takeStation(AreaJob& job, const ProgramSettings& settings);

struct AreaPoint {
  float lat = 0, lon = 0;
  bool predicted = false;  // false: the engine refused the point (its status says why)
  PredictStatus status = PredictStatus::ok;
  float rangeKm = 0, azimuth = 0;
  int hops = 0;  // the path's, as are the MUF, LUF and cut-off
  float Fmuf = 0, Fluf = 0, FEcof = 0;
  std::array<float, kBandRows> Prcv{};             // per job band, dB, by the job's hop rule
  std::array<BandState, kBandRows> state{};        // against the MUF and LUF of the hops Prcv took
  std::array<std::uint8_t, kBandRows> extraHop{};  // 1 when the band's signal took n + 1 hops

  bool open(std::size_t band) const { return isOpen(state[band]); }
};

struct AreaResult {
  int rows = 0, cols = 0;
  std::vector<AreaPoint> points;  // row-major, rows north first

  const AreaPoint& at(int row, int col) const {
    return points[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)];
  }
};

// One point by itself (a fresh engine).
AreaPoint predictAreaPoint(const AreaJob& job, float lat, float lon);

// The whole grid on `threads` workers (0: one per core), a row at a time.
AreaResult predictArea(const AreaJob& job, int threads);

// The grid at each of several UTC hours (job.utcHours is not read): the
// results of predictArea at each hour, made faster by predicting each
// point's hours one after another on engines whose working storage is reset
// for the point and which keep the work that does not depend on the hour.
//
// rowDone, when given, is called on the worker that predicted grid row
// `row`, once the row's points are in results[h] at every hour (other rows
// may still be in the making): what is made of a row is made on the
// workers while the points are at hand.
using AreaRowDone = std::function<void(int row, std::span<const AreaResult> results)>;
std::vector<AreaResult> predictAreaHours(const AreaJob& job, std::span<const float> utcHours, int threads,
                                         const AreaRowDone& rowDone = {});

}  // namespace quorix
