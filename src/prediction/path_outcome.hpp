#pragma once
// What the reports ask of the propagation engine and what they read back:
// the engine's own request and result, with the signal columns of every band
// row beside the result.  The reports never call the engine themselves: the
// shell or the batch tool hands them a Predictor that runs it (and prints
// the engine's diagnostic dump when that is on), so the report texts can be
// produced and checked without it.
#include <array>
#include <functional>

#include "core/records.hpp"
#include "engine/path_prediction.hpp"

namespace quorix {

// One prediction's answer.  When status is not ok the engine refused the
// request (a pole, a latitude beyond 90 degrees, no power) and neither the
// path values nor the signals are results.
struct PathOutcome : PredictResult {
  std::array<BandSignal, kBandRows> signals{};  // rows beyond bandCount stay zero

  bool made() const { return status == PredictStatus::ok; }
};

using Predictor = std::function<PathOutcome(const PathRequest&)>;

}  // namespace quorix
