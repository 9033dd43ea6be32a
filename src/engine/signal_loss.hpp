#pragma once
// The signal-loss model: antenna ground factors, ground bounces, E-layer
// screening, D-layer absorption and received power.
#include <span>

#include "engine/mini_muf.hpp"

namespace quorix {

// One band row as the loss model works on it, with its running results.
struct BandWork {
  double F = 0;           // MHz
  double wavelength = 0;  // metres
  double homeHeight = 0, dxHeight = 0;  // metres
  double homeGain = 0, dxGain = 0;      // dBi
  bool homeVertical = false, dxVertical = false;
  // Per prediction: 2 toDb(wavelength), and the loss of one bounce on sea
  // and on land at ELEV (the same for every bounce of the path).
  double twoDbWavelength = 0;
  double seaLoss = 0, landLoss = 0;
  bool haveSeaLoss = false, haveLandLoss = false;
  // The land reflection's magnitudes antennaFactors found, and the sine
  // and cosine of the elevation they belong to: a land bounce at that very
  // elevation takes its loss from them.
  double landMagRh = 0, landMagRv = 0;
  double landMagSin = 2, landMagCos = 2;  // 2: none
  // Results (dump labels).
  double TX_LOSS = 0, RX_LOSS = 0, REF_LOSS = 0, ABSORB = 0, PR = 0;
};

// Once per prediction: both ground factors at ELEV, and the running sums
// cleared.
// twoDbWavelength depends on the row alone: when the rows already hold it
// (the same rows at another elevation) it is kept.
void antennaFactors(std::span<BandWork> bands, double ELEV, bool wavelengthTermsKept = false);

// One intermediate ground bounce, on sea or land, from the sine and cosine
// of ELEV in radians (found once per path).
void groundBounce(std::span<BandWork> bands, double sinElev, double cosElev, bool sea);

struct ELayerResult {
  double v = 0;  // sun factor
  double E_SCREEN = 0;
  double E_LUF = 0;
};
// E-layer screening and LUF of one hop; a hop that counts raises the
// running path LUF and F-E cut-off.
ELayerResult eLayerStep(const SunState& sun, const SunHeight& height, double SSN, double secE, bool hopCounts,
                        double& Fluf, double& FEcof);
// E.LUF from E.SCREEN (the two branches do not meet at 7).
double eLayerLuf(double E_SCREEN);

// What the E layer's sun factor of a hop depends on: whether the sun is up
// there (not in polar night, not at night) and its height.
struct ELayerSun {
  bool lit = false;
  double c = 0, chi = 0;  // SunHeight's
};
ELayerSun eLayerSun(const SunState& sun, const SunHeight& height);
// The path's LUF and cut-off raised by the E layers of the hops that count,
// as eLayerStep at each of them would raise them, with the sun factor's
// pow found only for the hops that may give the highest screening (see
// signal_loss.cpp).
void raisePathELayer(std::span<const ELayerSun> hops, double SSN, double secE, double& Fluf, double& FEcof);

struct AbsorptionTerms {
  double g = 0;    // geomagnetic latitude, radians
  double fH = 0;   // gyrofrequency, MHz
  double chi = 0;  // solar zenith angle, degrees (102 for a sunless point)
  double I = 0;    // absorption index
  double A = 0;    // hop absorption scale
};
struct AbsorptionInput {
  double C_LAT = 0, C_LON = 0;  // radians, longitude west-positive
  int methodCode = 0;
  double Z_MAG = 0;  // degrees, MaxiMUF's for this point (method +1 only)
  double SSN = 0;
  double PHID = 0;  // degrees
};
// The hour-independent part of a point's absorption: its geomagnetic
// latitude and gyrofrequency and the slant of the ray through the D layer.
struct AbsorptionPoint {
  double g = 0, fH = 0;
  double cosPhid = 1;  // cos PHID
};
// cosPhid is cosd(in.PHID), the same for every hop.
AbsorptionPoint absorptionPoint(const AbsorptionInput& in, double cosPhid);
// The height (at most kDarkHeight) below which a night point's absorption
// index is surely at its floor for this sunspot number, so the point may
// take the sunless height (sunPoint's darkHeight).
double absorptionFloorHeight(double SSN);
// Adds the hop's absorption to every band, by the zenith angle of height.
// A point in polar night has no sun time to measure the zenith angle by;
// it is taken as sunless (chi = 102, index 0.1), as the E-layer step
// treats it as night.
AbsorptionTerms absorptionAtHour(const AbsorptionPoint& p, double SSN, const SunHeight& height,
                                 std::span<BandWork> bands);

// Received power of every band from the sums so far, in dB above 0.5 uV
// across 50 ohm.  powerDb = toDb(transmitter power); the bands must have
// been through antennaFactors for this prediction.
void signalStep(std::span<BandWork> bands, double powerDb, double PATH_LOSS);

// 2 * toDb(4 pi L), L in metres.
double pathLoss(double L);

}  // namespace quorix
