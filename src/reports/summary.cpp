#include "reports/summary.hpp"

#include "prediction/home_zone.hpp"
#include "reports/signal_table.hpp"

namespace quorix {

PathSummary summarize(const ReportSubject& subject, const PathRequest& request, const PathOutcome& outcome) {
  // Where the home zone keeps mean time the engine's local time is the clock's.
  const RunState& run = subject.run;
  const bool homeZone = run.momentSource != MomentSource::meanTime;
  const float homeClock = !homeZone || zoneKeepsMeanTime(run.zoneOffsetHours, request.home.lon) ? request.localTime
                                                                                                : run.localHours;
  PathSummary s{
      subject.settings, request, ReportClock{run.clockYear, homeZone}, homeClock, outcome, {}, {}, {}, {}, {}, {}, {}};
  s.header = makePathHeader(subject.settings.home, subject.dx, subject.run.longPath);
  s.headingLine = headingText(s.header.direction);
  s.statusLine = statusLineText(subject.run, subject.settings.sunspotNumber);
  if (!outcome.made()) return s;
  const PathPrediction& p = outcome.prediction;
  s.mufLine = mufLineText(p);
  s.rangeLine = rangeLineText(s.header.rangeKm);
  s.azimuthLine = azimuthLineText(s.header.azimuth, p.ELEV);
  s.signalTableLines = screenSignalTableLines(SignalTableInput{subject.settings, outcome.signals, p.Fmuf, p.Fluf});
  return s;
}

}  // namespace quorix
