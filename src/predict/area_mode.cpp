#include "predict/area_mode.hpp"

#include <algorithm>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "area/area_prediction.hpp"
#include "predict/area_csv.hpp"
#include "predict/area_csv_stream.hpp"
#include "predict/area_job.hpp"
#include "predict/solar_sunspots.hpp"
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

bool rowHasPrediction(const AreaResult& result, int row) {
  const auto first = result.points.begin() + static_cast<std::ptrdiff_t>(row) * result.cols;
  return std::any_of(first, first + result.cols, [](const AreaPoint& p) { return p.predicted; });
}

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
  bool typedSunspots = false;
  if (o.sunspotSource) {
    ProgramSettings solarSettings = settings;
    SolarIndicesOnce solar(o.solarSource, productsFor(*o.sunspotSource), err);
    typedSunspots = !takeSolarSunspots(*o.sunspotSource, solar, job.month, solarSettings, err);
    job.sunspotNumber = solarSettings.sunspotNumber;
    job.sunspotLabel = solarSettings.sunspotLabel;
  }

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
  // A batch's CSV rows and pictures are written on a thread of their own
  // while the workers predict the next batch, so no worker waits for the
  // pictures; the batches are written in order, and a failure is told
  // after the hours before it are written, as one thread would.
  struct BatchWrite {
    std::vector<float> hours;
    std::vector<AreaResult> results;
    std::vector<std::vector<std::string>> csvRows;  // [hour][grid row], made on the workers
    bool firstHourWritten = false;                  // its CSV rows written as they were made
    std::string failure;                            // empty: written
  };
  std::unique_ptr<BatchWrite> writing;
  std::jthread writer;
  const auto written = [&] {
    if (writer.joinable()) writer.join();
    if (!writing || writing->failure.empty()) return true;
    err << kTool << writing->failure << "\n";
    return false;
  };
  for (std::size_t first = 0; first < hours.size(); first += perBatch) {
    auto batch = std::make_unique<BatchWrite>();
    batch->hours.assign(hours.begin() + static_cast<std::ptrdiff_t>(first),
                        hours.begin() + static_cast<std::ptrdiff_t>(std::min(first + perBatch, hours.size())));
    if (outputs->writesCsv()) {
      batch->csvRows.assign(batch->hours.size(), std::vector<std::string>(static_cast<std::size_t>(job.grid.rows())));
      std::vector<std::string> utcs;
      for (float h : batch->hours) utcs.push_back(utcText(h));
      BatchWrite& b = *batch;
      // The first batch's first hour goes out row by row as its rows are
      // made (no earlier batch is being written then): a one-hour map's
      // CSV is then written while the workers predict.
      std::optional<InOrderCsvRows> streamed;
      if (first == 0) streamed.emplace(*outputs->csv(), b.csvRows[0]);
      batch->results = predictAreaHours(
          job, batch->hours, o.threads, [&](int row, std::span<const AreaResult> results) {
            for (std::size_t h = 0; h < results.size(); ++h)
              appendAreaCsvGridRow(b.csvRows[h][static_cast<std::size_t>(row)], job, results[h], row, utcs[h]);
            if (streamed) streamed->done(static_cast<std::size_t>(row), rowHasPrediction(results[0], row));
          });
      b.firstHourWritten = streamed && streamed->allWritten();
    } else {
      batch->results = predictAreaHours(job, batch->hours, o.threads);
    }
    if (!written()) return kExitFailure;
    writing = std::move(batch);
    writer = std::jthread([&outputs, hourJob = job, b = writing.get()]() mutable {
      for (std::size_t h = 0; h < b->hours.size(); ++h) {
        const AreaResult& result = b->results[h];
        hourJob.utcHours = b->hours[h];
        if (std::none_of(result.points.begin(), result.points.end(), [](const AreaPoint& p) { return p.predicted; })) {
          b->failure = std::string("no prediction: ") + std::string(statusMessage(result.points.front().status));
          return;
        }
        std::string problem;
        if (h == 0 && b->firstHourWritten) {
          if (!outputs->writePictures(hourJob, result, problem)) {
            b->failure = problem;
            return;
          }
          continue;
        }
        const std::span<const std::string> csv = h < b->csvRows.size() ? std::span<const std::string>(b->csvRows[h])
                                                                       : std::span<const std::string>();
        if (!outputs->write(hourJob, result, problem, csv)) {
          b->failure = problem;
          return;
        }
      }
    });
  }
  if (!written()) return kExitFailure;
  if (!outputs->finish(error)) {
    err << kTool << error << "\n";
    return kExitFailure;
  }
  return typedSunspots ? kExitTypedSunspots : kExitDone;
}

}  // namespace quorix
