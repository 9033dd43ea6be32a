#include "predict/report_mode.hpp"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>

#include "core/line_printer.hpp"
#include "core/numeric.hpp"
#include "core/maidenhead.hpp"
#include "settings/defaults_format.hpp"
#include "settings/setting_values.hpp"
#include "prediction/date_time_text.hpp"
#include "predict/dx_lookup.hpp"
#include "predict/option_value.hpp"
#include "predict/report_outputs.hpp"
#include "reports/predict_and_report.hpp"
#include "settings/typed_position.hpp"

namespace quorix {

namespace {

const std::string_view kValueOptions[] = {"--def",    "--lat",  "--lon",      "--date",  "--time",
                                          "--prefix", "--pick", "--atlas-dir", "--country",
                                          "--grid"};
const std::string_view kFlagOptions[] = {"--long", "--summary", "--report", "--diagnostic", "--help"};

std::string localClock(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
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
  row.replace(at, std::min(text.size(), row.size() - at), text);
}

}  // namespace

bool isCommandLineOption(std::string_view arg) {
  if (isSettingsOverrideOption(arg) || isOutputOption(arg)) return true;
  for (std::string_view o : kFlagOptions)
    if (arg == o) return true;
  return !optionNamed(arg, kValueOptions).empty();
}

PredictMode predictModeFor(std::span<const std::string> args) {
  if (args.empty()) return PredictMode::usage;
  const auto given = [&](std::string_view option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  if (given("--json")) {
    if (args.size() == 1) return PredictMode::json;
    return given("--help") ? PredictMode::help : PredictMode::usage;
  }
  return PredictMode::commandLine;
}

CommandLineParse parseCommandLineOptions(std::span<const std::string> args) {
  CommandLineOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--long") { o.longPath = true; continue; }
    if (arg == "--summary") { o.summary = true; continue; }
    if (arg == "--report") { o.report = true; continue; }
    if (arg == "--diagnostic") { o.diagnostic = true; continue; }
    if (arg == "--help") { o.help = true; continue; }
    {
      std::string error;
      if (takeSettingsOverride(args, i, o.overrides, error) || takeOutputOption(args, i, o.outputs, error)) {
        if (!error.empty()) return {std::nullopt, error};
        continue;
      }
    }
    const std::string_view name = optionNamed(arg, kValueOptions);
    if (name.empty()) return {std::nullopt, "unknown option: " + arg};
    std::string value;
    if (std::string error; !optionValue(args, i, name, value, error)) return {std::nullopt, error};
    if (name == "--def") {
      o.defaultsFile = value;
      o.defaultsFileGiven = true;
    } else if (name == "--lat" || name == "--lon") {
      const std::optional<float> v = decimalNumber(value);
      if (!v) return {std::nullopt, std::string(name) + " needs a number of degrees, not \"" + value + "\""};
      if (name == "--lat") {
        if (*v < -90.0f || *v > 90.0f) return {std::nullopt, "--lat must lie between -90 and 90"};
        o.lat = v;
      } else {
        if (*v < -360.0f || *v > 360.0f) return {std::nullopt, "--lon must lie between -360 and 360"};
        o.lonWest = v;
      }
    } else if (name == "--date") {
      std::string error;
      const std::optional<std::string> date = dateOptionValue(value, error);
      if (!date) return {std::nullopt, error};
      o.date = *date;
    } else if (name == "--grid") {
      const std::optional<std::string> grid = canonicalLocator(value);
      if (!grid)
        return {std::nullopt,
                "--grid needs a grid locator of 2, 4, 6 or 8 characters (such as FN31pr), not \"" + value + "\""};
      o.grid = grid;
    } else if (name == "--time") {
      const std::optional<std::string> time = typedTimeText(value);
      if (!time)
        return {std::nullopt, "--time \"" + value + "\" is no time: HH:MM (or H:MM, HH.MM) with hour 0-23 and "
                              "minute 0-59"};
      o.time = *time;
    } else if (name == "--prefix") {
      o.prefix = value;
    } else if (name == "--country") {
      o.country = value;
    } else if (name == "--pick") {
      int n = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || end != value.data() + value.size() || n < 1)
        return {std::nullopt, "--pick needs a candidate number from 1 up, not \"" + value + "\""};
      o.pick = n;
    } else if (name == "--atlas-dir") {
      o.atlasDir = value;
    }
  }
  if (o.help) return {o, {}};
  const bool byPosition = o.lat || o.lonWest;
  const int ways = (byPosition ? 1 : 0) + (o.prefix ? 1 : 0) + (o.country ? 1 : 0) + (o.grid ? 1 : 0);
  if (ways > 1) return {std::nullopt, "give the DX one way only: --lat and --lon, --grid, --prefix or --country"};
  if (ways == 0 || (byPosition && (!o.lat || !o.lonWest)))
    return {std::nullopt, "the DX position needs both --lat and --lon (or --grid LOC, --prefix P, or --country NAME)"};
  if (o.pick && (byPosition || o.grid))
    return {std::nullopt, "--pick chooses among the places --prefix or --country finds"};
  if (const std::string problem = settingsOverridesProblem(o.overrides); !problem.empty()) return {std::nullopt, problem};
  if (!o.overrides.utc.empty() && !o.time.empty()) return {std::nullopt, "give the time one way only: --time or --utc"};
  if (const std::string problem = outputOptionsProblem(o.outputs, o.summary, o.report, o.diagnostic); !problem.empty())
    return {std::nullopt, problem};
  // A chart alone writes nothing else; otherwise the summary is the default.
  const bool chartAlone = !o.outputs.chartFile.empty() && o.outputs.format == OutputFormat::text;
  if (!o.summary && !o.report && !o.diagnostic && !chartAlone) o.summary = true;
  return {o, {}};
}

