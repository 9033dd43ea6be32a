#include "predict/area_options.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "area/area_grid.hpp"
#include "core/records.hpp"
#include "predict/option_value.hpp"

namespace quorix {

namespace {

const std::string_view kValueOptions[] = {"--def", "--utc", "--date", "--step",       "--band",    "--quantity",
                                          "--csv", "--png", "--svg",  "--projection", "--threads", "--hops"};

std::optional<int> wholeNumber(std::string_view text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// "HH" or "HH:MM", hour 0..23, minute 0..59.
std::optional<float> utcValue(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::optional<int> h = wholeNumber(text.substr(0, colon));
  std::optional<int> m = 0;
  if (colon != std::string_view::npos) m = wholeNumber(text.substr(colon + 1));
  if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59 || text.substr(0, colon).size() > 2 ||
      (colon != std::string_view::npos && text.substr(colon + 1).size() != 2))
    return std::nullopt;
  return static_cast<float>(*h) + static_cast<float>(*m) / 60.0f;
}

std::optional<float> megahertz(const std::string& text) {
  float v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

AreaParse parseAreaOptions(std::span<const std::string> args) {
  AreaOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--area") continue;
    if (arg == "--long") { o.longPath = true; continue; }
    if (arg == "--help") { o.help = true; continue; }
    const bool ours = arg == "--utc" || arg.rfind("--utc=", 0) == 0 || arg == "--band" || arg.rfind("--band=", 0) == 0;
    if (std::string error; !ours && takeSettingsOverride(args, i, o.overrides, error)) {
      if (!error.empty()) return {std::nullopt, error};
      continue;
    }
    const std::string_view name = optionNamed(arg, kValueOptions);
    if (name.empty()) return {std::nullopt, "--area: unknown option: " + arg};
    std::string value;
    if (std::string error; !optionValue(args, i, name, value, error)) return {std::nullopt, error};
    if (name == "--def") {
      o.defaultsFile = value;
      o.defaultsFileGiven = true;
    } else if (name == "--utc") {
      if (value == "day") {
        for (int h = 0; h < 24; ++h) o.utcHours.push_back(static_cast<float>(h));
        continue;
      }
      const std::optional<float> utc = utcValue(value);
      if (!utc) return {std::nullopt, "--utc must be HH or HH:MM with hour 0-23 and minute 0-59, or day; not \"" + value + "\""};
      o.utcHours.push_back(*utc);
    } else if (name == "--date") {
      std::string error;
      const std::optional<std::string> date = dateOptionValue(value, error);
      if (!date) return {std::nullopt, error};
      o.date = *date;
    } else if (name == "--step") {
      const std::optional<int> step = wholeNumber(value);
      if (!step || !validWorldStep(*step)) return {std::nullopt, "--step must be 1, 2, 3, 5 or 10 degrees, not \"" + value + "\""};
      o.step = *step;
    } else if (name == "--band") {
      const std::optional<float> f = megahertz(value);
      if (!f || *f <= 0) return {std::nullopt, "--band needs a frequency in MHz, not \"" + value + "\""};
      bool known = false;
      for (float b : o.bands) known = known || b == *f;
      if (!known) o.bands.push_back(*f);
    } else if (name == "--quantity") {
      if (value == "signal") o.quantity = AreaQuantity::signal;
      else if (value == "muf") o.quantity = AreaQuantity::muf;
      else if (value == "luf") o.quantity = AreaQuantity::luf;
      else if (value == "hops") o.quantity = AreaQuantity::hops;
      else return {std::nullopt, "--quantity must be signal, muf, luf or hops, not \"" + value + "\""};
    } else if (name == "--csv") {
      o.csvFile = value;
    } else if (name == "--png") {
      o.pngFile = value;
    } else if (name == "--svg") {
      o.svgFile = value;
    } else if (name == "--projection") {
      if (value == "plate") o.projection = Projection::plate;
      else if (value == "azimuthal") o.projection = Projection::azimuthal;
      else return {std::nullopt, "--projection must be plate or azimuthal, not \"" + value + "\""};
    } else if (name == "--hops") {
      if (value == "better") o.hopRule = HopRule::betterOfTwo;
      else if (value == "as-path") o.hopRule = HopRule::asPath;
      else return {std::nullopt, "--hops must be better or as-path, not \"" + value + "\""};
    } else if (name == "--threads") {
      const std::optional<int> n = wholeNumber(value);
      if (!n || *n < 1 || *n > 1024) return {std::nullopt, "--threads must be a number of threads from 1 to 1024"};
      o.threads = *n;
    }
  }
  if (o.bands.size() > static_cast<std::size_t>(kBandRows))
    return {std::nullopt, "--band may be given at most " + std::to_string(kBandRows) + " times"};
  SettingsOverrides checked = o.overrides;
  checked.bands = o.bands;  // --antenna applies to the area's --band rows
  if (const std::string problem = settingsOverridesProblem(checked); !problem.empty()) return {std::nullopt, problem};
  return {o, {}};
}

std::string pictureNameProblem(const AreaOptions& o, std::size_t hours, std::size_t bands) {
  const bool perBand = o.quantity == AreaQuantity::signal && bands > 1;
  for (const auto& [option, name] : {std::pair{"--png", &o.pngFile}, std::pair{"--svg", &o.svgFile}}) {
    if (name->empty()) continue;
    if (hours > 1 && name->find("{utc}") == std::string::npos)
      return std::string(option) + ": with several hours the file name must hold {utc}";
    if (perBand && name->find("{band}") == std::string::npos)
      return std::string(option) + ": with several bands the file name must hold {band}";
  }
  return {};
}

std::string utcText(float utcHours) {
  const int minutes = static_cast<int>(std::lround(utcHours * 60.0f)) % 1440;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, minutes % 60);
  return buf;
}

std::string pictureFileName(const std::string& pattern, float utcHours, const std::string& band) {
  std::string hhmm = utcText(utcHours);
  hhmm.erase(2, 1);
  std::string name = pattern;
  for (const auto& [key, text] : {std::pair<std::string, std::string>{"{utc}", hhmm}, {"{band}", band}}) {
    for (std::size_t at = name.find(key); at != std::string::npos; at = name.find(key, at + text.size()))
      name.replace(at, key.size(), text);
  }
  return name;
}

std::string areaHelpText() {
  return std::string(
             "quorix87-predict --area: who hears the home station, as a world map\n"
             "\n"
             "usage: quorix87-predict --area [--def FILE] [--date MM-DD] [--utc HH[:MM]|day]...\n"
             "                        [--band MHZ]... [--step DEG] [--long] [--threads N]\n"
             "                        [--csv FILE|-] [--png FILE] [--svg FILE]\n"
             "                        [--quantity signal|muf|luf|hops] [--projection plate|azimuthal]\n"
             "                        [--hops better|as-path]\n"
             "\n"
             "Every cell centre of a world grid predicted from the home station and settings\n"
             "of the defaults file, on every band asked for.\n"
             "  --def FILE           settings and band table (default QUORIX.DEF)\n"
             "  --date MM-DD         date (default: today)\n"
             "  --utc HH[:MM]        UTC time; repeat it for several, or --utc day for 0 to 23\n"
             "                       (default: now)\n"
             "  --band MHZ           a band of the table or any frequency from 1 to 30 MHz\n"
             "                       (which takes the antennas of the nearest band, or those of\n"
             "                       --antenna); repeat it for up to 10 bands (default: every\n"
             "                       band of the table)\n"
             "  --step DEG           grid step: 1, 2, 3, 5 or 10 degrees (default 2)\n"
             "  --long               the long great-circle path\n"
             "  --threads N          worker threads (default: one per core); the results do\n"
             "                       not depend on it\n"
             "  --hops RULE          better (default): each band's signal is the better of the\n"
             "                       path's n hops and n+1, so the map has no rings where n\n"
             "                       steps; as-path: the path's n hops, as a path prediction\n"
             "                       (hops, MUF and LUF are the path's under both rules)\n"
             "  --csv FILE           one row per point and hour: utc,lat,lon,range_km,azimuth,\n"
             "                       hops,fmuf,fluf,fecof and per band p<MHz> (received power,\n"
             "                       dB), ok<MHz> (1 when the band is open) and state<MHz>\n"
             "                       (open; marginal: open only by the 1.2 x MUF or 0.8 x LUF\n"
             "                       allowance; above_muf, below_luf: closed by the MUF or the\n"
             "                       LUF; weak: closed, at most -20 dB between LUF and MUF);\n"
             "                       longitudes east-positive; - for standard output (the\n"
             "                       default when no picture is asked for)\n"
             "  --png FILE, --svg FILE  the map as a picture; with several hours the name must\n"
             "                       hold {utc} (written HHMM), with several bands of a signal\n"
             "                       map {band} (the MHz; for muf, luf and hops the quantity)\n"
             "  --quantity Q         what the picture shows: signal (default), muf, luf, hops\n"
             "  --projection P       plate (centred on the home longitude, default) or\n"
             "                       azimuthal (equidistant, centred on home)\n"
             "SEA-MAP.DAT, and WORLD.ALL for pictures, are read from the data folder.\n"
             "\n") +
         settingsOverridesHelpText().substr(0, settingsOverridesHelpText().find("  --band ")) +
         "  --antenna H,POL,DBI  the antennas of every --band frequency (e.g. 15,Ver,2)\n"
         "\n"
         "Examples:\n"
         "  quorix87-predict --area --utc 18 --band 14 --png map.png\n"
         "  quorix87-predict --area --utc 18 --band 14 --projection azimuthal --png az.png\n"
         "  quorix87-predict --area --utc day --band 7 --band 14 --png map-{band}-{utc}.png\n"
         "  quorix87-predict --area --utc 06:30 --step 5 --csv points.csv\n"
         "\n"
         "Exit status: 0 done; 1 a file or the engine failed; 2 wrong options.\n";
}

}  // namespace quorix
