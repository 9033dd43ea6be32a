#include "engine/signal_loss.hpp"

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

ELayerResult eLayerStep(const SunState& sun, const SunHeight& height, double SSN, double secE, bool hopCounts,
                        double& Fluf, double& FEcof) {
  ELayerResult r;
  r.v = 0.2;
  if (sun.T_SUN != 0 && sun.T_SUN * sun.dayPhase != 0) {
    // A low sun is measured by its zenith angle.
    r.v = height.c > 0.174 ? std::pow(height.c, 0.3) : std::pow(height.chi - 76.0, -0.4);
  }
  r.E_SCREEN = (SSN * 0.00544 + 3.4) * r.v * secE;
  r.E_LUF = eLayerLuf(r.E_SCREEN);
  if (hopCounts) {
    if (Fluf < r.E_LUF) Fluf = r.E_LUF;
    if (FEcof < r.E_SCREEN) FEcof = r.E_SCREEN;
  }
  return r;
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
