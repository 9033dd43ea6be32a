#include "engine/path_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine_constants.hpp"
#include "core/numeric.hpp"

namespace quorix {

using namespace engine;

namespace {

// Below this |sin d * cos(phiB)| the direction cosine at B is a quotient of
// rounding noise: zero-length and antipodal paths, or B at a pole.
constexpr double kDegenerateDirection = 1e-9;
// 18 degrees: the lowest elevation of the E-layer screening ray.
constexpr double kELayerFloorDeg = 18.0;

double wrapTwoPi(double lon) {
  if (lon < 0) lon += kTwoPi;
  if (lon >= kTwoPi) lon -= kTwoPi;
  return lon;
}

double clampUnit(double x) { return std::clamp(x, -1.0, 1.0); }

double maxHopLengthKm(double minElevationDeg, double hF2) {
  const double psi = arcSinD(std::cos(minElevationDeg * kRadPerDeg) * kEarthRadiusKm /
                             (kEarthRadiusKm + hF2));
  const double psiDeg = psi * kDegPerRad;
  const double halfHopDeg = 180.0 - psiDeg - 90.0 - minElevationDeg;
  return halfHopDeg * 2.0 * kEarthRadiusKm / kDegPerRad;
}

// Unit vector of (lat, west-positive lon); only ever turned back into
// coordinates by pointFromVector, so the handedness is our own.
void unitVector(double phi, double lambda, double& x, double& y, double& z) {
  x = std::cos(phi) * std::cos(lambda);
  y = std::cos(phi) * std::sin(lambda);
  z = std::sin(phi);
}

void setVectorPath(PathGeometry& g) {
  double ax, ay, az;
  unitVector(g.phiA, g.lambdaA, ax, ay, az);
  unitVector(g.phiB, g.lambdaB, g.bx, g.by, g.bz);
  const double dot = ax * g.bx + ay * g.by + az * g.bz;
  double tx = ax - dot * g.bx, ty = ay - dot * g.by, tz = az - dot * g.bz;
  double len = std::sqrt(tx * tx + ty * ty + tz * tz);
  if (len < 1e-9) {
    // Home at the DX point or opposite it: every great circle through B
    // joins them; take the one leaving B towards north (at a pole, along
    // the meridian opposite B's own longitude).
    tx = -std::sin(g.phiB) * std::cos(g.lambdaB);
    ty = -std::sin(g.phiB) * std::sin(g.lambdaB);
    tz = std::cos(g.phiB);
    len = std::sqrt(tx * tx + ty * ty + tz * tz);
  }
  g.tx = tx / len;
  g.ty = ty / len;
  g.tz = tz / len;
  // The long path leaves B the other way round.
  if (g.d > kPi) {
    g.tx = -g.tx;
    g.ty = -g.ty;
    g.tz = -g.tz;
  }
  g.vectorPath = true;
}

// Distance s from B along the vector path (the tangent already points the
// chosen way): latitude (radians) and west-positive longitude (0..2 pi).
void pointFromVector(const PathGeometry& g, double s, double& lat, double& lon) {
  const double cosS = std::cos(s), sinS = std::sin(s);
  const double x = g.bx * cosS + g.tx * sinS;
  const double y = g.by * cosS + g.ty * sinS;
  const double z = g.bz * cosS + g.tz * sinS;
  lat = kHalfPi - arcCosD(clampUnit(z));
  lon = (x == 0 && y == 0) ? wrapTwoPi(g.lambdaB) : wrapTwoPi(std::atan2(y, x));
}

}  // namespace

long minimumHopCount(double groundRangeKm, double maxHopLengthKm) {
  if (!(maxHopLengthKm > 0)) return kMaxHops + 1L;
  const double hops = std::trunc(groundRangeKm / maxHopLengthKm) + 1.0;
  return hops > kMaxHops ? kMaxHops + 1L : static_cast<long>(hops);
}

PathGeometry makePathGeometry(const GeometryInput& in) {
  PathGeometry g;
  // The working frame: radians, longitudes west-positive.
  g.phiA = static_cast<double>(in.home.lat) * kRadPerDeg;
  g.lambdaA = -static_cast<double>(in.home.lon) * kRadPerDeg;
  g.phiB = static_cast<double>(in.dx.lat) * kRadPerDeg;
  g.lambdaB = -static_cast<double>(in.dx.lon) * kRadPerDeg;
  g.homeLatSign = signOf(in.home.lat);
  g.dxLatSign = signOf(in.dx.lat);

  // The longest hop: the ground distance at which a ray leaving at the
  // minimum elevation meets the F2 layer, twice.
  g.hF2 = f2LayerHeight(static_cast<double>(in.sunspotNumber));
  g.minElevation = static_cast<double>(in.minElevation >= 90.0f ? kMaxMinElevation
                                                                : std::max(in.minElevation, kMinMinElevation));
  g.maxHopLength = maxHopLengthKm(g.minElevation, g.hF2);

  // The central angle of the great circle (the long way round on request).
  const double cosD = std::sin(g.phiA) * std::sin(g.phiB) +
                      std::cos(g.phiA) * std::cos(g.phiB) * std::cos(g.lambdaB - g.lambdaA);
  g.d = arcCosD(cosD);
  if (in.longPath) g.d = kTwoPi - g.d;
  g.GRNG = kEarthRadiusKm * g.d;

  // As few equal hops as the longest hop allows, plus the extra ones.
  g.minimumHops = minimumHopCount(kEarthRadiusKm * g.d, g.maxHopLength);
  const long n = g.minimumHops + in.extraHops;
  g.n = static_cast<int>(std::clamp<long>(n, 1, kMaxHops));

  // One hop: the slant range from the ground to the F2 layer over half the
  // hop's central angle, the launch elevation, and the ray's angle where it
  // crosses the D layer (absorption height).
  const double RE = kEarthRadiusKm;
  const double RF = kEarthRadiusKm + g.hF2;
  g.theta = g.d * 0.5 / g.n;
  g.R_SLANT = std::sqrt(std::max(0.0, RE * RE + RF * RF - 2.0 * RE * RF * std::cos(g.theta)));
  const double elev = g.R_SLANT > 0 ? arcCosD(RF * std::sin(g.theta) / g.R_SLANT) : kHalfPi;
  g.ELEV = elev * kDegPerRad;
  g.PHID = arcSinD(std::cos(g.ELEV * kRadPerDeg) * RE / (RE + kAbsorptionHeightKm)) * kDegPerRad;
  g.L = g.R_SLANT * 2.0 * g.n * 1000.0;

  // The E layer's secant, from the elevation of the ray of n + 1 hops (the
  // E-layer screening ray), never flatter than 18 degrees.
  const double thetaE = g.d / (g.n + 1);
  double epsE = kHalfPi;  // a zero-length path: the ray stands vertical
  if (std::sin(thetaE) != 0.0) {
    epsE = std::atan(1.0 / std::tan(thetaE) - RE / (RF * std::sin(thetaE)));
  }
  if (epsE < kELayerFloorDeg * kRadPerDeg) epsE = kELayerFloorDeg * kRadPerDeg;
  const double k = RE / (RE + kELayerHeightKm) * std::cos(epsE);
  g.secE = 1.0 / std::sqrt(1.0 - k * k);

  // The direction from B towards A, shared by every hop point, and the
  // sign of the longitude difference.
  g.sinPhiB = std::sin(g.phiB);
  g.cosPhiB = std::cos(g.phiB);
  const double divisor = std::sin(g.d) * g.cosPhiB;
  g.lonSign = signOf(std::sin(g.lambdaA - g.lambdaB));
  if (std::fabs(divisor) < kDegenerateDirection) {
    setVectorPath(g);
  } else {
    g.directionCos = clampUnit((std::sin(g.phiA) - cosD * std::sin(g.phiB)) / divisor);
  }
  return g;
}

namespace {

// One point at fraction f of the path from B: latitude (radians) and
// west-positive longitude (radians, 0..2 pi).
void pointAt(const PathGeometry& g, double f, double& lat, double& lon) {
  const double s = g.d * f;
  if (g.vectorPath) {
    pointFromVector(g, s, lat, lon);
    return;
  }
  const double sinB = g.sinPhiB, cosB = g.cosPhiB;
  const double cosS = std::cos(s);
  const double p = clampUnit(cosS * sinB + std::sin(s) * cosB * g.directionCos);
  const double qDen = std::sqrt(1.0 - p * p) * cosB;
  // A point at a pole has every longitude; B's is as good as any.
  const double q = qDen != 0.0 ? (cosS - p * sinB) / qDen : 1.0;
  const double o = arcCosD(q);
  lon = wrapTwoPi(g.lonSign * o + g.lambdaB);
  lat = kHalfPi - arcCosD(p);
}

}  // namespace

HopPoints hopPoints(const PathGeometry& g, int k) {
  HopPoints h;
  const double f1 = (k - 0.5) / g.n;
  const double f2 = static_cast<double>(k - 1) / g.n;
  pointAt(g, f1, h.C_LAT, h.C_LON);
  double rLat = 0, rLon = 0;
  pointAt(g, f2, rLat, rLon);
  h.R_LON = kDegPerRad * rLon;
  h.R_LAT = rLat * kDegPerRad;
  return h;
}

}  // namespace quorix
