#pragma once
// What a band's received power means for a contact: its signal-to-noise
// ratio against the receiving site's noise, in a mode's bandwidth and per
// hertz, and whether the band is open for the mode.
#include "prediction/band_choice.hpp"
#include "prediction/radio_noise.hpp"
#include "prediction/signal_modes.hpp"

namespace quorix {

// The noise at the receiving site and the mode whose needs count.
struct SignalRule {
  NoiseSetting noise;
  ModeRequirement mode;
};

// SNR in dB-Hz: signal power (dBW) minus the noise power density (dBW/Hz).
// Prcv in dB above 0.5 microvolt across 50 ohm, frequency in MHz.
double snrDbHz(float Prcv, float frequencyMHz, const NoiseSetting& noise);

// SNR in dB in the mode's bandwidth: the dB-Hz less 10 log10(bandwidth).
double snrInBandwidth(float Prcv, float frequencyMHz, const SignalRule& rule);

// The same in two steps, for callers that judge many signals on one band:
// the noise power in the mode's bandwidth (dBW), then a signal against it.
double noiseInBandwidthDbw(const SignalRule& rule, float frequencyMHz);
double snrAgainstNoise(float Prcv, double noiseDbw);

// Open for the mode: the SNR reaches the mode's requirement and the
// frequency lies in the usable window.
inline bool openForMode(double snrDb, const ModeRequirement& mode, float frequencyMHz, float Fmuf, float Fluf) {
  return (snrDb >= mode.requiredSnrDb) & inUsableWindow(frequencyMHz, Fmuf, Fluf);
}

// The best band for the mode at one hour: of the bands open for it, the one
// with the highest SNR (the signal table's best band, the strongest, is
// its rule's, not the mode's).  0 when no band is open for the mode.
int bestBandForMode(const SignalTableInput& in, const SignalRule& rule);

}  // namespace quorix
