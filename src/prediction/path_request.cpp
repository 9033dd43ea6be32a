#include "prediction/path_request.hpp"

namespace quorix {

PathRequest pathRequestFor(const ProgramSettings& settings, const RunState& run, const Candidate& dx, float localTime) {
  PathRequest q;
  q.methodCode = settings.methodCode;
  q.home = settings.home;
  q.dx = Location{dx.lat, dx.lon};
  q.longPath = run.longPath;
  q.month = run.monthIndex + 1;
  q.day = run.dayOfMonth;
  q.localTime = localTime;
  q.SSN = settings.sunspotNumber;
  q.extraHops = 0;
  return q;
}

}  // namespace quorix