std::string commandLineHelpText() {
  return "quorix87-predict: HF path predictions without the screen\n"
         "\n"
         "usage: quorix87-predict DX [--def FILE] [--date MM-DD] [--time HH:MM] [--long]\n"
         "                        [--summary] [--report] [--diagnostic]\n"
         "       quorix87-predict --json < requests.ndjson\n"
         "       quorix87-predict --area [options]   (a world map; --area --help lists them)\n"
         "       quorix87-predict --help\n"
         "\n"
         "One prediction from the settings and band table of a defaults file.\n"
         "DX, one of:\n"
         "  --lat DEG --lon DEG  DX latitude (positive north) and longitude (positive WEST,\n"
         "                       as typed in the program)\n"
         "  --grid LOC           grid locator of 2, 4, 6 or 8 characters (FN31pr): the\n"
         "                       centre of its square\n"
         "  --prefix P           call-sign prefix or whole call sign, found as option F1 finds\n"
         "                       it: the atlas prefixes that begin with P, else the longest\n"
         "                       atlas prefix P begins with (EA8ABC is EA8, G4ABC/P is G),\n"
         "                       else the call-sign blocks holding P; each place once\n"
         "  --country NAME       country name or part of it, found as option F2 finds it\n"
         "  --pick N             candidate N of the list when several places match\n"
         "  --atlas-dir DIR      where QUORIX.ATL and PREFIX.ATL are read (default: the\n"
         "                       current directory)\n"
         "A prefix or name is used when all it finds is one place, or when it is the\n"
         "whole prefix (or whole name) of exactly one place.  Otherwise the candidates\n"
         "(number, prefix, name, latitude, longitude west-positive) are written to\n"
         "standard output and nothing is predicted; choose one with --pick N.\n"
         "\n"
         "  --def FILE           settings and band table (default QUORIX.DEF in the current\n"
         "                       directory)\n"
         "  --date MM-DD         date of the prediction (also M-D, MM/DD, MM.DD; default: today)\n"
         "  --time HH:MM         home station's local clock time (also H:MM, HH.MM; default:\n"
         "                       now).  Today and now are the system clock in the zone TZ names\n"
         "                       (the machine's own zone when TZ is not set): on a machine\n"
         "                       kept in UTC name the home's zone, TZ=America/Denver\n"
         "  --long               the long great-circle path\n"
         "  --summary            the screen summary: header lines and signal table (the default)\n"
         "  --report             the printed 24-hour report and frequency chart, byte for byte\n"
         "                       as the printer receives them (form feeds included)\n"
         "  --diagnostic         the engine's diagnostic dump and the short printed summary;\n"
         "                       with --report the dump goes before every hour instead\n"
         "  --help               this text\n"
         "  --version            the version and the commit it was built from\n"
         "  --data-dir DIR       the folder of the data files (see below)\n"
         "SEA-MAP.DAT is read from the current directory.  A current directory that holds\n"
         "none of the data files (QUORIX.DEF, QUORIX.ATL, PREFIX.ATL, WORLD.ALL, SEA-MAP.DAT)\n"
         "is not used: the tool then works in its data folder, $XDG_DATA_HOME/quorix87\n"
         "(default ~/.local/share/quorix87), made and filled with the installed data on\n"
         "first use, or in --data-dir DIR.  File names given as options still mean the\n"
         "folder the tool was started in.\n"
         "\n" +
         settingsOverridesHelpText() + "\n" + outputOptionsHelpText() +
         "\n"
         "  --json               one JSON request per line on standard input, one JSON result\n"
         "                       line per request on standard output; takes no other option.\n"
         "                       Fields: method, home and dx {lat, lon} (longitude positive\n"
         "                       EAST) or {grid} (a locator), long_path, month, day, local_time, ssn, min_elevation,\n"
         "                       power, bands [{freq, home_height, home_pol, home_gain,\n"
         "                       dx_height, dx_pol, dx_gain}]; optional extra_hops (0),\n"
         "                       diagnostic (false), sea (\"sea\", \"land\" or a grid file;\n"
         "                       default SEA-MAP.DAT).  A bad line gives {\"error\", \"line\"}.\n"
         "                       Instead of local_time: utc_time (UTC, decimal hours), or\n"
         "                       utc_hours, a list of UTC hours or \"day\" (the report's hours\n"
         "                       0 to 24), answered in one line {\"hours\": [one result each]}.\n"
         "                       Times are hours 0 to 24; freq is above 0 and at most 100\n"
         "                       MHz, heights 0 to 1000 m, gains -40 to 40 dBi.\n"
         "                       A result holds hops, Fmuf, Fluf, FEcof, GMT, ELEV, range_km,\n"
         "                       range_nm, azimuth (of the path asked, short or long),\n"
         "                       home_grid, dx_grid and bands [{freq, Ltx, Lrx, Lref, Labs,\n"
         "                       Prcv}].  Lines end in LF.\n"
         "                       A line longer than 2 MiB (2097152 bytes), or one that needs\n"
         "                       more memory than there is, gets an error line; the run goes on.\n"
         "\n"
         "Exit status: 0 done; 1 a file or the engine failed, or (--json) a line was\n"
         "answered with an error line; 2 wrong options; 3 several places match (the list\n"
         "is on standard output); 4 no place matches.\n"
         "\n"
         "Examples:\n"
         "  quorix87-predict --lat 51 --lon 0 --date 03-21 --time 07:00\n"
         "  quorix87-predict --prefix W6 --summary\n"
         "  TZ=America/Denver quorix87-predict --prefix JA1   (now, at a home in Colorado)\n"
         "  quorix87-predict --prefix G --report > england.prn\n"
         "  quorix87-predict --prefix KH              (lists KH0, KH1, KH2, ...: status 3)\n"
         "  quorix87-predict --prefix KH --pick 4\n"
         "  quorix87-predict --country \"new zealand\" --long --atlas-dir /usr/local/share/quorix87\n"
         "  quorix87-predict --def my.def --lat -33.9 --lon -151.2 --long --report > report.prn\n"
         "  quorix87-predict --prefix JA1 --diagnostic\n"
         "  quorix87-predict --home-grid FN20 --grid IO91wm --ssn -150 --utc 14:00\n"
         "  quorix87-predict --home-lat 40 --home-lon 75 --prefix JA1 --band 14 --band 21\n"
         "                   --antenna 15,Hor,3 --power 400 --min-elevation 5 --method -2\n"
         "  quorix87-predict --prefix JA1 --report --format csv --output ja1.csv\n"
         "  quorix87-predict --lat 51 --lon 0 --format json\n"
         "  quorix87-predict --home-grid FN20 --grid QF56od --chart sydney.png\n"
         "  quorix87-predict --grid PM95 --report --format pdf --paper a4 --output tokyo.pdf\n"
         "  quorix87-predict --json < requests.ndjson > results.ndjson\n"
         "    where each line of requests.ndjson is one request, for example:\n"
         "{\"method\":2,\"home\":{\"lat\":40,\"lon\":-75},\"dx\":{\"lat\":51,\"lon\":0},\"long_path\":false,"
         "\"month\":3,\"day\":21,\"local_time\":7,\"ssn\":100,\"min_elevation\":3,\"power\":100,"
         "\"bands\":[{\"freq\":14,\"home_height\":10,\"home_pol\":\"Hor\",\"home_gain\":0,"
         "\"dx_height\":10,\"dx_pol\":\"Hor\",\"dx_gain\":0}]}\n";
}

