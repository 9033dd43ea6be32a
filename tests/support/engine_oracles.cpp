#include "engine_oracles.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine_constants.hpp"

namespace quorix {

using namespace engine;

MaxiMufPoint maxiMufPoint(const MaxiMufInput& in) {
  return maxiMufPoint(in, maxiMufSeason(in.month), cosd(in.ELEV) * kEarthRadiusKm, nullptr);
}

MaxiMufResult maxiMufAtPoint(const MaxiMufInput& in) { return maxiMufAtHour(maxiMufPoint(in), in.GMT); }

SunPoint sunPoint(const MiniMufInput& in) {
  return sunPoint(in, sunDate(in.month, in.day), obliquityFactor(in.hopAngle));
}

MiniMufResult miniMufAtPoint(const MiniMufInput& in, SunState& sun) {
  const SunPoint p = sunPoint(in);
  sunAtHour(p, in.GMT, sun);
  return miniMufAtHour(p, sunHeight(sun), sun);
}

AbsorptionPoint absorptionPoint(const AbsorptionInput& in) { return absorptionPoint(in, cosd(in.PHID)); }

AbsorptionTerms absorptionStep(const AbsorptionInput& in, const SunState& sun, std::span<BandWork> bands) {
  return absorptionAtHour(absorptionPoint(in), in.SSN, sunHeight(sun), bands);
}

void groundBounce(std::span<BandWork> bands, double ELEV, bool sea) {
  const double psi = ELEV * kRadPerDeg;
  groundBounce(bands, std::sin(psi), std::cos(psi), sea);
}

Reflection fresnelReflection(double psiDeg, double wavelength, bool sea) {
  const double psi = psiDeg * kRadPerDeg;
  return fresnelReflection(std::sin(psi), std::cos(psi), wavelength, sea, FresnelParts{});
}

GroundGain antennaGroundGain(double psiDeg, double wavelength, double height) {
  const double psi = std::max(psiDeg, kMinGroundFactorElevation) * kRadPerDeg;
  const double s = std::sin(psi);
  const Reflection land = fresnelReflection(s, std::cos(psi), wavelength, false, FresnelParts{true, false});
  return GroundGain{groundFactor(land, s, wavelength, height, true), groundFactor(land, s, wavelength, height, false)};
}

}  // namespace quorix
