#pragma once
// The area prediction the --area options ask for, made from them and the
// settings in force: the bands (a band of the table with its antennas,
// another frequency with the nearest row's, --antenna's over them all), the
// UTC hours (the system clock's when none is given), the date (today's when
// none is given), the home and the engine settings, the grid.
#include <optional>
#include <string>
#include <vector>

#include "area/area_prediction.hpp"
#include "predict/area_options.hpp"

namespace quorix {

struct AreaRunPlan {
  AreaJob job;               // every field but utcHours and seaLand
  std::vector<float> hours;  // UTC, each once
};

struct AreaPlanOutcome {
  std::optional<AreaRunPlan> plan;
  std::string error;  // set when plan is empty
  int status = 0;     // then kExitUsage or kExitFailure
};

AreaPlanOutcome planAreaRun(const AreaOptions& options, const ProgramSettings& settings);

}  // namespace quorix