std::string summaryText(const PathSummary& summary) {
  std::string row1 = summary.headingLine;
  placeAt(row1, 26, summary.header.title);
  std::string row2 = summary.rangeLine;
  placeAt(row2, 26, summary.mufLine);
  std::string row3 = summary.azimuthLine;
  placeAt(row3, 26, summary.statusLine);
  std::string text;
  for (const std::string& row : {row1, row2, row3, std::string()}) text += rightTrimmed(row) + "\n";
  for (const std::string& line : summary.signalTableLines) text += rightTrimmed(line) + "\n";
  return text;
}

namespace {

// The DX as the operator gave it; empty with status set when there is none
// to predict for (and the reason or the candidate list written).
std::optional<Candidate> chosenDx(const CommandLineOptions& options, std::ostream& out, std::ostream& err,
                                  int& status) {
  if (options.grid) {
    const LocatorSquare sq = *locatorSquare(*options.grid);
    Candidate dx;
    dx.lat = static_cast<float>(sq.centreLat());
    dx.lon = static_cast<float>(sq.centreLon());
    dx.name = gridCandidateName(*options.grid);
    return dx;
  }
  if (!options.prefix && !options.country) {
    Candidate dx;
    dx.lat = *options.lat;
    dx.lon = typedLongitudeToEast(*options.lonWest);
    dx.name = latLonCandidateName(dx.lat, dx.lon);
    return dx;
  }
  std::string error;
  std::vector<std::string> notes;
  const std::optional<DxAtlas> atlas = readAtlasFiles(options.atlasDir, error, notes);
  for (const std::string& note : notes) err << "quorix87-predict: " << note << "\n";
  if (!atlas) {
    err << "quorix87-predict: " << error << "\n";
    status = kExitFailure;
    return std::nullopt;
  }
  const DxLookupBy by = options.prefix ? DxLookupBy::prefix : DxLookupBy::country;
  const std::string& text = options.prefix ? *options.prefix : *options.country;
  const std::string what = std::string(options.prefix ? "prefix" : "country") + " \"" + text + "\"";
  const DxLookup found = lookupDx(*atlas, by, text, options.pick);
  switch (found.outcome) {
    case DxLookup::Outcome::chosen:
      return found.chosen;
    case DxLookup::Outcome::notFound:
      err << "quorix87-predict: no place in the atlas matches " << what << "\n";
      status = kExitNotFound;
      return std::nullopt;
    case DxLookup::Outcome::ambiguous:
      out << candidateTable(found.candidates);
      err << "quorix87-predict: " << found.candidates.size() << " places match " << what
          << "; choose one with --pick N\n";
      status = kExitAmbiguous;
      return std::nullopt;
    case DxLookup::Outcome::pickBeyondList:
      break;
  }
  out << candidateTable(found.candidates);
  err << "quorix87-predict: --pick " << *options.pick << ": " << what << " lists " << found.candidates.size()
      << (found.candidates.size() == 1 ? " place\n" : " places\n");
  status = kExitUsage;
  return std::nullopt;
}

}  // namespace

