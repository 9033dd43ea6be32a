#pragma once
// MaxiMUF 3.0: corrected geomagnetic latitude, F2 layer height, critical
// frequency from a closed-form numerical map, and the hop MUF.  Degrees
// throughout; longitudes west-positive.
#include <array>
#include <cstddef>

namespace quorix {

struct MaxiMufInput {
  double C_LAT = 0;  // degrees, north-positive
  double C_LON = 0;  // degrees, west-positive, 0..360
  double month = 1;  // a real holding 1..12
  double GMT = 0;
  double SSN = 0;
  double ELEV = 0;  // degrees
};

struct MaxiMufResult {
  double Z_MAG = 0;  // folded: never negative
  double HT_F2 = 0;  // km
  double Fv = 0;
  double MUF = 0;
  double F = 1;  // obliquity factor, MUF = Fv * F
};

// Signed corrected geomagnetic latitude, not periodic in longitude.
double magneticLatitude(double C_LAT, double C_LON);

// The numerical map of the critical frequency for folded latitude G, the
// two unwrapped local times, the season weights and the sunspot number:
// the 26 terms and the three group sums (sum3 only when W is not 0; its
// terms are 0 otherwise).  maxiMufAtHour takes the sums of the same
// evaluation; this form, made from scratch, shows the terms.
struct MaxiMufMap {
  std::array<double, 26> term{};
  double sum1 = 0, sum2 = 0, sum3 = 0;
};
MaxiMufMap maxiMufMap(double T1, double T2, double G, double S, double W, double R);

// The map's factors that do not depend on the hour, made and read only by
// maxi_muf.cpp: each term is lead * cos(phase) * rest[0] * rest[1] *
// rest[2] * rest[3], multiplied in that order (a missing factor is 1,
// which changes no bit), where the phase alone follows the local time.
struct MaxiMufMapFactors {
  // A phase is (a sum that starts from the local time) times a factor
  // that does not depend on it (or the other way round); that factor.
  std::array<double, 26> phaseScale{};
  // The terms of each phase's sum that do not follow the hour, in the
  // order the sum takes them.
  std::array<std::array<double, 3>, 26> phaseShift{};
  std::array<double, 26> lead{};
  std::array<std::array<double, 4>, 26> rest{};
  // Made once the latitude profiles are in: each term at its phase limit
  // (the same product with the limit's cosine), where most of a day's
  // phases lie, and each term's amplitude, lead * rest... (its value at a
  // cosine of 1).
  std::array<double, 26> atLimit{}, amplitude{};
};

// The factors of the last two (S, W, R) asked for (season weights and
// sunspot number), keyed on their bits: a month has two pairs of season
// weights (north and south of the geomagnetic equator), so the points of a
// month's paths share them.
class MaxiMufFactorCache {
 public:
  const MaxiMufMapFactors& factorsFor(double S, double W, double R);

 private:
  struct Slot {
    bool used = false;
    double S = 0, W = 0, R = 0;
    MaxiMufMapFactors factors;
  };
  std::array<Slot, 2> slots_{};
  std::size_t next_ = 0;
};

// The month's values, the same at every point: the sun-distance factor and
// the season cosine for the northern and (half a year on) the southern
// hemisphere.
struct MaxiMufSeason {
  double K = 1;
  double C = 0, CSouth = 0;
};
MaxiMufSeason maxiMufSeason(double month);

// Everything MaxiMUF finds at a control point for a month, sunspot number
// and launch elevation, whatever the hour.
struct MaxiMufPoint {
  double Z_MAG = 0;  // folded
  double lonHours = 0;  // C_LON / 15: the local time's offset from UTC
  double K = 1;      // sun-distance factor of the month
  double S = 0, W = 0, R = 0;  // summer and winter weights, sunspot number
  double H0 = 0;     // base F2 height, R / 2 + 275 km
  double elevationTerm = 0;  // cos(ELEV) RE, the obliquity factor's numerator
  bool polarCap = false;     // G above 77.5: the cap's own formula
  double Q1 = 0, Q2 = 0, Q3Scale = 0, Q4Scale = 0;  // polar cap
  MaxiMufMapFactors map;     // elsewhere
  // The obliquity factor maxiMufAtHour last found, at its layer height (a
  // point belongs to one engine, which asks for one hour at a time).
  mutable bool haveObliquity = false;
  mutable double obliquityHeight = 0, obliquity = 1;
};

// The engine's MaxiMUF: the point once (in.GMT is not read), then each
// hour.  season is maxiMufSeason(in.month) and elevationTerm cosd(in.ELEV)
// * RE, found once for every hop of a path; the latitude-independent map
// factors come from the cache, or are made on the spot without one.
MaxiMufPoint maxiMufPoint(const MaxiMufInput& in, const MaxiMufSeason& season, double elevationTerm,
                          MaxiMufFactorCache* cache);
MaxiMufResult maxiMufAtHour(const MaxiMufPoint& p, double GMT);

// Bounds of maxiMufAtHour(p, GMT).MUF made without the map's cosines (from
// their series, some tens of hertz wide): a path's MUF is
// its hops' least, and a hop whose MUF surely lies above another's need
// not be found to the bit.  Infinite when nothing is bounded.
struct MufBounds {
  double low = 0, high = 0;
};
MufBounds maxiMufBoundsAtHour(const MaxiMufPoint& p, double GMT);

// Phase limit of the map: a phase beyond +-limit is replaced by +limit.
inline bool beyondPhaseLimit(double P, double limit) { return P > limit || P < -limit; }
inline double limitPhase(double P, double limit) { return beyondPhaseLimit(P, limit) ? limit : P; }

// F2 layer height for folded latitude G, local time T, season weights and
// base height H0.
double maxiMufLayerHeight(double G, double T, double S, double W, double H0);

}  // namespace quorix
