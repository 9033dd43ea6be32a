#pragma once
// Path geometry on a spherical Earth: length, hop count, launch elevation
// and the control and ground points of each hop.  The working frame has
// latitudes north-positive and longitudes WEST-positive, in radians.
#include "core/records.hpp"

namespace quorix {

// Hop counts are 16-bit in the stored results.
inline constexpr int kMaxHops = 32767;
// A minimum elevation of 90 degrees or more leaves no hop length at all;
// the geometry takes kMaxMinElevation instead.  Any angle from 0 to below
// 90 is used as given; one so close to 90 that the hops outnumber the
// 16-bit count is refused by the engine rather than bent.  A negative
// angle is taken as 0: it would allow hops beyond the horizon, whose
// elevation the hop formula then gives as the size of a negative angle.
inline constexpr float kMaxMinElevation = 89.0f;
inline constexpr float kMinMinElevation = 0.0f;

struct GeometryInput {
  Location home;  // degrees, longitude east-positive
  Location dx;
  bool longPath = false;
  float minElevation = 0.0f;  // degrees
  float sunspotNumber = 0.0f;
  int extraHops = 0;
};

struct PathGeometry {
  // Frame: A = home, B = DX.
  double phiA = 0, lambdaA = 0, phiB = 0, lambdaB = 0;
  double hF2 = 0;           // km
  double minElevation = 0;  // degrees, after the limits above
  double maxHopLength = 0;  // km
  double d = 0;             // central angle of the chosen path, radians
  double GRNG = 0;          // km
  long minimumHops = 1;     // before the extra hops
  int n = 1;                // hops
  double theta = 0;         // half-hop central angle, radians
  double R_SLANT = 0;       // km
  double L = 0;             // total slant path, metres
  double ELEV = 0;          // degrees
  double PHID = 0;          // degrees
  double secE = 1;
  int homeLatSign = 0;
  int dxLatSign = 0;
  // Direction from B towards A for the hop points.
  double sinPhiB = 0, cosPhiB = 1;
  double directionCos = 0;  // c
  int lonSign = 0;          // g
  // When the direction at B is undefined by the formula (zero-length or
  // antipodal path, DX at a pole) the points are laid along the great
  // circle through unit vectors: B and the unit tangent at B.
  bool vectorPath = false;
  double bx = 0, by = 0, bz = 0, tx = 0, ty = 0, tz = 0;
};

struct HopPoints {
  double C_LAT = 0;  // radians, north-positive
  double C_LON = 0;  // radians, west-positive, 0 <= value < 2 pi
  double R_LAT = 0;  // degrees
  double R_LON = 0;  // degrees, west-positive, 0 <= value < 360
};

// The whole set-up of one prediction.  The hop count is minimumHops +
// extraHops, kept within 1..kMaxHops (the engine rejects requests that
// would leave that range before it gets here).
PathGeometry makePathGeometry(const GeometryInput& in);

// trunc(range / maxHopLength) + 1; kMaxHops + 1 for "more than fit"
// (including a hop length that is not positive).
long minimumHopCount(double groundRangeKm, double maxHopLengthKm);

// Points of hop k (1..n), measured from the DX end towards home.
HopPoints hopPoints(const PathGeometry& g, int k);

}  // namespace quorix
