#include "area/picture/colour_ramp.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace quorix {

namespace {
// Nine evenly spaced stops of the ramp.
constexpr std::array<std::uint32_t, 9> kStops = {0x440154, 0x472d7b, 0x3b528b, 0x2c728e, 0x21918c,
                                                 0x28ae80, 0x5ec962, 0xaadc32, 0xfde725};
// The signal's closed classes: two neutral greys far apart, so the night
// shade of the light one never meets the dark one.
constexpr std::uint32_t kAboveMufRgb = 0xe6e6e6;
constexpr std::uint32_t kBelowLufRgb = 0x6e6e6e;
constexpr double kHatchLightening = 0.6;  // how far a marginal cell's hatch lies towards white
}  // namespace

Colour rampColour(double t) {
  t = std::clamp(t, 0.0, 1.0);
  const double pos = t * (kStops.size() - 1);
  const auto i = std::min<std::size_t>(static_cast<std::size_t>(pos), kStops.size() - 2);
  const double f = pos - static_cast<double>(i);
  const Colour a = colourOfRgb(kStops[i]), b = colourOfRgb(kStops[i + 1]);
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

Colour classColour(AreaQuantity q, int cls) {
  const int n = areaClassCount(q);
  // The per-band quantities share the closed greys.
  if (perBand(q)) {
    if (cls == kSignalAboveMuf) return colourOfRgb(kAboveMufRgb);
    if (cls == kSignalBelowLuf) return colourOfRgb(kBelowLufRgb);
    return rampColour(static_cast<double>(cls - kSignalBelowMinus20) / (n - 1 - kSignalBelowMinus20));
  }
  return rampColour(n > 1 ? static_cast<double>(cls) / (n - 1) : 0.0);
}

Colour marginalHatchColour(Colour c) { return {c.r + (1 - c.r) * kHatchLightening, c.g + (1 - c.g) * kHatchLightening, c.b + (1 - c.b) * kHatchLightening}; }

bool onMarginalHatch(int x, int y) { return (x + y) % kMarginalHatchPeriod < 2; }

std::uint32_t packedRgb(Colour c) {
  const auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

}  // namespace quorix
