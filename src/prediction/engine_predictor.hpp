#pragma once
// The path summary's predictor over the propagation engine: the band table,
// power, minimum elevation and diagnostic flag are read at every call, so a
// change through the options menu or F10 holds for the next prediction.
#include "prediction/path_outcome.hpp"
#include "core/records.hpp"

namespace quorix {

class Engine;
class PrinterSink;
class SeaLandQuery;

// All references must outlive the predictor.
Predictor makeEnginePredictor(Engine& engine, const ProgramSettings& settings, const bool& diagnostic,
                              PrinterSink& printer, SeaLandQuery& seaLand);
// The flag is read at every call: a temporary would be gone by then.
Predictor makeEnginePredictor(Engine& engine, const ProgramSettings& settings, const bool&& diagnostic,
                              PrinterSink& printer, SeaLandQuery& seaLand) = delete;

}  // namespace quorix
