#include "reports/report_hours.hpp"

#include "core/numeric.hpp"

namespace quorix {

void forEachReportHour(const PathSummary& summary, const Predictor& predict,
                       const std::function<void(const ReportHour&)>& each) {
  ReportHour h;
  h.request = summary.request;
  // Whole hours counted in single precision, as the loop bound 24.01 implies.
  for (float hour = 0.0f; hour <= 24.01f; hour += 1.0f) {
    h.utcHour = hour;
    h.request.localTime = positiveMod(summary.settings.home.lon / 15.0f + hour, 24.0f);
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
