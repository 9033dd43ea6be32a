#pragma once
// What the reports ask of the propagation engine and what they read back.
// The reports never call the engine themselves: the shell hands them a
// Predictor that runs it (and prints the engine's diagnostic dump when that
// is on), so the report texts can be produced and checked without it.
#include <array>
#include <functional>
#include <string>

#include "core/records.hpp"

namespace quorix {

// One prediction's inputs as the path summary builds them.
struct PredictionQuery {
  int methodCode = 1;
  Location home;  // longitude east-positive
  Location dx;    // longitude east-positive
  bool longPath = false;
  int month = 1;          // 1..12
  float day = 1.0f;       // day of the month
  float localTime = 0.0f; // home station's local clock time, decimal hours
  float sunspotNumber = 0.0f;
  int extraHops = 0;
};

// One prediction's results: the path values, the launch elevation and the
// signal columns of every band row (rows beyond bandCount are untouched).
struct PredictionOutcome {
  int hops = 0;
  float Fmuf = 0.0f;
  float Fluf = 0.0f;
  float FEcof = 0.0f;
  float GMT = 0.0f;
  float ELEV = 0.0f;
  std::array<BandSignal, kBandRows> signals{};
  // Empty when the prediction was made; otherwise why the engine refused
  // the request (a pole, a latitude beyond 90 degrees, no power), and the
  // values above are not results.
  std::string failure;
};

using Predictor = std::function<PredictionOutcome(const PredictionQuery&)>;

}  // namespace quorix
