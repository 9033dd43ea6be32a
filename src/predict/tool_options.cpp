#include "predict/tool_options.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "area/area_grid.hpp"
#include "cluster/cluster_client.hpp"
#include "core/maidenhead.hpp"
#include "core/numeric.hpp"
#include "prediction/date_time_text.hpp"
#include "predict/option_value.hpp"
#include "settings/band_table.hpp"
#include "settings/setting_values.hpp"
#include "solar/solar_source.hpp"

namespace quorix {

namespace {

using Read = std::string;  // a reader's complaint; empty: taken

std::optional<int> wholeNumber(std::string_view text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// Degrees as typed, or with the hemisphere's letter after them ("39.7N",
// "105W"): positive is the letter `positive`, negative `negative`.
struct Degrees {
  std::optional<float> value;
  bool lettered = false;
};
Degrees degreesWithLetter(const std::string& text, char positive, char negative) {
  if (text.empty()) return {};
  const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
  if (last != positive && last != negative) return {decimalNumber(text), false};
  const std::string digits = text.substr(0, text.size() - 1);
  const std::optional<float> v = decimalNumber(digits);
  // A letter says the sign: "-10W" would say it twice.
  if (!v || digits.empty() || digits.front() == '-' || digits.front() == '+') return {std::nullopt, true};
  return {last == positive ? *v : -*v, true};
}

Read latitudeInto(std::optional<float>& into, const char* name, const std::string& value) {
  const Degrees d = degreesWithLetter(value, 'N', 'S');
  if (!d.value)
    return std::string(name) + " needs a number of degrees, not \"" + value +
           "\" (north positive, or with N or S after it)";
  if (*d.value < -90.0f || *d.value > 90.0f) return std::string(name) + " must lie between -90 and 90";
  into = d.value;
  return {};
}

// Stored as typed: west-positive.  A bare number is west-positive, as the
// program's option 2 and F3 take it; "105W" is 105, "105E" -105.
Read longitudeInto(std::optional<float>& into, const char* name, const std::string& value) {
  const Degrees d = degreesWithLetter(value, 'W', 'E');
  if (!d.value)
    return std::string(name) + " needs a number of degrees, not \"" + value +
           "\" (west positive, or with W or E after it)";
  if (*d.value < -360.0f || *d.value > 360.0f) return std::string(name) + " must lie between -360 and 360";
  into = d.value;
  return {};
}

Read locatorInto(std::optional<std::string>& into, const char* name, const std::string& value) {
  const std::optional<std::string> grid = canonicalLocator(value);
  if (!grid) return std::string(name) + " " + locatorProblem(value);
  into = grid;
  return {};
}

// "10,Hor,0": height in metres, polarisation, gain in dBi.
std::optional<BandEntry> antennaFrom(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  if (parts.size() != 3) return std::nullopt;
  const auto height = decimalNumber(parts[0]);
  const auto gain = decimalNumber(parts[2]);
  const std::string pol = upperAscii(parts[1]);
  if (!height || !(*height > 0.0f) || *height > kHighestAntennaMetres || !gain ||
      std::fabs(*gain) > kAntennaGainLimitDbi || (pol != "HOR" && pol != "VER")) {
    return std::nullopt;
  }
  BandEntry e;
  e.homeHeight = e.dxHeight = *height;
  e.homePol = e.dxPol = pol == "HOR" ? "Hor" : "Ver";
  e.homeGain = e.dxGain = *gain;
  return e;
}

// "HH" or "HH:MM" (hour 0..23 in one or two digits, minute 0..59 in two).
std::optional<float> utcHourValue(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::string_view hh = text.substr(0, colon);
  const std::optional<int> h = wholeNumber(hh);
  std::optional<int> m = 0;
  if (colon != std::string_view::npos) m = wholeNumber(text.substr(colon + 1));
  if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59 || hh.empty() || hh.size() > 2 ||
      (colon != std::string_view::npos && text.substr(colon + 1).size() != 2))
    return std::nullopt;
  return static_cast<float>(*h) + static_cast<float>(*m) / 60.0f;
}

// Each hour once, in the order first given.
void addHour(std::vector<float>& hours, float hour) {
  if (std::find(hours.begin(), hours.end(), hour) == hours.end()) hours.push_back(hour);
}

// True when the name ends (in any case) in one of the endings, with
// something before it.
bool hasEnding(const std::string& name, std::initializer_list<std::string_view> endings) {
  for (const std::string_view ending : endings) {
    if (name.size() > ending.size()) {
      std::string tail = name.substr(name.size() - ending.size());
      for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (tail == ending) return true;
    }
  }
  return false;
}

// A file a picture or the output is written to: "-" would be a file of
// that name, standard output only where a row says so.
Read fileInto(std::string& into, const char* name, const std::string& value) {
  if (value == "-") return std::string(name) + " needs a file name (\"-\", standard output, is for --csv only)";
  into = value;
  return {};
}

// A picture of one format: the name must end as the format does, so a
// name the tool cannot write in that format is refused (as --chart's).
Read pictureInto(std::string& into, const char* name, std::string_view ending, const std::string& value) {
  if (!hasEnding(value, {ending}))
    return std::string(name) + " needs a file name ending in " + std::string(ending) + ", not \"" + value + "\"";
  return fileInto(into, name, value);
}

Read sunspotsInto(ToolOptions& o, const std::string& value) {
  if (const std::optional<SunspotSource> source = sunspotSourceNamed(value)) {
    o.sunspotSource = source;
    o.overrides.ssn.reset();
    return {};
  }
  const std::optional<float> v = decimalNumber(value);
  if (!v) return "--ssn needs a number, now or predicted, not \"" + value + "\"";
  // A flux beyond some 1e13 overflows the conversion.
  if (!std::isfinite(fluxToSunspot(*v))) return "--ssn: the solar flux is too large";
  if (!sunspotNumberInRange(fluxToSunspot(*v)))
    return "--ssn: the sunspot number must be from 0 to 400 (a solar flux from about 65 to 427)";
  o.overrides.ssn = v;
  o.sunspotSource.reset();
  return {};
}

Read bandInto(ToolOptions& o, const std::string& value) {
  const std::optional<float> v = decimalNumber(value);
  if (!v || !(*v > kLowestBandMHz) || *v > kHighestBandMHz)
    return "--band needs a frequency above 1 MHz and at most 100 MHz, not \"" + value + "\"";
  std::vector<float>& bands = o.overrides.bands;
  if (std::find(bands.begin(), bands.end(), *v) != bands.end()) return {};  // given once already
  if (bands.size() >= static_cast<std::size_t>(kBandRows)) return "at most 10 --band options";
  bands.push_back(*v);
  return {};
}

Read utcInto(ToolOptions& o, const std::string& value) {
  if (value == "day") {
    for (int h = 0; h < 24; ++h) addHour(o.overrides.utcHours, static_cast<float>(h));
    return {};
  }
  const std::optional<float> hour = utcHourValue(value);
  if (!hour) return "--utc must be HH or HH:MM with hour 0-23 and minute 0-59, or day; not \"" + value + "\"";
  addHour(o.overrides.utcHours, *hour);
  return {};
}

Read methodInto(ToolOptions& o, const std::string& value) {
  const std::optional<float> v = decimalNumber(value);
  if (!v || (*v != 1.0f && *v != -1.0f && *v != 2.0f && *v != -2.0f))
    return "--method needs 1, -1, 2 or -2, not \"" + value + "\"";
  o.overrides.method = static_cast<int>(*v);
  return {};
}

Read numberInto(std::optional<float>& into, const char* name, const std::string& value) {
  const std::optional<float> v = decimalNumber(value);
  if (!v) return std::string(name) + " needs a number, not \"" + value + "\"";
  into = v;
  return {};
}

Read taken(ToolOptions&, const std::string&) { return {}; }

// The DX, one of these.
const ToolOptionRow kDxRows[] = {
    {"--lat", "DEG", "DX latitude: positive north, or with N or S (39.7N)",
     [](ToolOptions& o, const std::string& v) { return latitudeInto(o.lat, "--lat", v); }, kPathMode},
    {"--lon", "DEG",
     "DX longitude: positive WEST, as typed in the program, or\n"
     "with W or E (105W, 2.3E)",
     [](ToolOptions& o, const std::string& v) { return longitudeInto(o.lonWest, "--lon", v); }, kPathMode},
    {"--grid", "LOC",
     "grid locator of 2, 4, 6 or 8 characters (FN31pr): the\n"
     "centre of its square",
     [](ToolOptions& o, const std::string& v) { return locatorInto(o.grid, "--grid", v); }, kPathMode},
    {"--prefix", "P",
     "call-sign prefix or whole call sign, found as option F1 finds\n"
     "it: a call the atlas lists exactly (3Y0J, with or without\n"
     "/P) or by a suffix rule (KG4AB), else the atlas prefixes\n"
     "that begin with P, else the longest atlas prefix P begins\n"
     "with (EA8ABC is EA8, G4ABC/P is G), else the call-sign\n"
     "blocks holding P; each place once",
     [](ToolOptions& o, const std::string& v) -> Read {
       o.prefix = v;
       return {};
     },
     kPathMode},
    {"--country", "NAME", "country name or part of it, found as option F2 finds it",
     [](ToolOptions& o, const std::string& v) -> Read {
       o.country = v;
       return {};
     },
     kPathMode},
    {"--pick", "N", "candidate N of the list when several places match",
     [](ToolOptions& o, const std::string& v) -> Read {
       const std::optional<int> n = wholeNumber(v);
       if (!n || *n < 1) return "--pick needs a candidate number from 1 up, not \"" + v + "\"";
       o.pick = n;
       return {};
     },
     kPathMode},
    {"--atlas-dir", "DIR",
     "where QUORIX.ATL and PREFIX.ATL are read (default: the\n"
     "current directory)",
     [](ToolOptions& o, const std::string& v) -> Read {
       o.atlasDir = v;
       return {};
     },
     kPathMode | kSpotsMode},
};

// What is predicted, when, and how the run goes.
const ToolOptionRow kRunRows[] = {
    {"--def", "FILE",
     "settings and band table (default QUORIX.DEF in the current\n"
     "directory)",
     [](ToolOptions& o, const std::string& v) -> Read {
       o.defaultsFile = v;
       o.defaultsFileGiven = true;
       return {};
     },
     kEveryMode | kJsonMode | kSpotsMode},
    {"--date", "MM-DD", "date of the prediction (also M-D, MM/DD, MM.DD; default: today)",
     [](ToolOptions& o, const std::string& v) -> Read {
       std::string error;
       const std::optional<std::string> date = dateOptionValue(v, error);
       if (date) o.date = *date;
       return error;
     },
     kEveryMode | kJsonMode | kSpotsMode},
    {"--time", "HH:MM",
     "home station's clock time (also H:MM, HH.MM; default: now),\n"
     "read in the home's zone (--tz, else TZ, else the machine's):\n"
     "its rules for the date, daylight saving included, give the\n"
     "UTC predicted for.  A time the clock skips in spring, or\n"
     "shows twice in autumn, is read as standard time.  Now is the\n"
     "machine's UTC, shown on the home's clock",
     [](ToolOptions& o, const std::string& v) -> Read {
       const std::optional<std::string> time = typedTimeText(v);
       if (!time) return "--time \"" + v + "\" is no time: HH:MM (or H:MM, HH.MM) with hour 0-23 and minute 0-59";
       o.time = *time;
       return {};
     },
     kPathMode},
    {"--solar", "",
     "today's sun instead of a prediction: the sunspot numbers,\n"
     "10.7 cm flux and K index of the published indices, their\n"
     "dates, a year of the predicted sunspot numbers, and where\n"
     "each came from and when (text, or --format json); status 1\n"
     "when one of them could not be had; --output FILE writes it\n"
     "there",
     [](ToolOptions& o, const std::string&) -> Read {
       o.showSolar = true;
       return {};
     },
     kPathMode},
    {"--long", "", "the long great-circle path",
     [](ToolOptions& o, const std::string&) -> Read {
       o.longPath = true;
       return {};
     },
     kEveryMode},
    {"--summary", "", "the screen summary: header lines and signal table (the default)",
     [](ToolOptions& o, const std::string&) -> Read {
       o.summary = true;
       return {};
     },
     kPathMode},
    {"--report", "",
     "the printed 24-hour report and frequency chart, byte for byte\n"
     "as the printer receives them (form feeds included)",
     [](ToolOptions& o, const std::string&) -> Read {
       o.report = true;
       return {};
     },
     kPathMode},
    {"--diagnostic", "",
     "the engine's diagnostic dump and the short printed summary;\n"
     "with --report the dump goes before every hour instead",
     [](ToolOptions& o, const std::string&) -> Read {
       o.diagnostic = true;
       return {};
     },
     kPathMode},
    {"--help", "", "this text",
     [](ToolOptions& o, const std::string&) -> Read {
       o.help = true;
       return {};
     },
     kEveryMode | kSpotsMode},
    // Taken before any mode reads its options.
    {"--version", "", "the version and the commit it was built from", taken, kEveryMode | kSpotsMode},
    {"--data-dir", "DIR", "the folder of the data files (see below)", taken, kEveryMode | kSpotsMode},
    {"--tz", "ZONE",
     "the home's time zone (America/Denver, EST5), as TZ=ZONE:\n"
     "--time is its clock and now is shown on it; an unknown zone\n"
     "is refused",
     taken, kEveryMode | kSpotsMode},
};

const ToolOptionRow kSettingsRows[] = {
    {"--home-lat", "DEG", "home latitude: positive north, or with N or S",
     [](ToolOptions& o, const std::string& v) { return latitudeInto(o.overrides.homeLat, "--home-lat", v); },
     kEveryMode | kJsonMode | kSpotsMode},
    {"--home-lon", "DEG", "home longitude: positive WEST, or with W or E",
     [](ToolOptions& o, const std::string& v) { return longitudeInto(o.overrides.homeLonWest, "--home-lon", v); },
     kEveryMode | kJsonMode | kSpotsMode},
    {"--home-grid", "LOC", "home position as a grid locator (the centre of its square)",
     [](ToolOptions& o, const std::string& v) { return locatorInto(o.overrides.homeGrid, "--home-grid", v); },
     kEveryMode | kJsonMode | kSpotsMode},
    {"--ssn", "N",
     "sunspot number; negative: a solar flux, converted.  now: the\n"
     "latest observed monthly mean of the published indices;\n"
     "predicted: the predicted smoothed number for the prediction's\n"
     "month (see --solar; fetched at most every 3 hours)",
     sunspotsInto, kEveryMode | kJsonMode | kSpotsMode},
    {"--solar-source", "BASE",
     "where the solar indices are read: an http://, https:// or\n"
     "file:// URL or a folder holding observed-solar-cycle-\n"
     "indices.json, predicted-solar-cycle.json, f107_cm_flux.json\n"
     "and planetary_k_index_1m.json (default: their published\n"
     "addresses at services.swpc.noaa.gov)",
     [](ToolOptions& o, const std::string& v) -> Read {
       if (const std::string problem = solarSourceProblem(v); !problem.empty()) return "--solar-source: " + problem;
       o.solarSource = v;
       return {};
     },
     kEveryMode | kJsonMode | kSpotsMode},
    {"--power", "W", "transmitter power",
     [](ToolOptions& o, const std::string& v) -> Read {
       std::optional<float> power;
       if (Read e = numberInto(power, "--power", v); !e.empty()) return e;
       if (!(*power > 0.0f)) return "--power must be more than 0 W";
       o.overrides.power = power;
       return {};
     },
     kEveryMode | kJsonMode | kSpotsMode},
    {"--min-elevation", "DEG", "minimum launch elevation angle (0 to 89.9)",
     [](ToolOptions& o, const std::string& v) -> Read {
       std::optional<float> angle;
       if (Read e = numberInto(angle, "--min-elevation", v); !e.empty()) return e;
       if (*angle < 0.0f || *angle > 89.9f) return "--min-elevation must be from 0 to 89.9 degrees";
       o.overrides.minElevation = angle;
       return {};
     },
     kEveryMode | kJsonMode | kSpotsMode},
    {"--method", "M",
     "1 MaxiMUF, 2 MiniMUF; positive all hops, negative the\n"
     "path ends only",
     methodInto, kEveryMode | kJsonMode | kSpotsMode},
    {"--band", "MHZ",
     "a band to predict, above 1 and at most 100 MHz\n"
     "(repeatable, at most 10; a repeated one counts once).  The\n"
     "bands given replace the defaults file's, on 10 m horizontal\n"
     "0 dBi antennas.  With --area (1 to 30 MHz) a band of the\n"
     "table keeps its row's antennas and another frequency takes\n"
     "those of the nearest row (default there: every band of the\n"
     "table)",
     bandInto, kEveryMode | kJsonMode | kSpotsMode},
    {"--antenna", "H,POL,DBI",
     "the antennas of every --band row (e.g. 15,Ver,2): height\n"
     "above 0 to 1000 m, gain -40 to 40 dBi",
     [](ToolOptions& o, const std::string& v) -> Read {
       const std::optional<BandEntry> antenna = antennaFrom(v);
       if (!antenna)
         return "--antenna needs HEIGHT,POL,GAIN (metres above 0 and at most 1000, Hor or Ver, dBi from -40 to 40), "
                "not \"" +
                v + "\"";
       o.overrides.antenna = antenna;
       return {};
     },
     kEveryMode | kJsonMode | kSpotsMode},
    {"--utc", "HH[:MM]",
     "the time as UTC, in place of --time; --date is then the UTC\n"
     "date, and the status line shows the home's clock at that\n"
     "instant (--tz).  With --area repeat it for several hours\n"
     "(each counts once), or --utc day for 0 to 23 (default\n"
     "there: now)",
     utcInto, kEveryMode | kJsonMode},
};

const ToolOptionRow kOutputRows[] = {
    {"--format", "F",
     "text (the default, byte for byte as above), csv, json or pdf:\n"
     "csv  one row per UTC hour (the report's 25, the summary's one)\n"
     "     and band: utc,local,fmuf,fluf,fecof,hops,elevation,freq,\n"
     "     ltx,lrx,lref,labs,prcv,feasible,best,home_grid,dx_grid\n"
     "     (ltx, lrx and lref as the engine gives them: the printed\n"
     "     tables show them negated; feasible and best 1 or 0;\n"
     "     prcv in dB above 0.5 \u00b5V (50 \u03a9); S9 = +40 dB)\n"
     "json one document: \"path\" (home and dx lat, lon east-positive\n"
     "     and grid, title, range_km, range_nm, azimuth, long_path,\n"
     "     date (MM-DD), month, day, local_time, ssn, ssn_source\n"
     "     (with --ssn now or predicted), method, method_text) and \"hours\" [{utc, local, gmt, fmuf, fluf,\n"
     "     fecof, hops, elevation, bands [{freq, ltx, lrx, lref,\n"
     "     labs, prcv, feasible, best}]}]\n"
     "pdf  the printed output (--report, --diagnostic) as pages: a new\n"
     "     page at each form feed and when a page is full",
     [](ToolOptions& o, const std::string& v) -> Read {
       if (v == "text") o.outputs.format = OutputFormat::text;
       else if (v == "csv") o.outputs.format = OutputFormat::csv;
       else if (v == "json") o.outputs.format = OutputFormat::json;
       else if (v == "pdf") o.outputs.format = OutputFormat::pdf;
       else return "--format must be text, csv, json or pdf, not \"" + v + "\"";
       return {};
     },
     kPathMode},
    {"--paper", "P", "the PDF's paper: letter (66 lines, the default) or a4 (70)",
     [](ToolOptions& o, const std::string& v) -> Read {
       const std::optional<Paper> paper = paperNamed(v);
       if (!paper) return "--paper must be a4 or letter, not \"" + v + "\"";
       o.outputs.paper = *paper;
       return {};
     },
     kPathMode},
    {"--output", "FILE", "the output into FILE instead of standard output",
     [](ToolOptions& o, const std::string& v) { return fileInto(o.outputs.outputFile, "--output", v); }, kPathMode},
    {"--chart", "FILE",
     "the 24 hours as a band-by-hour chart, PNG, SVG or PDF by the\n"
     "name's ending; alone it writes nothing else",
     [](ToolOptions& o, const std::string& v) -> Read {
       if (!hasEnding(v, {".png", ".svg", ".pdf"}))
         return "--chart needs a file name ending in .png, .svg or .pdf, not \"" + v + "\"";
       o.outputs.chartFile = v;
       return {};
     },
     kPathMode},
};

// Each value is judged with the others when the mode checks them together
// (signalRuleProblem): --required-snr and --bandwidth may replace a mode's figures.
const ToolOptionRow kSignalRows[] = {
    {"--mode", "M",
     "the mode whose needs count: wspr, ft8, ft4 (in 2500 Hz:\n"
     "-28, -21, -17.5 dB), rtty (250 Hz, +5 dB), cw (500 Hz, +6\n"
     "dB), ssb (3000 Hz, +13 dB) or am (6000 Hz, +20 dB).  A band\n"
     "is open for it when its SNR in that bandwidth reaches the\n"
     "need and it lies above 0.8 x LUF and below 1.2 x MUF",
     [](ToolOptions& o, const std::string& v) -> Read {
       o.signals.mode = v;
       return {};
     },
     kEveryMode | kSpotsMode | kJsonMode},
    {"--noise", "N",
     "the noise at home: city, residential (the default), rural,\n"
     "quiet (quiet rural), or the man-made noise at 3 MHz in\n"
     "-dBW/Hz (e.g. 145); galactic noise is added, atmospheric\n"
     "noise is not modelled (too hopeful at night on low bands)",
     [](ToolOptions& o, const std::string& v) -> Read {
       o.signals.noise = v;
       return {};
     },
     kEveryMode | kSpotsMode | kJsonMode},
    {"--required-snr", "DB", "the SNR the mode needs, in place of the mode's figure",
     [](ToolOptions& o, const std::string& v) -> Read {
       o.signals.requiredSnr = v;
       return {};
     },
     kEveryMode | kJsonMode},
    {"--bandwidth", "HZ",
     "the bandwidth the SNR is measured in (above 0); without\n"
     "--mode give it with --required-snr, for any other mode",
     [](ToolOptions& o, const std::string& v) -> Read {
       o.signals.bandwidth = v;
       return {};
     },
     kEveryMode | kJsonMode},
};

const ToolOptionRow kAreaRows[] = {
    {"--area", "", "", taken, kAreaMode},  // the mode itself
    {"--step", "DEG", "grid step: 1, 2, 3, 5 or 10 degrees (default 2)",
     [](ToolOptions& o, const std::string& v) -> Read {
       const std::optional<int> step = wholeNumber(v);
       if (!step || !validWorldStep(*step)) return "--step must be 1, 2, 3, 5 or 10 degrees, not \"" + v + "\"";
       o.step = *step;
       return {};
     },
     kAreaMode},
    {"--threads", "N",
     "worker threads (default: one per core); the results do\n"
     "not depend on it (also for --json)",
     [](ToolOptions& o, const std::string& v) -> Read {
       const std::optional<int> n = wholeNumber(v);
       if (!n || *n < 1 || *n > 1024) return "--threads must be a number of threads from 1 to 1024";
       o.threads = *n;
       return {};
     },
     kAreaMode | kJsonMode},
    {"--call", "CALL", "your call sign: the DX cluster node's login, and the area\npictures' title",
     [](ToolOptions& o, const std::string& v) -> Read {
       const bool plain = !v.empty() && v.size() <= 16 && std::all_of(v.begin(), v.end(), [](char c) {
         return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-';
       });
       if (!plain) return "--call needs a call sign (letters, digits, / and -), not \"" + v + "\"";
       o.call = upperAscii(v);
       return {};
     },
     kSpotsMode | kAreaMode},
    {"--hops", "RULE",
     "better (default): each band's signal is the better of the\n"
     "path's n hops and n+1, so the map has no rings where n\n"
     "steps; as-path: the path's n hops, as a path prediction\n"
     "(hops, MUF and LUF are the path's under both rules)",
     [](ToolOptions& o, const std::string& v) -> Read {
       if (v == "better") o.hopRule = HopRule::betterOfTwo;
       else if (v == "as-path") o.hopRule = HopRule::asPath;
       else return "--hops must be better or as-path, not \"" + v + "\"";
       return {};
     },
     kAreaMode},
    {"--csv", "FILE",
     "one row per point and hour: utc,lat,lon,range_km,azimuth,\n"
     "hops,fmuf,fluf,fecof and per band p<MHz> (received power,\n"
     "dB above 0.5 \u00b5V (50 \u03a9), S9 = +40 dB), ok<MHz> (1 when\n"
     "the band is open; for the mode with --mode) and state<MHz>\n"
     "(open; marginal: open only by the 1.2 x MUF or 0.8 x LUF\n"
     "allowance; above_muf, below_luf: closed by the MUF or the\n"
     "LUF; weak: closed, at most -20 dB between LUF and MUF),\n"
     "with a signal option (--mode ...) also snr<MHz> (dB);\n"
     "longitudes east-positive; - for standard output (the\n"
     "default when no picture is asked for)",
     [](ToolOptions& o, const std::string& v) -> Read {
       o.csvFile = v;
       return {};
     },
     kAreaMode},
    {"--png", "FILE",
     "the map as a PNG picture; with several hours the name must\n"
     "hold {utc} (written HHMM), with several bands of a signal\n"
     "map {band} (the MHz; for muf, luf and hops the quantity)",
     [](ToolOptions& o, const std::string& v) { return pictureInto(o.pngFile, "--png", ".png", v); }, kAreaMode},
    {"--svg", "FILE", "the map as an SVG picture, named as --png",
     [](ToolOptions& o, const std::string& v) { return pictureInto(o.svgFile, "--svg", ".svg", v); }, kAreaMode},
    {"--quantity", "Q",
     "what the picture shows: signal (default), muf, luf, hops,\n"
     "snr (each band's SNR against the mode's need) or smeter\n"
     "(each band's S-meter reading)",
     [](ToolOptions& o, const std::string& v) -> Read {
       if (v == "signal") o.quantity = AreaQuantity::signal;
       else if (v == "muf") o.quantity = AreaQuantity::muf;
       else if (v == "luf") o.quantity = AreaQuantity::luf;
       else if (v == "hops") o.quantity = AreaQuantity::hops;
       else if (v == "snr") o.quantity = AreaQuantity::snr;
       else if (v == "smeter") o.quantity = AreaQuantity::smeter;
       else return "--quantity must be signal, muf, luf, hops, snr or smeter, not \"" + v + "\"";
       return {};
     },
     kAreaMode},
    {"--projection", "P",
     "plate (centred on the home longitude, default) or\n"
     "azimuthal (equidistant, centred on home)",
     [](ToolOptions& o, const std::string& v) -> Read {
       if (v == "plate") o.projection = Projection::plate;
       else if (v == "azimuthal") o.projection = Projection::azimuthal;
       else return "--projection must be plate or azimuthal, not \"" + v + "\"";
       return {};
     },
     kAreaMode},
};

const ToolOptionRow kSpotsRows[] = {
    {"--spots", "FILE",
     "judge the spots of recorded DX cluster lines (- for standard\n"
     "input): one JSON line per spot on standard output, as it is read",
     [](ToolOptions& o, const std::string& v) -> Read {
       if (v.empty()) return "--spots needs a file name, or - for standard input";
       o.spotsFile = v;
       return {};
     },
     kSpotsMode},
    {"--cluster", "HOST:PORT",
     "judge the spots of a DX cluster node as they come (with\n"
     "--call; the link is made again when it drops)",
     [](ToolOptions& o, const std::string& v) -> Read {
       if (!parseClusterEndpoint(v)) return "--cluster needs HOST:PORT, not \"" + v + "\"";
       o.clusterAddress = v;
       return {};
     },
     kSpotsMode},
    {"--open-only", "", "only the spots the path is open for in their mode",
     [](ToolOptions& o, const std::string&) -> Read {
       o.openOnly = true;
       return {};
     },
     kSpotsMode},
    {"--max-spots", "N", "end after N spots are written",
     [](ToolOptions& o, const std::string& v) -> Read {
       const std::optional<int> n = wholeNumber(v);
       if (!n || *n < 1) return "--max-spots needs a number from 1 up, not \"" + v + "\"";
       o.maxSpots = n;
       return {};
     },
     kSpotsMode},
};

// The JSON mode itself (its settings rows are above).
const ToolOptionRow kJsonRows[] = {
    {"--json", "",
     "one JSON request per line on standard input, one JSON result\n"
     "line per request on standard output, in input order; the\n"
     "lines are answered on --threads N workers (default: one per\n"
     "core), each line as a new engine would answer it; of the\n"
     "other options it takes --def, --date, the settings and the\n"
     "signals (--mode ...) above.\n"
     "Fields: method, home and dx {lat, lon} (longitude positive\n"
     "EAST) or {grid} (a locator), long_path, month, day,\n"
     "local_time, ssn, min_elevation, power, bands [{freq,\n"
     "home_height, home_pol, home_gain, dx_height, dx_pol,\n"
     "dx_gain}], extra_hops (0 to 100), diagnostic, sea (\"sea\",\n"
     "\"land\" or a grid file; default SEA-MAP.DAT).  Only dx and a\n"
     "band's freq must be given: a missing field takes its value as\n"
     "the command-line mode does, from the settings in force (the\n"
     "defaults file and the options over it: method, home, ssn,\n"
     "min_elevation, power, the bands, a band's antennas from the\n"
     "table's row of its frequency or the nearest), --date or today,\n"
     "--utc or now, long_path false, diagnostic false.  Values are\n"
     "kept to the options menu's limits (polarisation Hor or Ver).\n"
     "A bad line gives {\"error\", \"line\"}, naming every unknown\n"
     "field and every field of the wrong kind at once.\n"
     "local_time is the home's local mean solar time (UTC +\n"
     "longitude / 15, the engine's own input) unless the request\n"
     "names its zone, \"tz\": \"America/Denver\" (then local_time is\n"
     "that zone's clock on the request's date).  Better, and\n"
     "recommended: utc_time (UTC, decimal hours), or\n"
     "utc_hours, a list of UTC hours or \"day\" (the report's hours\n"
     "0 to 24), answered in one line that holds what every hour\n"
     "shares once (hops, ELEV, range_km, range_nm, azimuth,\n"
     "home_grid, dx_grid, bands [{freq, Ltx, Lrx}]) and \"hours\":\n"
     "[{Fmuf, Fluf, FEcof, GMT, bands [{Lref, Labs, Prcv}]} each].\n"
     "Times are hours 0 to 24; freq is above 1 and at most 100\n"
     "MHz, heights 0 to 1000 m, gains -40 to 40 dBi.\n"
     "A result holds hops, Fmuf, Fluf, FEcof, GMT, ELEV, range_km,\n"
     "range_nm, azimuth (of the path asked, short or long),\n"
     "home_grid, dx_grid and bands [{freq, Ltx, Lrx, Lref, Labs,\n"
     "Prcv}]; Prcv in dB above 0.5 \u00b5V (50 \u03a9); S9 = +40 dB.\n"
     "Optional mode, noise, required_snr and bandwidth, as the\n"
     "options --mode, --noise, --required-snr and --bandwidth (a\n"
     "number where they take one; noise a name or a number; one\n"
     "not given is the option's, when --json is given it): each\n"
     "band then also holds s_meter, s_units, snr and open.  A day\n"
     "line's hours hold them as lists in the bands' order after\n"
     "their bands instead: \"s_meter\": [...], \"s_units\": [...],\n"
     "\"snr\": [...], \"open\": [...].\n"
     "Lines end in LF.\n"
     "A line longer than 2 MiB (2097152 bytes), or one that needs\n"
     "more memory than there is, gets an error line; the run goes on.",
     taken, kJsonMode},
};

std::vector<ToolOptionRow> everyRow() {
  std::vector<ToolOptionRow> rows;
  for (const ToolOptionGroup g :
       {ToolOptionGroup::dx, ToolOptionGroup::run, ToolOptionGroup::settings, ToolOptionGroup::outputs,
        ToolOptionGroup::signals, ToolOptionGroup::area, ToolOptionGroup::spots, ToolOptionGroup::json}) {
    const std::span<const ToolOptionRow> group = toolOptionRows(g);
    rows.insert(rows.end(), group.begin(), group.end());
  }
  return rows;
}

// The modes a row is of, as a complaint about it in another mode names them.
std::string modesNamed(unsigned modes) {
  std::vector<std::string> names;
  if ((modes & kPathMode) != 0) names.emplace_back("the path prediction");
  if ((modes & kAreaMode) != 0) names.emplace_back("--area");
  if ((modes & kJsonMode) != 0) names.emplace_back("--json");
  if ((modes & kSpotsMode) != 0) names.emplace_back("--spots and --cluster");
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

}  // namespace

std::span<const ToolOptionRow> toolOptionRows(ToolOptionGroup group) {
  switch (group) {
    case ToolOptionGroup::dx: return kDxRows;
    case ToolOptionGroup::run: return kRunRows;
    case ToolOptionGroup::settings: return kSettingsRows;
    case ToolOptionGroup::outputs: return kOutputRows;
    case ToolOptionGroup::signals: return kSignalRows;
    case ToolOptionGroup::area: return kAreaRows;
    case ToolOptionGroup::spots: return kSpotsRows;
    case ToolOptionGroup::json: return kJsonRows;
  }
  return {};
}

ToolOptionsRead readToolOptions(std::span<const std::string> args, unsigned mode) {
  static const std::vector<ToolOptionRow> rows = everyRow();
  ToolOptions o;
  const OptionsOutcome outcome = parseOptionRows<ToolOptions>(args, rows, mode, o, modesNamed);
  if (!outcome.error.empty()) return {std::nullopt, outcome.error, outcome.unknown};
  return {o, {}, false};
}

std::string signalRuleProblem(ToolOptions& o) {
  SignalRuleParse parse = signalRuleFrom(o.signals);
  o.signalRule = parse.rule;
  return parse.error;
}

bool isToolOption(std::string_view arg, unsigned mode) {
  const std::string_view name = arg.substr(0, arg.find('='));
  for (const ToolOptionGroup g :
       {ToolOptionGroup::dx, ToolOptionGroup::run, ToolOptionGroup::settings, ToolOptionGroup::outputs,
        ToolOptionGroup::signals, ToolOptionGroup::area, ToolOptionGroup::spots, ToolOptionGroup::json}) {
    for (const ToolOptionRow& row : toolOptionRows(g))
      if (row.name == name && (row.modes & mode) != 0) return true;
  }
  return false;
}

std::string toolOptionsHelp(ToolOptionGroup group, unsigned mode) {
  return optionRowsHelp<ToolOptions>(toolOptionRows(group), group == ToolOptionGroup::json ? kJsonMode : mode);
}

}  // namespace quorix
