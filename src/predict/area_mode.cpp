#include "predict/area_mode.hpp"

#include <algorithm>
#include <ostream>
#include <span>

#include "area/area_prediction.hpp"
#include "predict/area_job.hpp"
#include "predict/area_options.hpp"
#include "predict/area_outputs.hpp"
#include "predict/report_mode.hpp"
#include "predict/sea_source.hpp"
#include "predict/settings_overrides.hpp"

namespace quorix {

namespace {

constexpr const char* kTool = "quorix87-predict: ";

// Several hours go through predictAreaHours a batch at a time: each
// point's hours on one engine are faster, and the batch bounds the memory.
constexpr std::size_t kPointHoursPerBatch = 400000;

}  // namespace

bool isAreaCommand(std::span<const std::string> args) {
  return std::find(args.begin(), args.end(), "--area") != args.end();
}

int runAreaTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const AreaParse parsed = parseAreaOptions(args);
  if (!parsed.options) {
    err << kTool << parsed.error << "\n(quorix87-predict --area --help lists the options)\n";
    return kExitUsage;
  }
  const AreaOptions& o = *parsed.options;
  if (o.help) {
    out << areaHelpText();
    return kExitDone;
  }

  std::string settingsError;
  const std::optional<ProgramSettings> read = settingsWithOverrides(o.defaultsFile, o.defaultsFileGiven,
                                                                    areaTableOverrides(o), settingsError);
  if (!read) {
    err << kTool << settingsError << "\n";
    return kExitFailure;
  }
  const ProgramSettings& settings = *read;

  const AreaPlanOutcome planned = planAreaRun(o, settings);
  if (!planned.plan) {
    err << kTool << planned.error << "\n";
    return planned.status;
  }
  AreaJob job = planned.plan->job;
  const std::vector<float>& hours = planned.plan->hours;

  std::string error;
  const std::unique_ptr<SeaMap> sea = readSeaMapFile(kSeaMapFileName, error);
  if (!sea) {
    err << kTool << error << " (SEA-MAP.DAT is read from the current directory)\n";
    return kExitFailure;
  }
  job.seaLand = sea.get();

  const std::unique_ptr<AreaOutputs> outputs = AreaOutputs::open(o, job, out, error);
  if (!outputs) {
    err << kTool << error << "\n";
    return kExitFailure;
  }
  const std::size_t perBatch =
      std::max<std::size_t>(1, kPointHoursPerBatch / static_cast<std::size_t>(std::max(1, job.grid.points())));
  for (std::size_t first = 0; first < hours.size(); first += perBatch) {
    const std::span<const float> batch(hours.data() + first, std::min(perBatch, hours.size() - first));
    const std::vector<AreaResult> results = predictAreaHours(job, batch, o.threads);
    for (std::size_t h = 0; h < batch.size(); ++h) {
      const AreaResult& result = results[h];
      job.utcHours = batch[h];
      if (std::none_of(result.points.begin(), result.points.end(), [](const AreaPoint& p) { return p.predicted; })) {
        err << kTool << "no prediction: " << statusMessage(result.points.front().status) << "\n";
        return kExitFailure;
      }
      if (!outputs->write(job, result, error)) {
        err << kTool << error << "\n";
        return kExitFailure;
      }
    }
  }
  if (!outputs->finish(error)) {
    err << kTool << error << "\n";
    return kExitFailure;
  }
  return kExitDone;
}

}  // namespace quorix
