#pragma once
// The colours of an area picture's classes: a perceptually even ramp from
// dark blue-violet through teal and green to yellow, which keeps its order
// in grey and for the common colour-blind vision types.  The two closed
// classes of the per-band quantities (signal, SNR, S-meter) are neutral greys outside the ramp (light above the MUF,
// dark below the LUF); a marginal cell is hatched with a lighter stripe of
// its own colour.
#include <cstdint>

#include "area/signal_classes.hpp"
#include "host/drawing_colours.hpp"

namespace quorix {

// A point of the ramp, t from 0 (dark) to 1 (bright).
Colour rampColour(double t);

// The colour of class `cls` of quantity q (cls within 0..areaClassCount(q) - 1).
Colour classColour(AreaQuantity q, int cls);

// The marginal hatch: diagonal stripes 2 pixels wide every 6, of the
// colour lightened towards white.
inline constexpr int kMarginalHatchPeriod = 6;
Colour marginalHatchColour(Colour c);
bool onMarginalHatch(int x, int y);

// 0xRRGGBB of a colour, each channel rounded.
std::uint32_t packedRgb(Colour c);

}  // namespace quorix
