#include "predict/area_job.hpp"

#include "area/area_bands.hpp"
#include "predict/area_csv.hpp"
#include "predict/report_mode.hpp"
#include "predict/tool_clock.hpp"
#include "settings/setting_values.hpp"

namespace quorix {

namespace {

// --antenna's height, polarisation and gain on a band.
void takeAntenna(BandEntry& band, const BandEntry& antenna) {
  band.homeHeight = antenna.homeHeight;
  band.dxHeight = antenna.dxHeight;
  band.homePol = antenna.homePol;
  band.dxPol = antenna.dxPol;
  band.homeGain = antenna.homeGain;
  band.dxGain = antenna.dxGain;
  setVerticalFlags(band);
}

}  // namespace

AreaPlanOutcome planAreaRun(const AreaOptions& o, const ProgramSettings& settings) {
  AreaRunPlan plan;
  AreaJob& job = plan.job;
  if (o.overrides.bands.empty()) {
    job.bands = tableBands(settings);
  } else {
    for (float f : o.overrides.bands) {
      std::optional<BandEntry> band = areaBand(settings, f);
      if (!band)
        return {std::nullopt, "--band " + bandName(f) + ": not a band of the table and not within 1 to 30 MHz",
                kExitUsage};
      if (o.overrides.antenna) takeAntenna(*band, *o.overrides.antenna);
      job.bands.push_back(*band);
    }
  }
  if (job.bands.empty()) return {std::nullopt, o.defaultsFile + " has no band; give one with --band MHZ", kExitFailure};

  plan.hours = o.overrides.utcHours;
  if (plan.hours.empty()) {
    plan.hours.push_back(utcNow().hours());
  }
  if (const std::string problem = pictureNameProblem(o, plan.hours.size(), job.bands.size()); !problem.empty())
    return {std::nullopt, problem, kExitUsage};

  // The hours are UTC, and so is today.
  const RunDay day = runDay(o.date, utcNow());
  job.month = day.month;
  job.day = day.day;
  takeStation(job, settings);
  job.longPath = o.longPath;
  job.hopRule = o.hopRule;
  if (o.signalRule) job.signals = areaSignals(*o.signalRule, job.bands);
  job.grid = worldGrid(o.step);
  return {plan, {}, 0};
}

}  // namespace quorix
