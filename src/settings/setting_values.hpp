#pragma once
// Small value rules of the settings screens: how typed answers become
// stored settings.  Pure functions, single-precision as the stored values.
#include <optional>
#include <string>
#include <string_view>

#include "core/records.hpp"

namespace quorix {

// A non-negative entry is a sunspot number; a negative one is a solar flux
// -x, converted and rounded to two decimals (flux 150 gives 104.96).
float fluxToSunspot(float entry);

// "MaxiMUF 3.0 using All Bounces" and the other three combinations.
std::string methodDescription(int methodCode);

// A typed reply read into a 16-bit integer: rounded half to even; empty
// when it does not fit (the classic runtime stopped with "Overflow").
std::optional<int> wholeNumber(float typed);

// The uppercase form the options menu stores ("EGA-Monochrome" -> "EGA-MONOCHROME").
std::string upperAscii(std::string_view text);

// Derived band columns of rows 1..bandCount.
void computeWavelengths(ProgramSettings& settings);
void setVerticalFlags(ProgramSettings& settings);

// The auto-redraw interval as whole timer seconds, or empty when the timer
// cannot be armed with it (below 1 s, above one day, not a number).
std::optional<int> redrawTimerSeconds(float minutes);

}  // namespace quorix
