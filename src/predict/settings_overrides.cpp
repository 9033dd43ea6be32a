#include "predict/settings_overrides.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/maidenhead.hpp"
#include "core/numeric.hpp"
#include "predict/shipped_defaults.hpp"
#include "prediction/date_time_text.hpp"
#include "host/file_store.hpp"
#include "settings/band_table.hpp"
#include "settings/defaults_format.hpp"
#include "settings/setting_values.hpp"
#include "settings/typed_position.hpp"

namespace quorix {

namespace {

// The option that may replace the value a complaint names.
std::string overrideHint(const std::string& problem) {
  const std::pair<const char*, const char*> options[] = {{"home latitude", "--home-lat"},
                                                         {"home longitude", "--home-lon"},
                                                         {"sunspot number", "--ssn"},
                                                         {"transmitter power", "--power"},
                                                         {"minimum elevation", "--min-elevation"},
                                                         {"method code", "--method"},
                                                         {"band", "--band"}};
  for (const auto& [item, option] : options)
    if (problem.find(item) != std::string::npos) return std::string("; ") + option + " replaces it";
  return {};
}

}  // namespace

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
  // The shipped file is read as any defaults file is, so there is one
  // place that says what the defaults are (a test holds it readable).
  const DefaultsParseResult parsed = parseDefaults(shippedDefaultsText(), ProgramSettings{});
  return parsed.ok ? parsed.settings : ProgramSettings{};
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
  // The program refuses such a file; here an option may stand in for the
  // value, so the check comes after them.  Left through, the engine's
  // results run to infinity or to thousands of hops.
  if (const std::string problem = menuLimitProblem(settings); !problem.empty()) {
    error = defaultsFile + " " + problem + overrideHint(problem);
    return std::nullopt;
  }
  return settings;
}

void applyUtcTime(const SettingsOverrides& o, RunState& run) {
  if (!o.utcHours.empty()) placeAtUtc(run, o.utcHours.front());
}

}  // namespace quorix
