#include "predict/report_mode.hpp"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>

#include "atlas/atlas_matching.hpp"
#include "atlas/upcase_ascii.hpp"
#include "core/line_printer.hpp"
#include "core/numeric.hpp"
#include "core/maidenhead.hpp"
#include "settings/defaults_format.hpp"
#include "settings/setting_values.hpp"
#include "prediction/date_time_text.hpp"
#include "predict/dx_lookup.hpp"
#include "prediction/range_azimuth.hpp"
#include "predict/report_outputs.hpp"
#include "predict/solar_sunspots.hpp"
#include "predict/tool_clock.hpp"
#include "reports/predict_and_report.hpp"
#include "settings/typed_position.hpp"

namespace quorix {

namespace {

// A clock reading as the system clock's texts, "mm-dd-yyyy" and "hh:mm:ss".
std::string clockDateText(const ZoneReading& r) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", r.month, r.day, r.year % 10000);
  return buffer;
}
std::string clockTimeText(const ZoneReading& r) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", r.hour, r.minute, r.second);
  return buffer;
}

}  // namespace

bool isCommandLineOption(std::string_view arg) { return isToolOption(arg, kPathMode); }

PredictMode predictModeFor(std::span<const std::string> args) {
  if (args.empty()) return PredictMode::usage;
  const auto given = [&](std::string_view option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  if (given("--json")) {
    if (given("--help")) return PredictMode::help;
    // Beside --json only its own options (--threads); their values are
    // checked when the mode reads them.
    const bool ownOnly = std::all_of(args.begin(), args.end(), [](const std::string& a) {
      return a.rfind("--", 0) != 0 || isToolOption(a, kJsonMode);
    });
    return ownOnly ? PredictMode::json : PredictMode::usage;
  }
  return PredictMode::commandLine;
}

CommandLineParse parseCommandLineOptions(std::span<const std::string> args) {
  const ToolOptionsRead read = readToolOptions(args, kPathMode);
  if (!read.options) return {std::nullopt, read.error};
  CommandLineOptions o = *read.options;
  if (o.help) return {o, {}};
  if (o.showSolar) {
    if (o.outputs.format != OutputFormat::text && o.outputs.format != OutputFormat::json)
      return {std::nullopt, "--solar writes text or json"};
    return {o, {}};
  }
  const bool byPosition = o.lat || o.lonWest;
  const int ways = (byPosition ? 1 : 0) + (o.prefix ? 1 : 0) + (o.country ? 1 : 0) + (o.grid ? 1 : 0);
  if (ways > 1) return {std::nullopt, "give the DX one way only: --lat and --lon, --grid, --prefix or --country"};
  if (ways == 0 || (byPosition && (!o.lat || !o.lonWest)))
    return {std::nullopt, "the DX position needs both --lat and --lon (or --grid LOC, --prefix P, or --country NAME)"};
  if (o.pick && (byPosition || o.grid))
    return {std::nullopt, "--pick chooses among the places --prefix or --country finds"};
  if (const std::string problem = settingsOverridesProblem(o.overrides); !problem.empty()) return {std::nullopt, problem};
  if (o.overrides.utcHours.size() > 1)
    return {std::nullopt, "one path is predicted for one time: give --utc once (several hours are for --area)"};
  if (!o.overrides.utcHours.empty() && !o.time.empty())
    return {std::nullopt, "give the time one way only: --time or --utc"};
  if (const std::string problem = outputOptionsProblem(o.outputs, o.summary, o.report, o.diagnostic); !problem.empty())
    return {std::nullopt, problem};
  if (const std::string problem = signalRuleProblem(o); !problem.empty()) return {std::nullopt, problem};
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
         "       quorix87-predict --json [--threads N] < requests.ndjson\n"
         "       quorix87-predict --area [options]   (a world map; --area --help lists them)\n"
         "       quorix87-predict --spots FILE|- | --cluster HOST:PORT --call CALL [options]\n"
         "       quorix87-predict --help\n"
         "\n"
         "One prediction from the settings and band table of a defaults file.\n"
         "DX, one of:\n" +
         toolOptionsHelp(ToolOptionGroup::dx, kPathMode) +
         "A prefix or name is used when all it finds is one place (a whole call), or\n"
         "for a name when it is the whole name of exactly one place.  Otherwise (a\n"
         "prefix of several places: VK9, G) the candidates (number, prefix, name,\n"
         "latitude, longitude west-positive) are written to standard output and\n"
         "nothing is predicted; choose one with --pick N.  A place known only by its\n"
         "entity's centre (Antarctica at the pole; a /MM or /AM station) says\n"
         "\"position is the entity centre\".\n"
         "\n" +
         toolOptionsHelp(ToolOptionGroup::run, kPathMode) +
         "SEA-MAP.DAT is read from the current directory.  A current directory that holds\n"
         "none of the data files (QUORIX.DEF, QUORIX.ATL, PREFIX.ATL, WORLD.ALL, SEA-MAP.DAT)\n"
         "is not used: the tool then works in its data folder, $XDG_DATA_HOME/quorix87\n"
         "(default ~/.local/share/quorix87), made and filled with the installed data on\n"
         "first use, or in --data-dir DIR.  File names given as options still mean the\n"
         "folder the tool was started in.  Options are written \"--name value\" or\n"
         "\"--name=value\"; a value may begin with \"-\" but not with \"--\", and none is\n"
         "empty.\n"
         "\n"
         "Settings (each replaces what the defaults file says; with the home given, no\n"
         "defaults file is needed: the shipped one's values stand in for a missing one):\n" +
         toolOptionsHelp(ToolOptionGroup::settings, kPathMode) +
         "\n"
         "Outputs:\n" +
         toolOptionsHelp(ToolOptionGroup::outputs, kPathMode) +
         "Line ends: the text summary and csv and json use LF; the printed forms (--report,\n"
         "--diagnostic) keep the printer's CR LF and form feeds.\n"
         "\n"
         "Signals (Prcv is in dB above 0.5 \u00b5V (50 \u03a9); S9 = +40 dB).  Any of these adds per\n"
         "band s_meter (S1..S9, \"S9+N dB\", \"<S1\"), s_units (9 + (Prcv - 40) / 6), snr (dB in\n"
         "the mode's bandwidth) and open (for the mode) to csv and json; the --chart then\n"
         "colours the bands open for the mode by the SNR's margin over its need, writes\n"
         "each open cell's S-meter reading and names the mode's best band of each hour.\n"
         "--noise alone judges by ssb.  Without them every output is as before.\n" +
         toolOptionsHelp(ToolOptionGroup::signals, kPathMode) + "\n" +
         toolOptionsHelp(ToolOptionGroup::json, kPathMode) +
         "\n"
         "A world map (--area; --def, --date, --long and the settings as above):\n" +
         toolOptionsHelp(ToolOptionGroup::area, kAreaMode) +
         "\n"
         "DX cluster spots (--spots or --cluster; the settings, --band, --mode, --noise,\n"
         "--date and --atlas-dir as above; --spots --help tells the JSON line's fields):\n" +
         toolOptionsHelp(ToolOptionGroup::spots, kSpotsMode) +
         "\n"
         "Exit status: 0 done; 1 a file or the engine failed, or (--json) a line was\n"
         "answered with an error line; 2 wrong options; 3 several places match (the list\n"
         "is on standard output); 4 no place matches; 5 done, but with the typed sunspot\n"
         "number: the one --ssn now or --ssn predicted asked for could not be had (the\n"
         "reason on standard error).\n"
         "\n"
         "Examples:\n"
         "  quorix87-predict --lat 51 --lon 0 --date 03-21 --time 07:00\n"
         "  quorix87-predict --lat 39.7N --lon 105W --utc 18\n"
         "  quorix87-predict --prefix W6 --summary\n"
         "  TZ=America/Denver quorix87-predict --prefix JA1   (now, at a home in Colorado)\n"
         "  quorix87-predict --prefix G --report > england.prn\n"
         "  quorix87-predict --prefix KH              (lists KH0, KH1, KH2, ...: status 3)\n"
         "  quorix87-predict --prefix KH --pick 4\n"
         "  quorix87-predict --country \"new zealand\" --long --atlas-dir /usr/local/share/quorix87\n"
         "  quorix87-predict --def my.def --lat -33.9 --lon -151.2 --long --report > report.prn\n"
         "  quorix87-predict --prefix JA1 --diagnostic\n"
         "  quorix87-predict --home-grid FN20 --grid IO91wm --ssn -150 --utc 14:00\n"
         "  quorix87-predict --solar                (today's sun: indices, dates, sources)\n"
         "  quorix87-predict --prefix JA1 --date 03-21 --ssn predicted\n"
         "  quorix87-predict --home-lat 40 --home-lon 75 --prefix JA1 --band 14 --band 21\n"
         "                   --antenna 15,Hor,3 --power 400 --min-elevation 5 --method -2\n"
         "  quorix87-predict --prefix JA1 --report --format csv --output ja1.csv\n"
         "  quorix87-predict --prefix JA1 --report --format csv --mode ft8 --noise rural\n"
         "  quorix87-predict --prefix JA1 --chart ja1-cw.png --mode cw\n"
         "  quorix87-predict --lat 51 --lon 0 --format json\n"
         "  quorix87-predict --home-grid FN20 --grid QF56od --chart sydney.png\n"
         "  quorix87-predict --grid PM95 --report --format pdf --paper a4 --output tokyo.pdf\n"
         "  quorix87-predict --area --utc 18 --band 14 --png map.png\n"
         "  quorix87-predict --json < requests.ndjson > results.ndjson\n"
         "  quorix87-predict --cluster dxc.example.org:7300 --call N0CALL --open-only\n"
         "    where each line of requests.ndjson is one request, for example:\n"
         "{\"method\":2,\"home\":{\"lat\":40,\"lon\":-75},\"dx\":{\"lat\":51,\"lon\":0},\"long_path\":false,"
         "\"month\":3,\"day\":21,\"local_time\":7,\"ssn\":100,\"min_elevation\":3,\"power\":100,"
         "\"bands\":[{\"freq\":14,\"home_height\":10,\"home_pol\":\"Hor\",\"home_gain\":0,"
         "\"dx_height\":10,\"dx_pol\":\"Hor\",\"dx_gain\":0}]}\n";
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
      if (by == DxLookupBy::prefix && positionIsEntityCentre(found.chosen, upcasedAscii(text)))
        err << "quorix87-predict: " << found.chosen.prefix << " " << found.chosen.name << ": " << kEntityCentreNote
            << "\n";
      return found.chosen;
    case DxLookup::Outcome::notFound:
      err << "quorix87-predict: no place in the atlas matches " << what << "\n";
      status = kExitNotFound;
      return std::nullopt;
    case DxLookup::Outcome::ambiguous:
      out << candidateTable(found.candidates, by == DxLookupBy::prefix ? text : std::string());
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
  ProgramSettings settings = *given;
  if (samePlace(settings.home, Location{dx.lat, dx.lon})) {
    err << "quorix87-predict: the DX (" << dx.name << ") is at the home position: there is no path to predict\n";
    return kExitUsage;
  }

  RunState run;
  run.longPath = options.longPath;
  // The tables take the report's hours from the predictions themselves.
  run.printToggle = options.report && (options.outputs.format == OutputFormat::text ||
                                       options.outputs.format == OutputFormat::pdf);
  run.diagnosticMode = options.diagnostic;
  // Now is the home clock's; with --utc the date is the UTC date (today's
  // when none is given).
  const bool utcGiven = !options.overrides.utcHours.empty();
  const ZoneReading now = utcGiven ? utcNow() : homeClockNow();
  run.clockYear = now.year;
  run.dateText = options.date.empty() ? clockDateText(now) : options.date;
  run.timeText = options.time.empty() ? clockTimeText(now) : options.time;
  parseDateTime(run);
  applyUtcTime(options.overrides, run);
  bool typedSunspots = false;
  if (options.sunspotSource) {
    SolarIndicesOnce solar(options.solarSource, productsFor(*options.sunspotSource), err);
    typedSunspots = !takeSolarSunspots(*options.sunspotSource, solar, run.monthIndex + 1, settings, err);
  }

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
  const int written = writeReportOutputs(options, summary, run, dx, printed, predict, out, err);
  return written == kExitDone && typedSunspots ? kExitTypedSunspots : written;
}

}  // namespace quorix
