/*
 * Turns command-line options into one path prediction and writes it as text. Parsing yields either
 * a complete option set or an error message, so the run can dereference the latitude and longitude
 * unchecked. The run then loads the settings, fills the run state, obtains a predictor and
 * predicts once for the chosen time; that outcome feeds the screen summary and the short printed
 * summary, while the full report is also handed the predictor. Printed output gathers in a printer
 * object and goes to the output stream last.
 */
#include "shell/predict_report_mode.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/line_printer.hpp"
#include "reports/full_report.hpp"
#include "reports/path_header.hpp"
#include "reports/signal_table.hpp"
#include "settings/defaults_format.hpp"
#include "settings/setting_values.hpp"
#include "shell/date_time.hpp"
#include "shell/typed_position.hpp"

namespace quorix {

namespace {

// These lists decide what counts as a human option; a new name also needs its own branch in
// parseHumanOptions.
const std::string_view kValueOptions[] = {"--def", "--lat", "--lon", "--date", "--time"};
const std::string_view kFlagOptions[] = {"--long", "--summary", "--report", "--diagnostic", "--help"};

std::optional<float> parseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtof sets errno on a range error but never clears it, so a stale value would refuse good
  // input. The whole text must be consumed: "51" passes, "51x" does not, nor do "inf" and "nan".
  errno = 0;
  const float v = std::strtof(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "--name=value" or "--name value".
bool splitValue(std::span<const std::string> args, std::size_t& i, std::string_view name, std::string& value) {
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) return false;
    // Advancing the caller's index consumes the value, so the option loop does not read it as an
    // option. This is also why "--lat -33.9" works: the next argument is taken whatever it starts
    // with.
    value = args[++i];
    return true;
  }
  // The caller has already matched "name=", so the extra 1 skips the equals sign: "--lat=51" gives
  // "51".
  value = arg.substr(name.size() + 1);
  return true;
}

std::string localClock(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // The longest format used here, month-day-year, needs 10 characters and the terminator.
  char buffer[16];
  std::strftime(buffer, sizeof buffer, format, &tm);
  return buffer;
}

std::string rightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Text placed at 1-based column col of a row, the row padded with blanks.
void placeAt(std::string& row, int col, const std::string& text) {
  const std::size_t at = static_cast<std::size_t>(col - 1);
  if (row.size() < at) row.resize(at, ' ');
  // Overwrites what stands there and grows the row when the text runs past its end: "XY" at column
  // 3 of "abcdef" gives "abXYef". A row shorter than col - 1 was padded above, so the position is
  // always valid.
  row.replace(at, std::min(text.size(), row.size() - at), text);
}

}  // namespace

bool isHumanOption(std::string_view arg) {
  for (std::string_view o : kFlagOptions)
    if (arg == o) return true;
  // The character after the name must be "=", so a longer word that merely begins with an option
  // name is not accepted.
  for (std::string_view o : kValueOptions)
    if (arg == o || (arg.size() > o.size() && arg.substr(0, o.size()) == o && arg[o.size()] == '=')) return true;
  return false;
}

HumanParse parseHumanOptions(std::span<const std::string> args) {
  HumanPredictOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--long") { o.longPath = true; continue; }
    if (arg == "--summary") { o.summary = true; continue; }
    if (arg == "--report") { o.report = true; continue; }
    if (arg == "--diagnostic") { o.diagnostic = true; continue; }
    if (arg == "--help") { o.help = true; continue; }
    std::string_view name;
    for (std::string_view v : kValueOptions)
      if (arg == v || arg.rfind(std::string(v) + "=", 0) == 0) name = v;
    if (name.empty()) return {std::nullopt, "unknown option: " + arg};
    std::string value;
    if (!splitValue(args, i, name, value)) return {std::nullopt, std::string(name) + " needs a value"};
    if (name == "--def") {
      o.defaultsFile = value;
    } else if (name == "--lat" || name == "--lon") {
      const std::optional<float> v = parseNumber(value);
      if (!v) return {std::nullopt, std::string(name) + " needs a number of degrees, not \"" + value + "\""};
      if (name == "--lat") {
        if (*v < -90.0f || *v > 90.0f) return {std::nullopt, "--lat must lie between -90 and 90"};
        o.lat = v;
      } else {
        // Kept positive west as typed; runHumanPrediction converts it to east.
        o.lonWest = v;
      }
    } else if (name == "--date") {
      if (!dateTextInRange(value)) return {std::nullopt, "--date must be MM-DD with month 1-12 and day 1-31"};
      o.date = value;
    } else if (name == "--time") {
      if (!timeTextInRange(value)) return {std::nullopt, "--time must be HH:MM with hour 0-23 and minute 0-59"};
      o.time = value;
    }
  }
  // Help is settled before the position check, so it needs no coordinates, though a bad option
  // earlier or later on the line is still an error.
  if (o.help) return {o, {}};
  if (!o.lat || !o.lonWest) return {std::nullopt, "the DX position needs both --lat and --lon"};
  // The summary is only a default: asking for a report or diagnostic leaves it out unless
  // --summary is given too.
  if (!o.summary && !o.report && !o.diagnostic) o.summary = true;
  return {o, {}};
}

