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

MiniMufResult miniMufAtPoint(const MiniMufInput& in, SunState& sun) {
  const double phi = in.C_LAT;
  const double lambda = in.C_LON;
  const double t = in.GMT;

  // 1. Season.
  const double Y = ((in.month - 1) * 30.4 + 10.0 + in.day) * 0.0172;
  const double tau = std::cos(Y) * 0.409;
  sun.YR_ANGLE = Y;
  sun.TILT_ANGLE = tau;
  // 2. Local noon.
  sun.T_NOON = positiveModD(lambda * 3.82 + 12.0 + (std::sin(Y) + std::sin(2.0 * Y) * 1.2) * 0.13, 24.0);

  MiniMufResult r;
  // 3. Polar night.
  const double cosNoon = std::cos(phi + tau);
  const bool polarNight = cosNoon <= -0.26;
  sun.polarNight = polarNight;
  if (polarNight) {
    sun.T_SUN = 0;
    sun.COSX = 0;
  } else {
    // 4. Sun times.
    const double x = (std::sin(tau) * std::sin(phi) - 0.26) / (std::cos(tau) * std::cos(phi) + 0.0009999999);
    sun.T_SUN = daylightHours(x);
    const double rr = sun.T_NOON - sun.T_SUN / 2.0;
    sun.T_RISE = rr + (1 - signOf(rr)) * 12.0 * signOf(std::fabs(rr));
    const double u = sun.T_SUN / 2.0 - 24.0 + sun.T_NOON;
    sun.T_SET = sun.T_SUN / 2.0 - (signOf(u) + 1) * 12.0 * signOf(std::fabs(u)) + sun.T_NOON;
    sun.COS_ZEN = std::fabs(cosNoon);
    sun.T_RELAX = std::pow(sun.COS_ZEN, 9.600001) * 9.7;
    if (sun.T_RELAX < 0.1) sun.T_RELAX = 0.1;
  }
  // 5. Obliquity factor.
  r.M = obliquityFactor(in.hopAngle);

  if (!polarNight) {
    const double D = kPi * sun.T_RELAX / sun.T_SUN;
    const double expDay = std::exp(-sun.T_SUN / sun.T_RELAX) + 1.0;
    if (!isDaytime(t, sun.T_RISE, sun.T_SET)) {
      // 7. Night.
      sun.tPrime = sun.T_SET > t ? t + 24.0 : t;
      sun.COSX = expDay * D * sun.COS_ZEN * std::exp((sun.T_SET - sun.tPrime) / 2.0) / (D * D + 1.0);
      sun.dayPhase = 0;
    } else {
      // 8. Day.
      sun.tPrime = sun.T_RISE > t ? t + 24.0 : t;
      const double a = (sun.tPrime - sun.T_RISE) * kPi / sun.T_SUN;
      const double dayValue =
          (std::sin(a) + (std::exp((sun.T_RISE - sun.tPrime) / sun.T_RELAX) - std::cos(a)) * D) * sun.COS_ZEN /
          (D * D + 1.0);
      const double floor = expDay * D * sun.COS_ZEN * std::exp((sun.T_SUN - 24.0) / 2.0) / (D * D + 1.0);
      sun.COSX = dayValue < floor ? floor : dayValue;
      sun.dayPhase = a;
    }
  }

  // 9. Critical frequency and its corrections, in this order.
  r.Fv1 = (in.SSN / 250.0 + 1.0) * std::sqrt(std::sqrt(sun.COSX) * 58.0 + 6.0);
  double Fv = r.Fv1;
  Fv = (1.0 - std::exp((sun.T_SUN - 24.0) / 3.0) * 0.1) * Fv;
  Fv = ((1 - in.homeLatSign * in.dxLatSign) * 0.1 + 1.0) * Fv;
  Fv = (1.0 - (signOf(std::fabs(std::sin(phi)) - std::cos(phi)) + 1) * 0.1) * Fv;
  r.Fv = Fv;
  r.MUF = r.M * Fv;
  return r;
}

}  // namespace quorix
