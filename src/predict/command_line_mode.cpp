#include "predict/command_line_mode.hpp"

#include <memory>
#include <ostream>

#include "engine/engine.hpp"
#include "engine/sea_map.hpp"
#include "prediction/engine_predictor.hpp"
#include "predict/report_mode.hpp"
#include "predict/solar_sunspots.hpp"
#include "predict/sea_source.hpp"

namespace quorix {

namespace {

// The engine, its grid and the settings live as long as the predictor.
struct EngineRun {
  Engine engine;
  SeaMap seaMap;
  ProgramSettings settings;
  bool diagnostic = false;
};
}  // namespace

int runCommandLineTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const CommandLineParse parsed = parseCommandLineOptions(args);
  if (!parsed.options) {
    err << "quorix87-predict: " << parsed.error << "\n(quorix87-predict --help lists the options)\n";
    return kExitUsage;
  }
  if (parsed.options->help) {
    out << commandLineHelpText();
    return kExitDone;
  }
  if (parsed.options->showSolar)
    return showSolarIndices(parsed.options->solarSource, parsed.options->outputs.format == OutputFormat::json,
                            parsed.options->outputs.outputFile, out, err);
  auto run = std::make_shared<EngineRun>();
  PredictorMaker maker;
  maker.make = [run](const ProgramSettings& settings, PrinterSink& printer, bool diagnostic,
                     std::string& error) -> Predictor {
    std::string unused;
    const std::unique_ptr<SeaMap> grid = readSeaMapFile(kSeaMapFileName, unused);
    if (!grid) {
      error = std::string(kSeaMapFileName) + " in the current directory is missing or not a sea/land grid";
      return {};
    }
    run->seaMap = *grid;
    run->settings = settings;
    run->diagnostic = diagnostic;
    return makeEnginePredictor(run->engine, run->settings, run->diagnostic, printer, run->seaMap);
  };
  return runCommandLinePrediction(*parsed.options, maker, out, err);
}

}  // namespace quorix
