#include "predict/report_outputs.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "core/maidenhead.hpp"
#include "core/numeric.hpp"
#include "host/file_store.hpp"
#include "core/text_tables.hpp"
#include "predict/day_tables.hpp"
#include "predict/greyline.hpp"
#include "predict/summary_text.hpp"
#include "reports/chart_day.hpp"
#include "settings/setting_values.hpp"

namespace quorix {

namespace {

bool writeFile(const std::string& path, const std::string& bytes, std::ostream& err) {
  if (writeOutputFile(path, bytes)) return true;
  err << "quorix87-predict: cannot write " << path << "\n";
  return false;
}

std::string roundedText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
  return buf;
}

std::string gridOf(const Location& where) {
  return locatorOf(static_cast<double>(where.lat), static_cast<double>(where.lon), 6);
}

std::vector<HourSpan> greylineAt(const PathRequest& rq, const Location& where) {
  return greylineHours(rq.month, static_cast<double>(rq.day), static_cast<double>(where.lat),
                       static_cast<double>(where.lon));
}

}  // namespace

std::string chartTitle(const PathSummary& summary, const Candidate& dx) {
  const std::string place = dx.prefix.empty() ? dx.name : dx.prefix + "  " + dx.name;
  return std::string(summary.request.longPath ? "Long" : "Short") + " path to " + place + ":  " +
         roundedText(summary.header.rangeKm) + " km, " + roundedText(summary.header.rangeKm / 1.85f) +
         " nm, bearing " + roundedText(summary.header.azimuth) + "\u00b0";
}

std::string chartSubtitle(const PathSummary& summary, const RunState& run) {
  const std::string& sunspotLabel = summary.settings.sunspotLabel;
  const PathRequest& rq = summary.request;
  // The chart's hours are the UTC hours of the prediction's date.
  return twoDigits(run.dayOfMonth) + " " + monthName(run.monthIndex) + ", 00 to 24 UTC   \u00b7   sunspot number " +
         roundedText(rq.SSN) + (sunspotLabel.empty() ? "" : ", " + sunspotLabel) + "   \u00b7   " +
         methodDescription(rq.methodCode) + "   \u00b7   home " + gridOf(rq.home) + "  \u2192  DX " + gridOf(rq.dx);
}

int writeReportOutputs(const ToolOptions& options, const PathSummary& summary, const RunState& run, const Candidate& dx,
                       const std::string& printed, const Predictor& predict, std::ostream& out, std::ostream& err) {
  const OutputOptions& o = options.outputs;
  const bool tableOfDay = (o.format == OutputFormat::csv || o.format == OutputFormat::json) && options.report;
  const SignalRule* signals = options.signalRule ? &*options.signalRule : nullptr;
  std::vector<ReportHour> hours;
  if (tableOfDay || !o.chartFile.empty()) hours = predictReportHours(summary.request, summary.clock, predict);

  std::string text;
  switch (o.format) {
    case OutputFormat::text:
      if (options.summary) text += summaryText(summary);
      if (options.report || options.diagnostic) text += printed;
      break;
    case OutputFormat::csv: text = csvTable(summary, tableOfDay ? hours : summaryAsHours(summary), signals); break;
    case OutputFormat::json: text = jsonDocument(summary, tableOfDay ? hours : summaryAsHours(summary), signals); break;
    case OutputFormat::pdf: {
      std::string error;
      text = printedPdf(printed, o.paper, error);
      if (text.empty()) {
        err << "quorix87-predict: " << error << "\n";
        return kExitFailure;
      }
      break;
    }
  }

  if (!o.chartFile.empty()) {
    const PathRequest& rq = summary.request;
    const ChartInput chart{summary,
                           hours,
                           chartTitle(summary, dx),
                           chartSubtitle(summary, run),
                           greylineAt(rq, rq.home),
                           greylineAt(rq, rq.dx),
                           signals};
    std::string error;
    const std::string bytes = renderDayChart(chart, *chartKindFor(o.chartFile), error);
    if (bytes.empty()) {
      err << "quorix87-predict: " << error << "\n";
      return kExitFailure;
    }
    if (!writeFile(o.chartFile, bytes, err)) return kExitFailure;
  }

  if (!o.outputFile.empty()) return writeFile(o.outputFile, text, err) ? kExitDone : kExitFailure;
  out << text;
  out.flush();
  return out.good() ? kExitDone : kExitFailure;
}

}  // namespace quorix
