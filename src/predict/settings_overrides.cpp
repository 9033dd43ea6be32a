#include "predict/settings_overrides.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/maidenhead.hpp"
#include "core/numeric.hpp"
#include "prediction/date_time_text.hpp"
#include "predict/option_value.hpp"
#include "prediction/time_rules.hpp"
#include "host/file_store.hpp"
#include "settings/band_table.hpp"
#include "settings/defaults_format.hpp"
#include "settings/setting_values.hpp"
#include "settings/typed_position.hpp"

namespace quorix {

namespace {

const std::string_view kOptions[] = {"--home-lat", "--home-lon",      "--home-grid", "--ssn",  "--power",
                                     "--min-elevation", "--method",   "--band",      "--antenna", "--utc"};

std::string_view optionName(std::string_view arg) { return optionNamed(arg, kOptions); }

std::optional<float> number(const std::string& text) { return decimalNumber(text); }

// "10,Hor,0": height in metres, polarisation, gain in dBi.
std::optional<BandEntry> antennaFrom(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  if (parts.size() != 3) return std::nullopt;
  const auto height = number(parts[0]);
  const auto gain = number(parts[2]);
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

}  // namespace

bool isSettingsOverrideOption(std::string_view arg) { return !optionName(arg).empty(); }

bool takeSettingsOverride(std::span<const std::string> args, std::size_t& i, SettingsOverrides& o,
                          std::string& error) {
  const std::string_view name = optionName(args[i]);
  if (name.empty()) return false;
  std::string value;
  if (!optionValue(args, i, name, value, error)) return true;
  const std::optional<float> v = number(value);
  const auto needNumber = [&](const char* what) {
    error = std::string(name) + " needs " + what + ", not \"" + value + "\"";
  };
  if (name == "--home-grid") {
    const auto grid = canonicalLocator(value);
    if (!grid) {
      error = "--home-grid needs a grid locator of 2, 4, 6 or 8 characters (such as FN31pr), not \"" + value + "\"";
    } else {
      o.homeGrid = *grid;
    }
  } else if (name == "--antenna") {
    const auto antenna = antennaFrom(value);
    if (!antenna) {
      error = "--antenna needs HEIGHT,POL,GAIN (metres above 0 and at most 1000, Hor or Ver, dBi from -40 to 40), not \"" +
              value + "\"";
    } else {
      o.antenna = *antenna;
    }
  } else if (name == "--utc") {
    if (!timeTextInRange(value) || value.size() != 5 || value[2] != ':') {
      error = "--utc must be HH:MM with hour 0-23 and minute 0-59";
    } else {
      o.utc = value;
    }
  } else if (!v) {
    needNumber(name == "--method" ? "1, -1, 2 or -2" : "a number");
  } else if (name == "--home-lat") {
    if (*v < -90.0f || *v > 90.0f) error = "--home-lat must lie between -90 and 90";
    else o.homeLat = v;
  } else if (name == "--home-lon") {
    if (*v < -360.0f || *v > 360.0f) error = "--home-lon must lie between -360 and 360";
    else o.homeLonWest = v;
  } else if (name == "--ssn") {
    // A flux beyond some 1e13 overflows the conversion.
    if (!std::isfinite(fluxToSunspot(*v))) error = "--ssn: the solar flux is too large";
    else if (!sunspotNumberInRange(fluxToSunspot(*v)))
      error = "--ssn: the sunspot number must be from 0 to 400 (a solar flux from about 65 to 427)";
    else o.ssn = v;
  } else if (name == "--power") {
    if (!(*v > 0.0f)) error = "--power must be more than 0 W";
    else o.power = v;
  } else if (name == "--min-elevation") {
    if (*v < 0.0f || *v > 89.9f) error = "--min-elevation must be from 0 to 89.9 degrees";
    else o.minElevation = v;
  } else if (name == "--method") {
    if (*v != 1.0f && *v != -1.0f && *v != 2.0f && *v != -2.0f) needNumber("1, -1, 2 or -2");
    else o.method = static_cast<int>(*v);
  } else if (name == "--band") {
    if (!(*v > kLowestBandMHz) || *v > kHighestBandMHz)
      error = "--band needs a frequency above 1 MHz and at most 100 MHz, not \"" + value + "\"";
    else if (o.bands.size() >= static_cast<std::size_t>(kBandRows)) error = "at most 10 --band options";
    else o.bands.push_back(*v);
  }
  return true;
}

std::string settingsOverridesProblem(const SettingsOverrides& o) {
  if (o.homeLat.has_value() != o.homeLonWest.has_value())
    return "the home position needs both --home-lat and --home-lon";
  if (o.homeGrid && o.homeLat) return "give the home one way only: --home-lat and --home-lon, or --home-grid";
  if (o.antenna && o.bands.empty()) return "--antenna sets the antennas of the --band rows; give --band too";
  return {};
}

void applySettingsOverrides(const SettingsOverrides& o, ProgramSettings& settings) {
  if (o.homeGrid) {
    const LocatorSquare sq = *locatorSquare(*o.homeGrid);
    settings.home = Location{static_cast<float>(sq.centreLat()), static_cast<float>(sq.centreLon())};
  } else if (o.homeLat && o.homeLonWest) {
    settings.home = Location{*o.homeLat, typedLongitudeToEast(*o.homeLonWest)};
  }
  if (o.ssn) settings.sunspotNumber = fluxToSunspot(*o.ssn);
  if (o.power) settings.transmitterPower = *o.power;
  if (o.minElevation) settings.minElevation = *o.minElevation;
  if (o.method) settings.methodCode = *o.method;
  if (!o.bands.empty()) {
    std::vector<float> bands = o.bands;
    // The signal tables list rows from the last one down, highest first.
    std::sort(bands.begin(), bands.end());
    BandEntry antenna;
    if (o.antenna) {
      antenna = *o.antenna;
    } else {
      antenna.homeHeight = antenna.dxHeight = 10.0f;
      antenna.homePol = antenna.dxPol = "Hor";
    }
    settings.bands = {};
    settings.bandCount = static_cast<int>(bands.size());
    for (int row = 1; row <= settings.bandCount; ++row) {
      BandEntry& e = settings.band(row);
      e = antenna;
      e.frequency = bands[static_cast<std::size_t>(row - 1)];
    }
  }
  computeWavelengths(settings);
  setVerticalFlags(settings);
}

ProgramSettings builtInSettings() {
  ProgramSettings s;
  s.graphicsModeName = "VGA";
  s.sunspotNumber = 100.0f;
  s.redrawMinutes = 5.0f;
  s.transmitterPower = 100.0f;
  s.minElevation = 3.0f;
  s.methodCode = 1;
  for (float f : {1.8f, 3.5f, 5.3f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f}) {
    BandEntry& b = s.band(++s.bandCount);
    b.frequency = f;
    b.homeHeight = b.dxHeight = 10.0f;
    b.homePol = b.dxPol = "Hor";
  }
  computeWavelengths(s);
  setVerticalFlags(s);
  return s;
}

std::optional<ProgramSettings> settingsWithOverrides(const std::string& defaultsFile, bool defaultsFileGiven,
                                                     const SettingsOverrides& o, std::string& error) {
  ProgramSettings settings;
  // A FIFO or a device is refused before it is read: --def /dev/zero would
  // otherwise read for ever.
  const DataFileRead file = readDataFile(defaultsFile, kDefaultsFileMaxBytes);
  if (file.problem == DataFileProblem::missing && o.homeGiven() && !defaultsFileGiven) {
    settings = builtInSettings();
  } else {
    if (file.problem == DataFileProblem::notRegular || file.problem == DataFileProblem::tooLarge) {
      error = defaultsFile + ": " + dataFileProblemText(file.problem, kDefaultsFileMaxBytes);
      return std::nullopt;
    }
    if (!file.bytes) {
      error = "cannot open " + defaultsFile;
      return std::nullopt;
    }
    const DefaultsParseResult parsed = parseDefaults(*file.bytes, ProgramSettings{});
    if (!parsed.ok) {
      error = defaultsFile + ": " + parsed.error;
      return std::nullopt;
    }
    settings = parsed.settings;
  }
  applySettingsOverrides(o, settings);
  // The program refuses such a file; here --ssn may stand in for its value.
  // Left through, the engine's results run to infinity.
  if (!sunspotNumberInRange(settings.sunspotNumber)) {
    error = defaultsFile + ": line 2: the sunspot number is out of range (0 to 400; --ssn N replaces it)";
    return std::nullopt;
  }
  return settings;
}

void applyUtcTime(const SettingsOverrides& o, const ProgramSettings& settings, RunState& run) {
  if (o.utc.empty()) return;
  const float utc = numberAtCharacter(o.utc, 1) + numberAtCharacter(o.utc, 4) / 60.0f;
  const float local = localTimeAtUtcHour(settings.home.lon, utc);
  // The status line's whole minutes, rounded down (a tiny epsilon keeps
  // 07:00 from showing as 06:59 after the division).
  const int minutes = static_cast<int>(std::floor(local * 60.0f + 1e-3f)) % (24 * 60);
  const int hours = minutes / 60, minutesPast = minutes % 60;
  run.hourDigits = twoDigits(static_cast<float>(hours));
  run.minuteDigits = twoDigits(static_cast<float>(minutesPast));
  run.localHours = local;
}

std::string settingsOverridesHelpText() {
  return "Settings (each replaces what the defaults file says; with the home given, no\n"
         "defaults file is needed: the shipped one's values stand in for a missing one):\n"
         "  --home-lat DEG --home-lon DEG  home position (longitude positive WEST)\n"
         "  --home-grid LOC      home position as a grid locator (the centre of its square)\n"
         "  --ssn N              sunspot number; negative: a solar flux, converted\n"
         "  --power W            transmitter power\n"
         "  --min-elevation DEG  minimum launch elevation angle (0 to 89.9)\n"
         "  --method M           1 MaxiMUF, 2 MiniMUF; positive all hops, negative the\n"
         "                       path ends only\n"
         "  --band MHZ           a band of the table (repeatable, at most 10; above 1 and at\n"
         "                       most 100 MHz): replaces the defaults file's bands, on 10 m\n"
         "                       horizontal 0 dBi antennas\n"
         "  --antenna H,POL,DBI  the antennas of every --band row (e.g. 15,Ver,2): height\n"
         "                       above 0 to 1000 m, gain -40 to 40 dBi\n"
         "  --utc HH:MM          the time as UTC, in place of --time (the home local time\n"
         "                       is derived from the home longitude)\n";
}

}  // namespace quorix
