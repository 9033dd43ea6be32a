#include "prediction/report_hours.hpp"

#include "prediction/time_rules.hpp"

namespace quorix {

void forEachReportHour(const PathRequest& base, const ReportClock& clock, const Predictor& predict,
                       const std::function<void(const ReportHour&)>& each) {
  ReportHour h;
  h.request = base;
  // Whole hours counted in single precision, as the loop bound 24.01 implies.
  for (float hour = 0.0f; hour <= 24.01f; hour += 1.0f) {
    h.utcHour = hour;
    h.request.localTime = localTimeAtUtcHour(base.home.lon, hour);
    h.homeClock = clock.homeZone ? homeClockAtUtcHour(clock.year, base.month, base.day, hour, base.home.lon)
                                 : h.request.localTime;
    h.outcome = predict(h.request);
    each(h);
  }
}

std::vector<ReportHour> predictReportHours(const PathRequest& base, const ReportClock& clock,
                                           const Predictor& predict) {
  std::vector<ReportHour> hours;
  hours.reserve(kReportHours);
  forEachReportHour(base, clock, predict, [&hours](const ReportHour& h) { hours.push_back(h); });
  return hours;
}

}  // namespace quorix
