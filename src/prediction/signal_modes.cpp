#include "prediction/signal_modes.hpp"

#include <array>
#include <cctype>
#include <cstdio>

namespace quorix {

namespace {
// Bandwidth and the SNR needed in it; the sources are in docs/signals.md.
const std::array<ModeRequirement, 7> kModes{{
    {"wspr", 2500, -28},
    {"ft8", 2500, -21},
    {"ft4", 2500, -17.5},
    {"rtty", 250, 5},
    {"cw", 500, 6},
    {"ssb", 3000, 13},
    {"am", 6000, 20},
}};

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

std::span<const ModeRequirement> knownModes() { return kModes; }

std::optional<ModeRequirement> findMode(std::string_view name) {
  for (const ModeRequirement& m : kModes)
    if (m.name == name) return m;
  return std::nullopt;
}

std::string modeNames() {
  std::string names;
  for (const ModeRequirement& m : kModes) names += (names.empty() ? "" : "|") + m.name;
  return names;
}

std::string modeProblem(std::string_view name) {
  return "unknown mode \"" + std::string(name) + "\" (" + modeNames() + ", or --required-snr DB with --bandwidth HZ)";
}

std::string modeLegend(const ModeRequirement& mode) {
  char buf[96];
  std::snprintf(buf, sizeof buf, " (%+g dB in %g Hz)", mode.requiredSnrDb, mode.bandwidthHz);
  return (mode.name == "custom" ? std::string("SNR") : upper(mode.name)) + buf;
}

}  // namespace quorix
