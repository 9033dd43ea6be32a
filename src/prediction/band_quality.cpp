#include "prediction/band_quality.hpp"

#include <cmath>

#include "prediction/signal_units.hpp"

namespace quorix {

double snrDbHz(float Prcv, float frequencyMHz, const NoiseSetting& noise) {
  return prcvToDbw(static_cast<double>(Prcv)) - noiseDbwPerHz(noise, static_cast<double>(frequencyMHz));
}

double noiseInBandwidthDbw(const SignalRule& rule, float frequencyMHz) {
  return noiseDbwPerHz(rule.noise, static_cast<double>(frequencyMHz)) + 10.0 * std::log10(rule.mode.bandwidthHz);
}

double snrAgainstNoise(float Prcv, double noiseDbw) { return prcvToDbw(static_cast<double>(Prcv)) - noiseDbw; }

double snrInBandwidth(float Prcv, float frequencyMHz, const SignalRule& rule) {
  return snrAgainstNoise(Prcv, noiseInBandwidthDbw(rule, frequencyMHz));
}

int bestBandForMode(const SignalTableInput& in, const SignalRule& rule) {
  int best = 0;
  double bestSnr = 0;
  for (int row = in.settings.bandCount; row >= 1; --row) {
    const float f = in.settings.band(row).frequency;
    const double snr = snrInBandwidth(in.signals.at(static_cast<std::size_t>(row - 1)).Prcv, f, rule);
    if (openForMode(snr, rule.mode, f, in.Fmuf, in.Fluf) && (best == 0 || snr > bestSnr)) {
      best = row;
      bestSnr = snr;
    }
  }
  return best;
}

}  // namespace quorix
