#include "engine/mini_muf.hpp"

#include <cmath>

#include "engine/engine_constants.hpp"
#include "core/numeric.hpp"

namespace quorix {

using namespace engine;

double obliquityFactor(double hopAngle) {
  double m = hopAngle * 2.5;
  if (m > kHalfPi) m = kHalfPi;
  const double s = std::sin(m);
  return s * 2.5 * std::sqrt(s) + 1.0;
}

double daylightHours(double x) {
  const double root = std::sqrt(std::fabs(1.0 - x * x));
  // At x = +-1 the quotient would be a division by zero; its arctangent
  // tends to +-pi/2 from either side, so take that.
  const double angle = root != 0.0 ? std::atan(x / root) : signOf(x) * kHalfPi;
  return 12.0 - angle * 7.639437;
}

bool isDaytime(double t, double tRise, double tSet) {
  if (tSet >= tRise) return !((t - tRise) * (tSet - t) <= 0);
  // Daylight spans 0 UTC.
  return (t - tSet) * (tRise - t) <= 0;
}

SunDate sunDate(int month, double day) {
  SunDate d;
  // The season angle: the day of the year in radians, counted from 10 days
  // before January 1 (the solstice); the sun's declination follows it.
  d.Y = ((month - 1) * 30.4 + 10.0 + day) * 0.0172;
  d.tau = std::cos(d.Y) * 0.409;
  d.sinY = std::sin(d.Y);
  d.sin2Y = std::sin(2.0 * d.Y);
  d.sinTau = std::sin(d.tau);
  d.cosTau = std::cos(d.tau);
  return d;
}

SunPoint sunPoint(const MiniMufInput& in, const SunDate& date, double hopObliquity, double darkHeight) {
  SunPoint p;
  const double phi = in.C_LAT;
  const double lambda = in.C_LON;
  const double tau = date.tau;
  p.YR_ANGLE = date.Y;
  p.TILT_ANGLE = tau;
  // Local noon in UTC hours: the longitude (3.82 h per radian) and the
  // equation of time.
  p.T_NOON = positiveModD(lambda * 3.82 + 12.0 + (date.sinY + date.sin2Y * 1.2) * 0.13, 24.0);

  // The sun does not rise when its noon elevation stays below about -15
  // degrees (cos of the noon zenith angle at or below -0.26).
  const double cosNoon = std::cos(phi + tau);
  p.polarNight = cosNoon <= -0.26;
  if (!p.polarNight) {
    // Sunrise and sunset from the hour angle at which the zenith cosine
    // crosses -0.26 (the small constant keeps a pole's divisor from 0).
    const double x = (date.sinTau * std::sin(phi) - 0.26) / (date.cosTau * std::cos(phi) + 0.0009999999);
    p.T_SUN = daylightHours(x);
    const double rr = p.T_NOON - p.T_SUN / 2.0;
    p.T_RISE = rr + (1 - signOf(rr)) * 12.0 * signOf(std::fabs(rr));
    const double u = p.T_SUN / 2.0 - 24.0 + p.T_NOON;
    p.T_SET = p.T_SUN / 2.0 - (signOf(u) + 1) * 12.0 * signOf(std::fabs(u)) + p.T_NOON;
    p.COS_ZEN = std::fabs(cosNoon);
    // The layer's relaxation time, longer under a high sun, never below
    // 0.1 hours.
    p.T_RELAX = std::pow(p.COS_ZEN, 9.600001) * 9.7;
    if (p.T_RELAX < 0.1) p.T_RELAX = 0.1;
    p.D = kPi * p.T_RELAX / p.T_SUN;
    p.curveScale = p.D * p.D + 1.0;
    const double expDay = std::exp(-p.T_SUN / p.T_RELAX) + 1.0;
    p.nightScale = expDay * p.D * p.COS_ZEN;
    p.dayFloor = p.nightScale * std::exp((p.T_SUN - 24.0) / 2.0) / p.curveScale;
    // The height sin(phase) COS.ZEN lies below -darkHeight where the sine
    // lies below -darkHeight / COS.ZEN: from pi + asin of that to 2 pi
    // less it.
    const double s = darkHeight / p.COS_ZEN;
    if (s < 1) {
      const double a = std::asin(s);
      p.darkPhaseFrom = kPi + a;
      p.darkPhaseTo = 2.0 * kPi - a;
    }
  }
  p.M = hopObliquity;
  p.sunspotFactor = in.SSN / 250.0 + 1.0;
  p.daylightFactor = 1.0 - std::exp((p.T_SUN - 24.0) / 3.0) * 0.1;
  p.equatorFactor = (1 - in.homeLatSign * in.dxLatSign) * 0.1 + 1.0;
  p.latitudeFactor = 1.0 - (signOf(std::fabs(std::sin(phi)) - std::cos(phi)) + 1) * 0.1;
  return p;
}

void sunAtHour(const SunPoint& p, double t, SunState& sun) {
  sun.YR_ANGLE = p.YR_ANGLE;
  sun.TILT_ANGLE = p.TILT_ANGLE;
  sun.T_NOON = p.T_NOON;
  sun.polarNight = p.polarNight;
  if (p.polarNight) {
    // Nothing else of the sun is known; the storage keeps the rest.
    sun.T_SUN = 0;
    return;
  }
  sun.T_SUN = p.T_SUN;
  sun.T_RISE = p.T_RISE;
  sun.T_SET = p.T_SET;
  sun.COS_ZEN = p.COS_ZEN;
  sun.T_RELAX = p.T_RELAX;
  sun.darkPhaseFrom = p.darkPhaseFrom;
  sun.darkPhaseTo = p.darkPhaseTo;
  // The time is unwrapped past midnight against sunset at night, against
  // sunrise by day.
  sun.daytime = isDaytime(t, sun.T_RISE, sun.T_SET);
  if (!sun.daytime) {
    sun.tPrime = sun.T_SET > t ? t + 24.0 : t;
    sun.dayPhase = 0;
  } else {
    sun.tPrime = sun.T_RISE > t ? t + 24.0 : t;
    sun.dayPhase = (sun.tPrime - sun.T_RISE) * kPi / sun.T_SUN;
  }
}

namespace {
// Whether a night phase lies in the dark phases after sunset, or a turn
// before them (the night before a sunrise, when daylight spans 0 UTC and
// the time is not unwrapped, has phases below 0).
bool surelyDark(const SunState& sun, double phase) {
  if (sun.daytime) return false;
  const double turn = phase < 0 ? phase + 2.0 * kPi : phase;
  return turn > sun.darkPhaseFrom && turn < sun.darkPhaseTo;
}
}  // namespace

SunHeight sunHeight(const SunState& sun) {
  SunHeight h;
  if (sun.T_SUN == 0) return h;
  // By day the phase is dayPhase itself, the same expression.
  const double phase = (sun.tPrime - sun.T_RISE) * kPi / sun.T_SUN;
  if (surelyDark(sun, phase)) return h;
  h.sinPhase = std::sin(phase);
  h.c = h.sinPhase * sun.COS_ZEN;
  h.chi = kDegPerRad * arcCosD(h.c);
  return h;
}

MiniMufResult miniMufAtHour(const SunPoint& p, const SunHeight& height, SunState& sun) {
  if (p.polarNight) {
    sun.COSX = 0;
  } else if (!sun.daytime) {
    // COSX, the layer's effective sun: at night it decays from the sunset
    // value with a 2-hour time constant; by day it follows the sun with
    // the relaxation lag, and never falls below the night's lowest.
    sun.COSX = p.nightScale * std::exp((sun.T_SET - sun.tPrime) / 2.0) / p.curveScale;
  } else {
    const double a = sun.dayPhase;
    const double dayValue = (height.sinPhase +
                             (std::exp((sun.T_RISE - sun.tPrime) / sun.T_RELAX) - std::cos(a)) * p.D) *
                            sun.COS_ZEN / p.curveScale;
    sun.COSX = dayValue < p.dayFloor ? p.dayFloor : dayValue;
  }

  MiniMufResult r;
  r.M = p.M;
  r.Fv1 = p.sunspotFactor * std::sqrt(std::sqrt(sun.COSX) * 58.0 + 6.0);
  double Fv = r.Fv1;
  Fv = p.daylightFactor * Fv;
  Fv = p.equatorFactor * Fv;
  Fv = p.latitudeFactor * Fv;
  r.Fv = Fv;
  r.MUF = r.M * Fv;
  return r;
}

}  // namespace quorix
