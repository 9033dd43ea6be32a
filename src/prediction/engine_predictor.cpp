#include "prediction/engine_predictor.hpp"

#include "engine/engine.hpp"

namespace quorix {

Predictor makeEnginePredictor(Engine& engine, const ProgramSettings& settings, const bool& diagnostic,
                              PrinterSink& printer, SeaLandQuery& seaLand) {
  return [&engine, &settings, &diagnostic, &printer, &seaLand](const PathRequest& request) {
    const EngineSettings es = engineSettingsFrom(settings, diagnostic, &printer, &seaLand);
    PathOutcome outcome;
    static_cast<PredictResult&>(outcome) = engine.predictPath(request, es, outcome.signals);
    return outcome;
  };
}

}  // namespace quorix
