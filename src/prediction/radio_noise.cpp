#include "prediction/radio_noise.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quorix {

namespace {

// kT0 at T0 = 290 K, dBW/Hz, as P.372 rounds it.
constexpr double kBoltzmannDbwPerHz = -204.0;

struct NoiseLine {
  double c, d;  // Fa = c - d log10(f MHz)
};

// Median man-made noise lines of P.372 (its Table 2).
constexpr NoiseLine kCity{76.8, 27.7};
constexpr NoiseLine kResidential{72.5, 27.7};
constexpr NoiseLine kRural{67.2, 27.7};
constexpr NoiseLine kQuietRural{53.6, 28.6};
constexpr NoiseLine kGalactic{52.0, 23.0};

constexpr double kLevelReferenceMHz = 3.0;
constexpr double kLowestLevel = 100.0, kHighestLevel = 200.0;

double along(const NoiseLine& line, double frequencyMHz) { return line.c - line.d * std::log10(frequencyMHz); }

const NoiseLine& lineOf(NoiseEnvironment environment) {
  switch (environment) {
    case NoiseEnvironment::city: return kCity;
    case NoiseEnvironment::residential: return kResidential;
    case NoiseEnvironment::rural: return kRural;
    case NoiseEnvironment::quiet: return kQuietRural;
  }
  return kResidential;
}

std::string trimmedNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

double manMadeNoiseFa(const NoiseSetting& noise, double frequencyMHz) {
  if (noise.minusDbwPerHzAt3MHz) {
    // The level fixes Fam at 3 MHz; the residential slope carries it on.
    const double faAt3 = -*noise.minusDbwPerHzAt3MHz - kBoltzmannDbwPerHz;
    return faAt3 - kResidential.d * (std::log10(frequencyMHz) - std::log10(kLevelReferenceMHz));
  }
  return along(lineOf(noise.environment), frequencyMHz);
}

double galacticNoiseFa(double frequencyMHz) { return along(kGalactic, frequencyMHz); }

double noiseFa(const NoiseSetting& noise, double frequencyMHz) {
  const double manMade = manMadeNoiseFa(noise, frequencyMHz);
  const double galactic = galacticNoiseFa(frequencyMHz);
  return 10.0 * std::log10(std::pow(10.0, manMade / 10.0) + std::pow(10.0, galactic / 10.0));
}

double noiseDbwPerHz(const NoiseSetting& noise, double frequencyMHz) {
  return noiseFa(noise, frequencyMHz) + kBoltzmannDbwPerHz;
}

std::optional<NoiseSetting> parseNoiseSetting(std::string_view text) {
  if (text == "city") return NoiseSetting{NoiseEnvironment::city, {}};
  if (text == "residential") return NoiseSetting{NoiseEnvironment::residential, {}};
  if (text == "rural") return NoiseSetting{NoiseEnvironment::rural, {}};
  if (text == "quiet") return NoiseSetting{NoiseEnvironment::quiet, {}};
  double level = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, level);
  if (text.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(level) || level < kLowestLevel ||
      level > kHighestLevel)
    return std::nullopt;
  NoiseSetting noise;
  noise.minusDbwPerHzAt3MHz = level;
  return noise;
}

std::string noiseSettingProblem(std::string_view text) {
  return "unknown noise \"" + std::string(text) +
         "\" (city, residential, rural, quiet, or the man-made noise at 3 MHz in -dBW/Hz from 100 to 200, e.g. 145)";
}

std::string noiseSettingName(const NoiseSetting& noise) {
  if (noise.minusDbwPerHzAt3MHz) return "-" + trimmedNumber(*noise.minusDbwPerHzAt3MHz) + " dBW/Hz at 3 MHz";
  switch (noise.environment) {
    case NoiseEnvironment::city: return "city";
    case NoiseEnvironment::residential: return "residential";
    case NoiseEnvironment::rural: return "rural";
    case NoiseEnvironment::quiet: return "quiet rural";
  }
  return "residential";
}

}  // namespace quorix
