#pragma once
// MaxiMUF 3.0: corrected geomagnetic latitude, F2 layer height, critical
// frequency from a closed-form numerical map, and the hop MUF.  Degrees
// throughout; longitudes west-positive.
#include <array>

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

// Signed corrected geomagnetic latitude (step 1), not periodic in longitude.
double magneticLatitude(double C_LAT, double C_LON);

MaxiMufResult maxiMufAtPoint(const MaxiMufInput& in);

// The numerical map of the critical frequency for folded latitude G, the
// two unwrapped local times, the season weights and the sunspot number:
// the 26 terms and the three group sums (sum3 only when W is not 0; its
// terms are 0 otherwise).  The engine uses the sums; tests read the terms.
struct MaxiMufMap {
  std::array<double, 26> term{};
  double sum1 = 0, sum2 = 0, sum3 = 0;
};
MaxiMufMap maxiMufMap(double T1, double T2, double G, double S, double W, double R);

// Phase limit of the map: a phase beyond +-limit is replaced by +limit.
inline double limitPhase(double P, double limit) { return (P > limit || P < -limit) ? limit : P; }

// F2 layer height for folded latitude G, local time T, season weights and
// base height H0.
double maxiMufLayerHeight(double G, double T, double S, double W, double H0);

}  // namespace quorix
