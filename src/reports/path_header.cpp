#include "reports/path_header.hpp"

#include "core/text_format.hpp"
#include "core/numeric.hpp"
#include "core/text_tables.hpp"
#include "prediction/range_azimuth.hpp"

namespace quorix {

std::string buildTitle(const std::string& prefix, const std::string& name) {
  std::string s = (" " + prefix + "  " + name).substr(0, 48) + " ";
  const int length = static_cast<int>(s.size());
  if (length >= 48) return s;
  std::string t = " " + std::string(47, '*') + " ";
  // p is 1-based; the classic runtime rounds halves to the even number.
  const long p = roundHalfEven((kTitleWidth - length) / 2.0);
  t.replace(static_cast<std::size_t>(p - 1), s.size(), s);
  return t;
}

PathHeader makePathHeader(const Location& home, const Candidate& dx, bool longPath) {
  PathHeader header;
  header.direction = longPath ? "Long " : "Short";
  header.title = buildTitle(dx.prefix, dx.name);
  const RangeAzimuth ra = pathRangeAzimuth(home, Location{dx.lat, dx.lon}, longPath);
  header.rangeKm = ra.rangeKm;
  header.azimuth = ra.azimuth;
  return header;
}

std::string headingText(const std::string& direction) {
  return formatUsing(R"(Predicting \   \ Path to)", {direction});
}

std::string mufLineText(const PathPrediction& o) {
  return formatUsing(
      "Fmuf=##.# Fluf=##.# F-Ecof=##.# MHz ## Hops",
      {static_cast<double>(o.Fmuf), static_cast<double>(o.Fluf), static_cast<double>(o.FEcof), double(o.hops)});
}

std::string rangeLineText(float rangeKm) {
  const float nm = rangeKm / 1.85f;
  return formatUsing("Range=#####km,#####nm", {static_cast<double>(rangeKm), static_cast<double>(nm)});
}

std::string azimuthLineText(float azimuth, float elevation) {
  return formatUsing("Az=#### El=###.# deg", {static_cast<double>(azimuth), static_cast<double>(elevation)});
}

std::string statusLineText(const RunState& run, float sunspotNumber) {
  return formatUsing(R"(\\ \  \ \\:\\ Local .. Sunspot Number = ####)",
                     {run.dayDigits, monthName(run.homeClockMonthIndex()), run.hourDigits, run.minuteDigits,
                      static_cast<double>(sunspotNumber)});
}

std::string hourLineText(float localTime, const PathPrediction& o) {
  return formatUsing("T=###.# GMT=###.# Fmuf=##.# Fluf=##.# F-Ecof=##.# MHz ## Hops",
                     {static_cast<double>(localTime), static_cast<double>(o.GMT), static_cast<double>(o.Fmuf),
                      static_cast<double>(o.Fluf), static_cast<double>(o.FEcof), double(o.hops)});
}

}  // namespace quorix
