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

void magnitudeAndAngle(double re, double im, double& mag, double& angle) {
  mag = std::sqrt(re * re + im * im);
  angle = reflectionAngle(im, re);
}
}  // namespace

double toDb(double x) { return std::log(x) * 10.0 / kLn10; }

double reflectionAngle(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x == 0) return y > 0 ? kHalfPi : (y < 0 ? -kHalfPi : 0.0);
  if (y < 0) return std::atan(y / x) - kPi;
  return std::atan(y / x) + kPi;
}

Reflection fresnelReflection(double psiDeg, double wavelength, bool sea) {
  const Ground& gr = sea ? kSea : kLand;
  const double psi = psiDeg * kRadPerDeg;
  const double epsR = gr.epsR;
  const double x = gr.xPerWavelength * wavelength;
  const double s = std::sin(psi);

  // 2. Roughness.
  const double k = 2.0 * kPi * gr.sigmaH * s / wavelength;
  const double rho = std::exp(k * k * -2.0);
  // 3.
  const double c = std::cos(psi);
  const double c2 = c * c;
  const double a = epsR - c2;
  // 4. Square root of a + jx.
  const double hw = std::atan(x / a) * 0.5;
  const double r = std::sqrt(std::sqrt(a * a + x * x));
  const double wr = r * std::cos(hw);
  const double wi = r * std::sin(hw);

  Reflection out;
  // 6. Horizontal.
  double denMag, denArg, numMag, numArg;
  magnitudeAndAngle(s + wr, wi, denMag, denArg);
  magnitudeAndAngle(s - wr, -wi, numMag, numArg);
  out.magRh = numMag / denMag;
  out.argRh = numArg - denArg;
  // 7. Vertical.
  magnitudeAndAngle(epsR * s + wr, x * s + wi, denMag, denArg);
  magnitudeAndAngle(epsR * s - wr, x * s - wi, numMag, numArg);
  out.magRv = numMag / denMag;
  out.argRv = numArg - denArg;
  // 8. Loss.
  const double mean = (out.magRh * out.magRh + out.magRv * out.magRv) * 0.5;
  const double power = mean * rho * rho;
  // A very rough bounce (short wavelength, steep ray) underflows the
  // product; the same loss is then summed in decibels.
  out.loss = power > 0 ? toDb(power) : toDb(mean) + 2.0 * (k * k * -2.0) * 10.0 / kLn10;
  return out;
}

GroundGain antennaGroundGain(const Reflection& land, double psiDeg, double wavelength, double height) {
  const double psi = std::max(psiDeg, kMinGroundFactorElevation) * kRadPerDeg;
  const double p = 4.0 * kPi * height * std::sin(psi) / wavelength;
  GroundGain g;
  const double phiV = land.argRv - p;
  const double vRe = land.magRv * std::cos(phiV) + 1.0, vIm = land.magRv * std::sin(phiV);
  g.gV = toDb(vRe * vRe + vIm * vIm);
  const double phiH = land.argRh - p;
  const double hRe = land.magRh * std::cos(phiH) + 1.0, hIm = land.magRh * std::sin(phiH);
  g.gH = toDb(hRe * hRe + hIm * hIm);
  return g;
}

GroundGain antennaGroundGain(double psiDeg, double wavelength, double height) {
  const double psi = std::max(psiDeg, kMinGroundFactorElevation);
  return antennaGroundGain(fresnelReflection(psi, wavelength, false), psi, wavelength, height);
}

}  // namespace quorix
