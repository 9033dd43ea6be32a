#pragma once
// One path prediction's request and result, as the engine takes and answers
// them and as the reports and the batch tool pass them on.  Plain values:
// this header needs nothing of the engine's working storage.
#include <string_view>

#include "core/records.hpp"

namespace quorix {

struct PathRequest {
  int methodCode = 1;  // |1| MaxiMUF, else MiniMUF; > 0 all hops count
  Location home;       // degrees, longitude east-positive
  Location dx;
  bool longPath = false;
  int month = 1;  // 1..12
  float day = 1;
  float localTime = 0;  // home station's local clock time, decimal hours
  float SSN = 0;
  int extraHops = 0;
};

struct PathPrediction {
  int hops = 0;
  float Fmuf = 0;  // MHz
  float Fluf = 0;
  float FEcof = 0;  // F-E cut-off
  float GMT = 0;    // hours
  float ELEV = 0;   // degrees, the launch elevation of every hop
};

enum class PredictStatus {
  ok,
  nonFiniteInput,      // a NaN or infinite number in the request or settings
  latitudeOutOfRange,  // beyond +-90 degrees
  monthOutOfRange,     // not 1..12
  powerNotPositive,    // 0 W or less: no received power exists
  sunspotTooLow,       // the F2 layer would be at or below the ground
  badBandCount,        // below 0, or more rows than given
  bandWithoutFrequency,
  negativeExtraHops,
  tooManyHops,  // more than the 16-bit hop count holds
  noSeaLandGrid,
  // Not the engine's (it predicts a path from home to home): the front ends'
  // answer when the DX they were given is the home itself.
  samePlace,
};

std::string_view statusMessage(PredictStatus status);

struct PredictResult {
  PredictStatus status = PredictStatus::ok;
  PathPrediction prediction;  // valid only when status is ok
};

}  // namespace quorix