std::string humanHelpText() {
  return "quorix87-predict: one path prediction from the settings of a defaults file\n"
         "\n"
         "  --def FILE       settings and band table (default QUORIX.DEF in the current directory)\n"
         "  --lat DEG        DX latitude, positive north\n"
         "  --lon DEG        DX longitude, positive WEST, as typed in the program\n"
         "  --date MM-DD     date of the prediction (default: today)\n"
         "  --time HH:MM     home station's local clock time (default: now)\n"
         "  --long           the long great-circle path\n"
         "  --summary        the screen summary: header lines and signal table (the default)\n"
         "  --report         the printed 24-hour report and frequency chart, byte for byte\n"
         "                   as the printer receives them (form feeds included)\n"
         "  --diagnostic     the engine's diagnostic dump and the short printed summary;\n"
         "                   with --report the dump goes before every hour instead\n"
         "  --json           NDJSON requests on standard input, one result line each\n"
         "  --help           this text\n"
         "\n"
         "SEA-MAP.DAT is read from the current directory.\n"
         "\n"
         "Examples:\n"
         "  quorix87-predict --lat 51 --lon 0 --date 03-21 --time 07:00\n"
         "  quorix87-predict --def my.def --lat -33.9 --lon -151.2 --long --report > report.prn\n"
         "  quorix87-predict --lat 35.7 --lon -139.7 --diagnostic\n";
}

std::string summaryText(const ProgramSettings& settings, const RunState& run, const Candidate& dx,
                        const PredictionOutcome& outcome) {
  const PathHeader header = makePathHeader(settings.home, dx, run.longPath);
  std::string row1 = headingText(header.direction);
  // The second field of each header row starts at column 26; a left-hand text longer than 25
  // characters would be overwritten from there.
  placeAt(row1, 26, header.title);
  std::string row2 = rangeLineText(header.rangeKm);
  placeAt(row2, 26, mufLineText(outcome));
  std::string row3 = azimuthLineText(header.azimuth, outcome.ELEV);
  placeAt(row3, 26, statusLineText(run, settings.sunspotNumber));
  std::string text;
  // The empty fourth row puts a blank line between header and table.
  for (const std::string& row : {row1, row2, row3, std::string()}) text += rightTrimmed(row) + "\n";
  for (const std::string& line :
       screenSignalTableLines(SignalTableInput{settings, outcome.signals, outcome.Fmuf, outcome.Fluf}))
    text += rightTrimmed(line) + "\n";
  return text;
}

int runHumanPrediction(const HumanPredictOptions& options, const PredictorMaker& maker, std::ostream& out,
                       std::ostream& err) {
  std::ifstream file(options.defaultsFile, std::ios::binary);
  if (!file) {
    err << "quorix87-predict: cannot open " << options.defaultsFile << "\n";
    return 1;
  }
  std::stringstream contents;
  contents << file.rdbuf();
  const DefaultsParseResult parsed = parseDefaults(contents.str(), ProgramSettings{});
  if (!parsed.ok) {
    err << "quorix87-predict: " << options.defaultsFile << ": " << parsed.error << "\n";
    return 1;
  }
  ProgramSettings settings = parsed.settings;
  // Both steps complete the parsed settings in place, so they come before the settings reach the
  // predictor or a report.
  computeWavelengths(settings);
  setVerticalFlags(settings);

  RunState run;
  run.longPath = options.longPath;
  run.printToggle = options.report;
  run.diagnosticMode = options.diagnostic;
  // The clock text carries a year, and the time text seconds, but parseDateTime reads only from
  // columns 1 and 4, so typed and clock texts work alike.
  run.dateText = options.date.empty() ? localClock("%m-%d-%Y") : options.date;
  run.timeText = options.time.empty() ? localClock("%H:%M:%S") : options.time;
  parseDateTime(run);

  Candidate dx;
  dx.lat = *options.lat;
  // From here on the longitude is positive east; the candidate's name is built from the converted
  // value.
  dx.lon = typedLongitudeToEast(*options.lonWest);
  dx.name = latLonCandidateName(dx.lat, dx.lon);
  run.candidates[1] = dx;

  LinePrinter printer;
  std::string error;
  // The maker receives the same printer the reports write to, so anything sent there joins their
  // output in order. The printer is declared first and therefore outlives the predictor. An empty
  // maker or an empty predictor ends the run with status 1.
  const Predictor predict = maker.make ? maker.make(settings, printer, run.diagnosticMode, error) : Predictor{};
  if (!predict) {
    err << "quorix87-predict: " << (error.empty() ? "no propagation engine" : error) << "\n";
    return 1;
  }

  // The same order as the path summary: the prediction at the current time,
  // then the printed report or the short summary.
  const PredictionOutcome outcome = predict(makeQuery(settings, run, dx, run.localHours));
  if (!outcome.failure.empty()) {
    err << "quorix87-predict: no prediction: " << outcome.failure << "\n";
    return 1;
  }
  // Stored before the report subject is built, so the printed forms see this prediction's
  // elevation and signals.
  run.ELEV = outcome.ELEV;
  run.signals = outcome.signals;
  const ReportSubject subject{settings, run, dx};
  // The report takes precedence: with both --report and --diagnostic the short printed summary is
  // skipped.
  if (run.printToggle) {
    printFullReport(printer, subject, predict);
  } else if (run.diagnosticMode) {
    printShortSummary(printer, subject, run.localHours, outcome);
  }
  // The screen summary precedes the printer's bytes when both are requested.
  if (options.summary) out << summaryText(settings, run, dx, outcome);
  if (options.report || options.diagnostic) out << printer.takeBytes();
  // A stream that has failed by now turns a finished prediction into status 1.
  return out.good() ? 0 : 1;
}

}  // namespace quorix
