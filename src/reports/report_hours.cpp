/*
 * Runs the predictor for the whole hours 0 to 24, changing only the local time in one copy of the
 * summary's request. The collecting version is the same loop with a callback that appends.
 */
#include "reports/report_hours.hpp"

#include "core/numeric.hpp"

namespace quorix {

float localTimeAtUtcHour(float homeLonEast, float utcHour) {
  // A home at 75 degrees west gives -5, so UTC hour 3 becomes -2 and wraps to 22.
  const double local = positiveModD(static_cast<double>(homeLonEast) / 15.0 + static_cast<double>(utcHour), 24.0);
  return positiveMod(static_cast<float>(local), 24.0f);
}

void forEachReportHour(const PathSummary& summary, const Predictor& predict,
                       const std::function<void(const ReportHour&)>& each) {
  // Reused for every hour, so a callback that keeps a result must copy it.
  ReportHour h;
  h.request = summary.request;
  // Whole hours counted in single precision, as the loop bound 24.01 implies.
  for (float hour = 0.0f; hour <= 24.01f; hour += 1.0f) {
    h.utcHour = hour;
    h.request.localTime = localTimeAtUtcHour(summary.settings.home.lon, hour);
    h.outcome = predict(h.request);
    each(h);
  }
}

std::vector<ReportHour> predictReportHours(const PathSummary& summary, const Predictor& predict) {
  std::vector<ReportHour> hours;
  hours.reserve(kReportHours);
  forEachReportHour(summary, predict, [&hours](const ReportHour& h) { hours.push_back(h); });
  return hours;
}

}  // namespace quorix
