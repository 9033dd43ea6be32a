#pragma once
// Operating modes by what they need: the receiver bandwidth an SNR is
// measured in and the SNR a contact needs in it (see docs/signals.md for
// the figures and where they come from).
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorix {

struct ModeRequirement {
  std::string name;          // "ft8"; "custom" for --required-snr / --bandwidth
  double bandwidthHz = 0;    // > 0
  double requiredSnrDb = 0;  // in bandwidthHz, finite
};

// wspr, ft8, ft4, rtty, cw, ssb, am.
std::span<const ModeRequirement> knownModes();

// A mode by its name as the options take it (lower case); empty when unknown.
std::optional<ModeRequirement> findMode(std::string_view name);

// "wspr|ft8|ft4|rtty|cw|ssb|am", and the complaint for an unknown one.
std::string modeNames();
std::string modeProblem(std::string_view name);

// The requirement's text for legends and titles: "FT8 (-21 dB in 2500 Hz)".
std::string modeLegend(const ModeRequirement& mode);

}  // namespace quorix
