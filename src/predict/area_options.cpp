#include "predict/area_options.hpp"

#include <cmath>
#include <cstdio>

namespace quorix {

AreaParse parseAreaOptions(std::span<const std::string> args) {
  const ToolOptionsRead read = readToolOptions(args, kAreaMode);
  if (!read.options) return {std::nullopt, read.unknown ? "--area: " + read.error : read.error};
  AreaOptions o = *read.options;
  if (const std::string problem = settingsOverridesProblem(o.overrides); !problem.empty())
    return {std::nullopt, problem};
  if (const std::string problem = signalRuleProblem(o); !problem.empty()) return {std::nullopt, problem};
  // An SNR map needs a mode: without one it is judged as --noise alone is, by SSB.
  if (o.quantity == AreaQuantity::snr && !o.signalRule)
    o.signalRule = signalRuleFrom(SignalRequest{{}, "residential", {}, {}}).rule;
  // Two outputs into one file would leave only the last one written.
  const std::pair<const char*, const std::string*> files[] = {
      {"--csv", &o.csvFile}, {"--png", &o.pngFile}, {"--svg", &o.svgFile}};
  for (std::size_t a = 0; a < std::size(files); ++a) {
    for (std::size_t b = a + 1; b < std::size(files); ++b) {
      if (!files[a].second->empty() && *files[a].second == *files[b].second)
        return {std::nullopt,
                std::string(files[a].first) + " and " + files[b].first + " name the same file, " + *files[a].second};
    }
  }
  return {o, {}};
}

SettingsOverrides areaTableOverrides(const AreaOptions& options) {
  SettingsOverrides table = options.overrides;
  table.bands.clear();
  table.utcHours.clear();
  table.antenna.reset();
  return table;
}

std::string pictureNameProblem(const AreaOptions& o, std::size_t hours, std::size_t bands) {
  const bool severalPictures = perBand(o.quantity) && bands > 1;
  for (const auto& [option, name] : {std::pair{"--png", &o.pngFile}, std::pair{"--svg", &o.svgFile}}) {
    if (name->empty()) continue;
    if (hours > 1 && name->find("{utc}") == std::string::npos)
      return std::string(option) + ": with several hours the file name must hold {utc}";
    if (severalPictures && name->find("{band}") == std::string::npos)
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
  return "quorix87-predict --area: who hears the home station, as a world map\n"
         "\n"
         "usage: quorix87-predict --area [--def FILE] [--date MM-DD] [--utc HH[:MM]|day]...\n"
         "                        [--band MHZ]... [--step DEG] [--long] [--threads N]\n"
         "                        [--csv FILE|-] [--png FILE] [--svg FILE]\n"
         "                        [--quantity signal|muf|luf|hops|snr|smeter]\n"
         "                        [--projection plate|azimuthal] [--hops better|as-path]\n"
         "                        [--mode M] [--noise N] [--required-snr DB --bandwidth HZ]\n"
         "\n"
         "Every cell centre of a world grid predicted from the home station and settings\n"
         "of the defaults file, on every band asked for.\n" +
         toolOptionsHelp(ToolOptionGroup::run, kAreaMode) + toolOptionsHelp(ToolOptionGroup::area, kAreaMode) +
         "SEA-MAP.DAT, and WORLD.ALL for pictures, are read from the data folder.\n"
         "\n"
         "Settings (each replaces what the defaults file says):\n" +
         toolOptionsHelp(ToolOptionGroup::settings, kAreaMode) +
         "\n"
         "Signals (p<MHz> is in dB above 0.5 \u00b5V (50 \u03a9); S9 = +40 dB).  With any of these the\n"
         "CSV gains snr<MHz> (dB in the mode's bandwidth) after each band's columns and\n"
         "ok<MHz> means open for the mode; --quantity snr colours by the SNR against the\n"
         "mode's need (SSB with residential noise when no mode is given):\n" +
         toolOptionsHelp(ToolOptionGroup::signals, kAreaMode) +
         "\n"
         "Examples:\n"
         "  quorix87-predict --area --utc 18 --band 14 --png map.png\n"
         "  quorix87-predict --area --utc 18 --band 14 --projection azimuthal --png az.png\n"
         "  quorix87-predict --area --utc day --band 7 --band 14 --png map-{band}-{utc}.png\n"
         "  quorix87-predict --area --utc 06:30 --step 5 --csv points.csv\n"
         "  quorix87-predict --area --utc 18 --band 14 --mode ft8 --quantity snr --png ft8.png\n"
         "\n"
         "Exit status: 0 done; 1 a file or the engine failed; 2 wrong options.\n";
}

}  // namespace quorix
