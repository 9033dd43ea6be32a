#pragma once
// External radio noise at the receiving antenna, as the noise factor Fa in
// dB above kT0b, by Recommendation ITU-R P.372 (see docs/signals.md for the
// edition and the figures).  Man-made noise by environment, galactic
// noise, and their sum.  Atmospheric noise (lightning) is not modelled.
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

enum class NoiseEnvironment { city, residential, rural, quiet };

// The receiving site's man-made noise: one of the environments, or a level
// given as the noise power density at 3 MHz in -dBW/Hz (145 is about
// residential), carried to other frequencies on the residential slope.
struct NoiseSetting {
  NoiseEnvironment environment = NoiseEnvironment::residential;
  std::optional<double> minusDbwPerHzAt3MHz;  // set: a level, not an environment
};

// Man-made noise Fam(f) = c - d log10(f), f in MHz, dB above kT0b.
double manMadeNoiseFa(const NoiseSetting& noise, double frequencyMHz);

// Galactic noise Fa(f) = 52 - 23 log10(f).  Counted at every frequency:
// see docs/signals.md for why.
double galacticNoiseFa(double frequencyMHz);

// The noise the receiver hears: the powers of man-made and galactic noise
// added, in dB above kT0b.
double noiseFa(const NoiseSetting& noise, double frequencyMHz);

// Noise power density at the antenna, dBW/Hz: Fa - 204.
double noiseDbwPerHz(const NoiseSetting& noise, double frequencyMHz);

// "city", "residential", "rural", "quiet" or a number (the -dBW/Hz at 3 MHz,
// a finite number from 100 to 200).  Empty when the text is none of them.
std::optional<NoiseSetting> parseNoiseSetting(std::string_view text);

// The complaint for a text parseNoiseSetting refused; it names the accepted values.
std::string noiseSettingProblem(std::string_view text);

// "residential", or "-145 dBW/Hz at 3 MHz" for a level: the setting as legends show it.
std::string noiseSettingName(const NoiseSetting& noise);

}  // namespace quorix
