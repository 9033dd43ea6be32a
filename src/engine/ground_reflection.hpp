#pragma once
// Fresnel reflection of the ground and the antenna ground factor.
// Elevation in degrees, wavelength in metres, phases in radians.

namespace quorix {

// A power ratio in decibels: ln(x) * 10 / ln(10), for x > 0.
double toDb(double x);

struct Reflection {
  double magRv = 0, argRv = 0;  // vertical polarisation
  double magRh = 0, argRh = 0;  // horizontal polarisation
  double loss = 0;              // dB lost in one rough-surface bounce
};

// The ground's reflection at an elevation given by its sine and cosine (the
// loss model takes them once per prediction), with only the parts asked
// for: the phases are not needed for a bounce, the loss not for an antenna.
// A part computed does not depend on which others are.
struct FresnelParts {
  bool phases = true;
  bool loss = true;
};
Reflection fresnelReflection(double sinPsi, double cosPsi, double wavelength, bool sea, FresnelParts parts);

// The loss of one bounce on land from the coefficients fresnelReflection
// found for land at the same sine of the elevation and wavelength (the
// antenna's, when its elevation needed no floor): its .loss part.
double landBounceLoss(const Reflection& land, double sinPsi, double wavelength);

// The four-quadrant angle of the reflection rule, in (-pi, pi].  A zero
// real part takes its limit from either side, +-pi/2 by the sign of y
// (0 for the origin, where the magnitude is zero too).
double reflectionAngle(double y, double x);

// Below this elevation (degrees) the ground factor is taken at it: at 0
// the horizontal wave cancels exactly and the factor has no finite value.
inline constexpr double kMinGroundFactorElevation = 0.01;

// Ground factor of one polarisation from land coefficients already
// computed for (psi, lambda): the home and DX antennas of a band share them.
// sinPsi is the sine of the elevation after the floor above.
double groundFactor(const Reflection& land, double sinPsi, double wavelength, double height, bool vertical);

}  // namespace quorix
