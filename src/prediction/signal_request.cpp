#include "prediction/signal_request.hpp"

#include <charconv>
#include <cmath>

namespace quorix {

namespace {

constexpr const char* kDefaultMode = "ssb";

std::optional<double> finiteNumber(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  if (text.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

SignalRuleParse refused(std::string error) { return SignalRuleParse{std::nullopt, std::move(error)}; }

}  // namespace

SignalRuleParse signalRuleFrom(const SignalRequest& request) {
  if (!request.any()) return {};
  SignalRule rule;
  if (request.noise) {
    const auto noise = parseNoiseSetting(*request.noise);
    if (!noise) return refused(noiseSettingProblem(*request.noise));
    rule.noise = *noise;
  }
  if (request.mode) {
    const auto mode = findMode(*request.mode);
    if (!mode) return refused(modeProblem(*request.mode));
    rule.mode = *mode;
  } else if (request.requiredSnr || request.bandwidth) {
    if (!request.requiredSnr || !request.bandwidth)
      return refused("--required-snr DB and --bandwidth HZ go together unless a mode is given (" + modeNames() + ")");
    rule.mode.name = "custom";
  } else {
    rule.mode = *findMode(kDefaultMode);
  }
  if (request.requiredSnr) {
    const auto snr = finiteNumber(*request.requiredSnr);
    if (!snr)
      return refused("required SNR \"" + *request.requiredSnr + "\" is not a finite number of dB (e.g. -21 or 6)");
    rule.mode.requiredSnrDb = *snr;
  }
  if (request.bandwidth) {
    const auto hz = finiteNumber(*request.bandwidth);
    if (!hz || *hz <= 0)
      return refused("bandwidth \"" + *request.bandwidth + "\" is not a number of hertz above 0 (e.g. 2500)");
    rule.mode.bandwidthHz = *hz;
  }
  return SignalRuleParse{rule, ""};
}

}  // namespace quorix
