#pragma once
// The signal options as the operator gives them (--mode, --noise,
// --required-snr, --bandwidth, or the same fields of a JSON request) made
// into one SignalRule.  Without any of them there is no rule and every
// output stays as it was; with the noise alone the mode is SSB.
#include <optional>
#include <string>

#include "prediction/band_quality.hpp"

namespace quorix {

struct SignalRequest {
  std::optional<std::string> mode;         // a name of knownModes()
  std::optional<std::string> noise;        // see parseNoiseSetting
  std::optional<std::string> requiredSnr;  // dB, any finite number
  std::optional<std::string> bandwidth;    // Hz, above 0

  bool any() const { return mode || noise || requiredSnr || bandwidth; }
};

struct SignalRuleParse {
  std::optional<SignalRule> rule;  // empty when nothing was asked for, or on error
  std::string error;               // set when a value is wrong; names the accepted values
};

// With a mode, --required-snr and --bandwidth replace its figures; without
// one, the two together describe the mode ("custom").  The noise defaults
// to residential.
SignalRuleParse signalRuleFrom(const SignalRequest& request);

}  // namespace quorix
