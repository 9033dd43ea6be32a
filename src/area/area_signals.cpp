#include "area/area_signals.hpp"

namespace quorix {

AreaSignals areaSignals(const SignalRule& rule, std::span<const BandEntry> bands) {
  AreaSignals s{rule, {}};
  for (std::size_t b = 0; b < bands.size() && b < s.noiseDbw.size(); ++b)
    s.noiseDbw[b] = noiseInBandwidthDbw(rule, bands[b].frequency);
  return s;
}

float snrOf(const AreaSignals& signals, float Prcv, std::size_t band) {
  return static_cast<float>(snrAgainstNoise(Prcv, signals.noiseDbw[band]));
}

bool openForModeOf(const AreaSignals& signals, float snr, BandState state) {
  return inWindow(state) && static_cast<double>(snr) >= signals.rule.mode.requiredSnrDb;
}

}  // namespace quorix
