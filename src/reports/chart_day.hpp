#pragma once
// The 24 hours of a path at a glance: UTC hour across (home local time
// beneath), frequency up; each band of the table a strip coloured by the
// received power of every hour, the feasible hours solid and the best band
// of each hour framed and named in a row above the plot; the MUF, LUF and
// F-E cut-off curves over them; the greyline hours at home and at the DX
// shaded.  Judged for a mode, the strips are coloured by the SNR's margin
// over the mode's need where the band is open for it.  Drawn with cairo
// into PNG, SVG or PDF bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/band_quality.hpp"
#include "prediction/report_hours.hpp"
#include "reports/summary.hpp"

namespace quorix {

enum class ChartKind { png, svg, pdf };

// By the name's ending (.png, .svg, .pdf, any case); empty for others.
std::optional<ChartKind> chartKindFor(std::string_view fileName);

struct HourSpan {
  double from = 0.0;  // UTC hours, 0..24
  double to = 0.0;
};

struct ChartInput {
  const PathSummary& summary;          // the band table and the path
  const std::vector<ReportHour>& hours;  // the report's 25
  std::string title;                   // the path: place, range, bearing
  std::string subtitle;                // date, sunspot number, method, locators
  std::vector<HourSpan> homeGreyline;
  std::vector<HourSpan> dxGreyline;
  // Set: the strips show the SNR against the mode's need and each open
  // cell its S-meter reading, the best-band row the mode's best band.
  const SignalRule* signals = nullptr;
};

// Where the plot lies on the canvas (pixels or points, y down).
struct ChartLayout {
  double width = 1200.0;
  double height = 720.0;
  double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;  // the plot area
  double topMHz = 30.0;
  double xOf(double utcHour) const { return left + (right - left) * utcHour / 24.0; }
  double yOf(double mhz) const { return bottom - (bottom - top) * mhz / topMHz; }
};

// 0 to 30 MHz, or to the highest band (rounded up to 5 MHz) when it is higher.
ChartLayout chartLayout(const ChartInput& in);

// The chart; empty with error set when cairo fails.
std::string renderDayChart(const ChartInput& in, ChartKind kind, std::string& error);

}  // namespace quorix
