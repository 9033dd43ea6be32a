#include "reports/engine_predictor.hpp"

#include <string>

#include "engine/engine.hpp"

namespace quorix {

Predictor makeEnginePredictor(Engine& engine, const ProgramSettings& settings, const bool& diagnostic,
                              PrinterSink& printer, SeaLandQuery& seaLand) {
  return [&engine, &settings, &diagnostic, &printer, &seaLand](const PredictionQuery& q) {
    PathRequest request;
    request.methodCode = q.methodCode;
    request.home = q.home;
    request.dx = q.dx;
    request.longPath = q.longPath;
    request.month = q.month;
    request.day = q.day;
    request.localTime = q.localTime;
    request.SSN = q.sunspotNumber;
    request.extraHops = q.extraHops;
    const EngineSettings es = engineSettingsFrom(settings, diagnostic, &printer, &seaLand);
    PredictionOutcome outcome;
    const PredictResult result = engine.predictPath(request, es, outcome.signals);
    if (result.status != PredictStatus::ok) {
      outcome.failure = std::string(statusMessage(result.status));
      return outcome;
    }
    outcome.hops = result.prediction.hops;
    outcome.Fmuf = result.prediction.Fmuf;
    outcome.Fluf = result.prediction.Fluf;
    outcome.FEcof = result.prediction.FEcof;
    outcome.GMT = result.prediction.GMT;
    outcome.ELEV = result.prediction.ELEV;
    return outcome;
  };
}

}  // namespace quorix
