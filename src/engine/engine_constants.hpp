#pragma once
// Constants of the propagation engine.  The engine computes in double from
// its single-precision inputs; pi is 4 * atan(1) as in the shared constants,
// evaluated in double (the double nearest pi).
#include <cmath>
#include <numbers>

#include "core/numeric.hpp"

namespace quorix::engine {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = kPi / 2.0;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kDegPerRad = 180.0 / kPi;
inline constexpr double kRadPerDeg = kPi / 180.0;

inline constexpr double kEarthRadiusKm = kRadiusOfEarthKm;  // RE
inline constexpr double kELayerHeightKm = 110.0;    // hE
inline constexpr double kAbsorptionHeightKm = 90.0;  // hD

// F2 layer height for a sunspot number: SSN / 2 + 275 km.
inline double f2LayerHeight(double ssn) { return ssn / 2.0 + 275.0; }

inline double cosd(double degrees) { return std::cos(degrees * kRadPerDeg); }
inline double sind(double degrees) { return std::sin(degrees * kRadPerDeg); }

}  // namespace quorix::engine
