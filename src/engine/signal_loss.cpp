#include "engine/signal_loss.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine_constants.hpp"
#include "engine/ground_reflection.hpp"
#include "core/numeric.hpp"

namespace quorix {

using namespace engine;

namespace {
const double kPoleLat = 78.3 * kRadPerDeg;  // geomagnetic north pole (dipole)
const double kPoleLon = 69.0 * kRadPerDeg;  // west-positive
const double kCosPoleLat = std::cos(kPoleLat);
const double kSinPoleLat = std::sin(kPoleLat);
// 0.5 microvolt across 50 ohm.
const double kReferenceDb = toDb((5e-7 * 5e-7) / 50.0);
}  // namespace

void antennaFactors(std::span<BandWork> bands, double ELEV, bool wavelengthTermsKept) {
  const double psi = (ELEV < kMinGroundFactorElevation ? kMinGroundFactorElevation : ELEV) * kRadPerDeg;
  const double s = std::sin(psi), c = std::cos(psi);
  for (BandWork& b : bands) {
    const Reflection land = fresnelReflection(s, c, b.wavelength, false, FresnelParts{true, false});
    b.landMagSin = s;
    b.landMagCos = c;
    b.landMagRh = land.magRh;
    b.landMagRv = land.magRv;
    b.TX_LOSS = groundFactor(land, s, b.wavelength, b.homeHeight, b.homeVertical);
    // The same antenna at both ends (the usual case) has the same factor.
    const bool sameAntenna = std::bit_cast<std::uint64_t>(b.dxHeight) == std::bit_cast<std::uint64_t>(b.homeHeight) &&
                             b.dxVertical == b.homeVertical;
    b.RX_LOSS = sameAntenna ? b.TX_LOSS : groundFactor(land, s, b.wavelength, b.dxHeight, b.dxVertical);
    b.REF_LOSS = 0;
    b.ABSORB = 0;
    if (!wavelengthTermsKept) b.twoDbWavelength = 2.0 * toDb(b.wavelength);
    b.haveSeaLoss = b.haveLandLoss = false;
  }
}

void groundBounce(std::span<BandWork> bands, double s, double c, bool sea) {
  for (BandWork& b : bands) {
    bool& have = sea ? b.haveSeaLoss : b.haveLandLoss;
    double& loss = sea ? b.seaLoss : b.landLoss;
    if (!have) {
      if (!sea && sameBits(b.landMagSin, s) && sameBits(b.landMagCos, c)) {
        Reflection land;
        land.magRh = b.landMagRh;
        land.magRv = b.landMagRv;
        loss = landBounceLoss(land, s, b.wavelength);
      } else {
        loss = fresnelReflection(s, c, b.wavelength, sea, FresnelParts{false, true}).loss;
      }
      have = true;
    }
    b.REF_LOSS = b.REF_LOSS + loss;
  }
}

double eLayerLuf(double E_SCREEN) {
  if (E_SCREEN > 7) {
    const double t = E_SCREEN * 1.33 - 3.31;
    return t * t / 7.0;
  }
  return E_SCREEN * 0.91 - 0.37;
}

namespace {
// The E layer's sun factor: 0.2 without the sun, else rising with the
// sun's height (its cosine above 0.174, its zenith angle below).  It rises
// across 0.174 too: about 0.576 just below, 0.592 just above.
double eLayerSunFactor(const ELayerSun& s) {
  if (!s.lit) return 0.2;
  return s.c > 0.174 ? std::pow(s.c, 0.3) : std::pow(s.chi - 76.0, -0.4);
}

void raiseELayer(double E_SCREEN, double E_LUF, double& Fluf, double& FEcof) {
  if (Fluf < E_LUF) Fluf = E_LUF;
  if (FEcof < E_SCREEN) FEcof = E_SCREEN;
}
}  // namespace

ELayerSun eLayerSun(const SunState& sun, const SunHeight& height) {
  ELayerSun s;
  s.lit = sun.T_SUN != 0 && sun.T_SUN * sun.dayPhase != 0;
  s.c = height.c;
  s.chi = height.chi;
  return s;
}

ELayerResult eLayerStep(const SunState& sun, const SunHeight& height, double SSN, double secE, bool hopCounts,
                        double& Fluf, double& FEcof) {
  ELayerResult r;
  r.v = eLayerSunFactor(eLayerSun(sun, height));
  r.E_SCREEN = (SSN * 0.00544 + 3.4) * r.v * secE;
  r.E_LUF = eLayerLuf(r.E_SCREEN);
  if (hopCounts) raiseELayer(r.E_SCREEN, r.E_LUF, Fluf, FEcof);
  return r;
}

// E.SCREEN is the sun factor times factors of the path, and every step
// after the pow rounds monotonically, so a hop whose sun factor is below
// another's raises neither maximum beyond it, except the LUF where
// E.LUF's branches step down at 7.  The sun factor rises with the height
// c; the pows and the arccosine round near their true values, so a height
// more than kHeightMargin below the highest gives a factor surely below
// that hop's (1e-9 in c moves c^0.3 by 3e-10 of itself, the zenith angle
// by 6e-8 degrees; the roundings are some 1e-16 of them).  Only the hops
// within the margin of the highest then find their pow, and the others
// too only when the LUF of the highest screening lies on the upper branch
// below the lower branch's top, where a lower screening could give more.
void raisePathELayer(std::span<const ELayerSun> hops, double SSN, double secE, double& Fluf, double& FEcof) {
  constexpr double kHeightMargin = 1e-9;
  const double scale = SSN * 0.00544 + 3.4;
  const auto raiseBy = [&](const ELayerSun& s) {
    const double E_SCREEN = scale * eLayerSunFactor(s) * secE;
    raiseELayer(E_SCREEN, eLayerLuf(E_SCREEN), Fluf, FEcof);
  };
  bool anyLit = false, anyDark = false;
  double highest = 0;
  for (const ELayerSun& s : hops) {
    if (!s.lit) {
      anyDark = true;
    } else if (!anyLit || s.c > highest) {
      highest = s.c;
      anyLit = true;
    }
  }
  if (anyDark) raiseBy(ELayerSun{});
  if (!anyLit) return;
  for (const ELayerSun& s : hops) {
    if (s.lit && s.c >= highest - kHeightMargin) raiseBy(s);
  }
  if (FEcof > 7 && Fluf < eLayerLuf(7)) {
    for (const ELayerSun& s : hops) {
      if (s.lit) raiseBy(s);
    }
  }
}

AbsorptionPoint absorptionPoint(const AbsorptionInput& in, double cosPhid) {
  AbsorptionPoint p;
  // The geomagnetic latitude: MaxiMUF's corrected one for method 1, the
  // dipole's otherwise.
  if (in.methodCode == 1) {
    p.g = in.Z_MAG * kRadPerDeg;
  } else {
    p.g = arcSinD(kCosPoleLat * std::cos(in.C_LAT) * std::cos(kPoleLon - in.C_LON) +
                  kSinPoleLat * std::sin(in.C_LAT));
  }
  // The electron gyrofrequency there, MHz.
  const double sg = std::sin(p.g);
  p.fH = std::sqrt(sg * sg * 3.0 + 1.0) * 0.8;
  p.cosPhid = cosPhid;
  return p;
}

// The index (SSN 0.0037 + 1) cos(0.881 chi)^1.3 falls with the zenith
// angle from 90 to 102 degrees (0.881 chi stays below 90); where it is
// 0.099 it lies a hundredth below the floor, far beyond any rounding, and
// a height 0.001 deeper still is beyond that angle.  A sunspot number
// below 0 keeps the 102 degrees.
double absorptionFloorHeight(double SSN) {
  const double sunspotFactor = SSN * 0.0037 + 1.0;
  if (!(sunspotFactor >= 1)) return kDarkHeight;
  const double floorCosine = std::pow(0.099 / sunspotFactor, 1 / 1.3);  // cos(0.881 chi) there
  const double chi = std::acos(floorCosine) / 0.881;                    // radians
  return std::min(kDarkHeight, 0.001 - std::cos(chi));
}

AbsorptionTerms absorptionAtHour(const AbsorptionPoint& p, double SSN, const SunHeight& height,
                                 std::span<BandWork> bands) {
  AbsorptionTerms t;
  t.g = p.g;
  t.fH = p.fH;
  // The solar zenith angle at the point from the sun's course of the day.
  t.chi = height.chi;
  // The absorption index: no sun beyond a zenith angle of 102 degrees, and
  // never below 0.1 (night-time absorption).
  t.I = t.chi < 102 ? (SSN * 0.0037 + 1.0) * std::pow(cosd(t.chi * 0.881), 1.3) : 0.0;
  if (t.I < 0.1) t.I = 0.1;
  // The hop's absorption scale along the slanted ray; each band loses it in
  // proportion to 1 / ((f + fH)^2 + 10.2).
  t.A = t.I * 677.2 / p.cosPhid;
  for (BandWork& b : bands) {
    const double f = b.F + t.fH;
    b.ABSORB = b.ABSORB + t.A / (f * f + 10.2);
  }
  return t;
}

double pathLoss(double L) { return 2.0 * toDb(4.0 * kPi * L); }

void signalStep(std::span<BandWork> bands, double powerDb, double PATH_LOSS) {
  for (BandWork& b : bands) {
    double pr = b.homeGain + powerDb + b.TX_LOSS + b.dxGain + b.RX_LOSS + (b.REF_LOSS - b.ABSORB) +
                (b.twoDbWavelength - PATH_LOSS);
    pr = pr - kReferenceDb;
    b.PR = pr;
  }
}

}  // namespace quorix
