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

// The limits the options menu keeps its values in, which a defaults file
// must keep too.  Each is false for NaN.
//
// Sunspot numbers 0 to 400: the engine's MUF models were fitted to the
// observed solar cycles (the largest monthly numbers lie below 400); within
// this range every result stays finite and the highest MUFs stay below the
// 100 MHz cap and in the screen's fields.  Beyond it the MUF runs into the
// cap, and far beyond (1e30) into infinities.  As a solar flux that is
// about 65 to 427.
inline constexpr float kLowestSunspotNumber = 0.0f;
inline constexpr float kHighestSunspotNumber = 400.0f;
bool sunspotNumberInRange(float ssn);
bool homeLatitudeInRange(float lat);        // -90..90
bool storedLongitudeInRange(float lonEast);  // -180..180, as the menu stores it
bool powerInRange(float watts);             // more than 0, finite
bool minElevationInRange(float degrees);    // 0..89.9
bool methodCodeInRange(int code);           // 1, -1 (MaxiMUF), 2, -2 (MiniMUF)
bool bandFrequencyInRange(float mhz);       // above 1, at most 100: a row the band table keeps
// The band table's screen takes any antenna; these keep a file's and a
// request's antennas real (the tallest masts are some 600 m, and no HF
// antenna comes near 40 dBi).
bool antennaHeightInRange(float metres);       // 0..1000
bool antennaGainInRange(float dbi);            // -40..40
bool polarisationKnown(std::string_view pol);  // "Hor", "Ver" or "Vert", either case

// The limits above as the complaints say them ("0 to 89.9").
inline constexpr const char* kHomeLatitudeLimits = "-90 to 90";
inline constexpr const char* kStoredLongitudeLimits = "-180 to 180";
inline constexpr const char* kSunspotNumberLimits = "0 to 400";
inline constexpr const char* kPowerLimits = "more than 0 W";
inline constexpr const char* kMinElevationLimits = "0 to 89.9";
inline constexpr const char* kMethodCodeLimits = "1, -1, 2 or -2";
inline constexpr const char* kBandFrequencyLimits = "above 1 and at most 100 MHz";
inline constexpr const char* kAntennaHeightLimits = "0 to 1000 m";
inline constexpr const char* kAntennaGainLimits = "-40 to 40 dBi";
inline constexpr const char* kPolarisationLimits = "Hor or Ver";

// "MaxiMUF 3.0 using All Bounces" and the other three combinations.
std::string methodDescription(int methodCode);

// A typed reply read into a 16-bit integer: rounded half to even; empty
// when it does not fit (the classic runtime stopped with "Overflow").
std::optional<int> wholeNumber(float typed);

// The uppercase form the options menu stores ("EGA-Monochrome" -> "EGA-MONOCHROME").
std::string upperAscii(std::string_view text);

// Derived band columns of rows 1..bandCount.
void computeWavelengths(ProgramSettings& settings);
// A band's antennas are vertical when their polarisation says "Ver".
void setVerticalFlags(BandEntry& band);
void setVerticalFlags(ProgramSettings& settings);

// The auto-redraw interval as whole timer seconds, or empty when the timer
// cannot be armed with it (below 1 s, above one day, not a number).
std::optional<int> redrawTimerSeconds(float minutes);

}  // namespace quorix
