#include "engine/ground_reflection.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine_constants.hpp"

namespace quorix {

using namespace engine;

namespace {
constexpr double kLn10 = std::numbers::ln10;

struct Ground {
  double epsR;
  double xPerWavelength;
  double sigmaH;
};
constexpr Ground kSea{80.0, -240.0, 4.0};
constexpr Ground kLand{15.0, -0.59999996, 10.0};
// The loss of one rough-surface bounce from the magnitudes of both
// polarisations' reflection coefficients.
double roughBounceLoss(const Ground& gr, double magRh, double magRv, double s, double wavelength) {
  // The rough-surface factor for a surface of height deviation sigmaH
  // metres: exp(-2 (2 pi sigmaH sin psi / lambda)^2).
  const double k = 2.0 * kPi * gr.sigmaH * s / wavelength;
  const double rho = std::exp(k * k * -2.0);
  // The bounce keeps the mean of both polarisations' power, times the
  // roughness factor on the way in and out.
  const double mean = (magRh * magRh + magRv * magRv) * 0.5;
  const double power = mean * rho * rho;
  // A very rough bounce (short wavelength, steep ray) underflows the
  // product; the same loss is then summed in decibels.
  return power > 0 ? toDb(power) : toDb(mean) + 2.0 * (k * k * -2.0) * 10.0 / kLn10;
}

}  // namespace

double toDb(double x) { return std::log(x) * 10.0 / kLn10; }

double reflectionAngle(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x == 0) return y > 0 ? kHalfPi : (y < 0 ? -kHalfPi : 0.0);
  if (y < 0) return std::atan(y / x) - kPi;
  return std::atan(y / x) + kPi;
}

Reflection fresnelReflection(double sinPsi, double cosPsi, double wavelength, bool sea, FresnelParts parts) {
  const Ground& gr = sea ? kSea : kLand;
  const double epsR = gr.epsR;
  const double x = gr.xPerWavelength * wavelength;
  const double s = sinPsi;

  // The ground's complex permittivity seen along the ray: eps - cos^2 psi
  // + jx, with x = -60 sigma lambda folded into xPerWavelength.
  const double c2 = cosPsi * cosPsi;
  const double a = epsR - c2;
  // Its square root w = sqrt(a + jx), by half the angle and the root of
  // the modulus.
  const double hw = std::atan(x / a) * 0.5;
  const double r = std::sqrt(std::sqrt(a * a + x * x));
  const double wr = r * std::cos(hw);
  const double wi = r * std::sin(hw);

  Reflection out;
  // Horizontal polarisation: Rh = (s - w) / (s + w), s = sin psi.
  const double hDenRe = s + wr, hDenIm = wi, hNumRe = s - wr, hNumIm = -wi;
  out.magRh = std::sqrt(hNumRe * hNumRe + hNumIm * hNumIm) / std::sqrt(hDenRe * hDenRe + hDenIm * hDenIm);
  // Vertical polarisation: Rv = ((eps + jx) s - w) / ((eps + jx) s + w).
  const double vDenRe = epsR * s + wr, vDenIm = x * s + wi, vNumRe = epsR * s - wr, vNumIm = x * s - wi;
  out.magRv = std::sqrt(vNumRe * vNumRe + vNumIm * vNumIm) / std::sqrt(vDenRe * vDenRe + vDenIm * vDenIm);
  if (parts.phases) {
    out.argRh = reflectionAngle(hNumIm, hNumRe) - reflectionAngle(hDenIm, hDenRe);
    out.argRv = reflectionAngle(vNumIm, vNumRe) - reflectionAngle(vDenIm, vDenRe);
  }
  if (parts.loss) out.loss = roughBounceLoss(gr, out.magRh, out.magRv, s, wavelength);
  return out;
}

double landBounceLoss(const Reflection& land, double sinPsi, double wavelength) {
  return roughBounceLoss(kLand, land.magRh, land.magRv, sinPsi, wavelength);
}

double groundFactor(const Reflection& land, double sinPsi, double wavelength, double height, bool vertical) {
  const double p = 4.0 * kPi * height * sinPsi / wavelength;
  const double mag = vertical ? land.magRv : land.magRh;
  const double phi = (vertical ? land.argRv : land.argRh) - p;
  const double re = mag * std::cos(phi) + 1.0, im = mag * std::sin(phi);
  return toDb(re * re + im * im);
}

}  // namespace quorix
