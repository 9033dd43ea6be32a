#pragma once
// MiniMUF 3.5: the engine's sun model for every method and the F2 critical
// frequency and MUF of method 2, for one control point at one moment.

namespace quorix {

// Sun values of the last evaluation.  They live in the engine's working
// storage: polar night sets only YR_ANGLE, TILT_ANGLE, T_NOON, T_SUN (0)
// and COSX (0) and leaves the rest as the previous point had them.
struct SunState {
  double YR_ANGLE = 0;    // season angle Y, radians
  double TILT_ANGLE = 0;  // 0.409 cos Y, radians
  double T_NOON = 0;      // UTC hours
  double T_SUN = 0;       // hours of daylight; 0 in polar night
  double T_RISE = 0;
  double T_SET = 0;
  double COS_ZEN = 0;
  double T_RELAX = 0;
  double tPrime = 0;    // prediction time unwrapped against the sun time
  double dayPhase = 0;  // a; 0 at night
  bool daytime = false;     // the time is between sunrise and sunset
  // The night phases at which the sun lies surely beyond 102 degrees from
  // the zenith (see SunPoint); from > to when there are none.
  double darkPhaseFrom = 1, darkPhaseTo = 0;
  double COSX = 0;          // MiniMUF's effective sun: set only where MiniMUF's MUF is found
  bool polarNight = false;  // the last evaluation had no sunrise
};

struct MiniMufInput {
  double C_LAT = 0;  // radians, north-positive
  double C_LON = 0;  // radians, west-positive
  int month = 1;
  double day = 1;
  double GMT = 0;  // hours
  double SSN = 0;
  double hopAngle = 0;  // d / n, radians
  int homeLatSign = 0;
  int dxLatSign = 0;
};

struct MiniMufResult {
  double Fv1 = 0;  // before the corrections, MHz
  double Fv = 0;   // after them
  double M = 0;    // obliquity factor
  double MUF = 0;
};

// What the sun model finds at a control point on a date, whatever the
// hour: the sun times, the relaxation terms of the day and night curves
// and the corrections of the critical frequency; a day's predictions share
// it.
struct SunPoint {
  double YR_ANGLE = 0, TILT_ANGLE = 0, T_NOON = 0;
  bool polarNight = false;
  // Only when the sun rises (T_SUN is 0 in polar night).
  double T_SUN = 0, T_RISE = 0, T_SET = 0, COS_ZEN = 0, T_RELAX = 0;
  double D = 0;           // pi T_RELAX / T_SUN: the relaxation against the day's length
  double curveScale = 0;  // D^2 + 1, the denominator of both curves
  double nightScale = 0;  // (exp(-T_SUN / T_RELAX) + 1) D COS_ZEN: the night curve at sunset
  double dayFloor = 0;    // the day curve never falls below the night curve at its lowest
  // The phases after sunset at which the sun's height lies below
  // -kDarkHeight (from > to when it never does): there the zenith angle is
  // surely beyond 102 degrees.
  double darkPhaseFrom = 1, darkPhaseTo = 0;
  double sunspotFactor = 1;  // SSN / 250 + 1
  double M = 0;              // obliquity factor of the hop
  // Factors of Fv, applied in this order: long daylight, a path across the
  // equator, a point nearer a pole than the equator.
  double daylightFactor = 1, equatorFactor = 1, latitudeFactor = 1;
};
// The sun's season on a date, the same at every point: the season angle,
// the declination and the sines and cosines the sun times take of them.
struct SunDate {
  double Y = 0, tau = 0;
  double sinY = 0, sin2Y = 0, sinTau = 0, cosTau = 1;
};
SunDate sunDate(int month, double day);
// cos 102.03 degrees: a height below -kDarkHeight is surely beyond 102
// degrees however the arccosine rounds (cos 102 is -0.20791).
inline constexpr double kDarkHeight = 0.2085;
// The point from its date's values (in.month and in.day are not read
// again; in.GMT is not read) and obliquityFactor(in.hopAngle), both found
// once for every hop of a path.  darkHeight, at most kDarkHeight, sets the
// dark phases: where the height lies below -darkHeight no use of the
// zenith angle at night tells it from 102 degrees.
SunPoint sunPoint(const MiniMufInput& in, const SunDate& date, double hopObliquity, double darkHeight = kDarkHeight);
// The sun at the point at an hour: the point's sun times, and the time
// unwrapped against them (day or night), into sun (see SunState for what
// polar night keeps).
void sunAtHour(const SunPoint& p, double GMT, SunState& sun);

// The sun's height at the point at that hour, as the E layer, the
// absorption and MiniMUF's day curve take it: the sine of the time's phase
// through the day (0 at sunrise, pi at sunset, running on past it at
// night), times COS.ZEN, and the zenith angle that cosine gives.  Found
// once per hop and hour, since all three evaluate the same expressions.
// Beyond 102 degrees the zenith angle's value matters to none of them (the
// absorption takes its night floor, the E layer and the day curve look at
// the height only by day): a night phase at which the sun lies surely
// below that (SunState's dark phases) takes the sunless height, as polar
// night does, without the sine and arccosine.
struct SunHeight {
  double sinPhase = 0;  // sin((tPrime - T.RISE) pi / T.SUN)
  double c = 0;         // sinPhase COS.ZEN
  double chi = 102;     // degrees; 102 (sunless) when the sun does not rise (T.SUN 0) or is surely beyond it
};
SunHeight sunHeight(const SunState& sun);

// MiniMUF at the hour sunAtHour and sunHeight found: COSX into sun (0 in
// polar night), the critical frequency and the MUF.
MiniMufResult miniMufAtHour(const SunPoint& p, const SunHeight& height, SunState& sun);

// Obliquity factor of a hop of central angle hopAngle (radians).
double obliquityFactor(double hopAngle);

// Length of daylight from x of the sun-time step: 12 - atan(x / sqrt|1 - x^2|)
// * 7.639437, with the limit +-pi/2 of the arctangent where x = +-1.
double daylightHours(double x);

// The day/night rule with its tie-breaks: true when t (UTC hours) is day.
bool isDaytime(double t, double tRise, double tSet);

}  // namespace quorix