int runCommandLinePrediction(const CommandLineOptions& options, const PredictorMaker& maker, std::ostream& out,
                       std::ostream& err) {
  int status = kExitDone;
  const std::optional<Candidate> chosen = chosenDx(options, out, err, status);
  if (!chosen) return status;
  const Candidate& dx = *chosen;

  std::string settingsError;
  const std::optional<ProgramSettings> given =
      settingsWithOverrides(options.defaultsFile, options.defaultsFileGiven, options.overrides, settingsError);
  if (!given) {
    err << "quorix87-predict: " << settingsError << "\n";
    return kExitFailure;
  }
  const ProgramSettings& settings = *given;

  RunState run;
  run.longPath = options.longPath;
  // The tables take the report's hours from the predictions themselves.
  run.printToggle = options.report && (options.outputs.format == OutputFormat::text ||
                                       options.outputs.format == OutputFormat::pdf);
  run.diagnosticMode = options.diagnostic;
  run.dateText = options.date.empty() ? localClock("%m-%d-%Y") : options.date;
  run.timeText = options.time.empty() ? localClock("%H:%M:%S") : options.time;
  parseDateTime(run);
  applyUtcTime(options.overrides, settings, run);

  run.candidates[1] = dx;

  LinePrinter printer;
  std::string error;
  const Predictor predict = maker.make ? maker.make(settings, printer, run.diagnosticMode, error) : Predictor{};
  if (!predict) {
    err << "quorix87-predict: " << (error.empty() ? "no propagation engine" : error) << "\n";
    return kExitFailure;
  }

  // The same order of work as the path summary on the screen.
  const PathSummary summary =
      predictAndReport(printer, ReportSubject{settings, run, dx}, predict, [](const PathSummary&) {});
  if (!summary.outcome.made()) {
    err << "quorix87-predict: no prediction: " << statusMessage(summary.outcome.status) << "\n";
    return kExitFailure;
  }
  const std::string printed = printer.takeBytes();
  return writeReportOutputs(options, summary, run, dx, printed, predict, out, err);
}

}  // namespace quorix
