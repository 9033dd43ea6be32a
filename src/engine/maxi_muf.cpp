#include "engine/maxi_muf.hpp"

#include <cmath>
#include <cstddef>
#include <limits>

#include "core/numeric.hpp"
#include "engine/engine_constants.hpp"

namespace quorix {

using namespace engine;

namespace {

double pow16(double x) {
  const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;
  return x8 * x8;
}
double pow24(double x) {
  const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;
  return x8 * x8 * x8;
}
double pow48(double x) {
  const double x24 = pow24(x);
  return x24 * x24;
}
double pow64(double x) {
  const double x16 = pow16(x), x32 = x16 * x16;
  return x32 * x32;
}

// cosd of the two phase limits, found once by the very call that finds
// them for a phase at its limit (read through a volatile, so the compiler
// cannot fold the cosine into a constant of its own rounding).
double cosOfLimit(double limit) {
  volatile double at = limit;
  return cosd(at);
}
const double kCosLimit60 = cosOfLimit(60.0);
const double kCosLimit89 = cosOfLimit(89.0);

// The first term's wave is flattened beyond 60 degrees, the others' beyond 89.
double phaseLimit(std::size_t term) { return term == 0 ? 60.0 : 89.0; }
double cosOfPhaseLimit(std::size_t term) { return term == 0 ? kCosLimit60 : kCosLimit89; }

// A rounding allowance far beyond that of a few products and 26 terms' sums.
constexpr double kRounding = 1e-13;

}  // namespace

double magneticLatitude(double C_LAT, double C_LON) {
  double X = C_LON;
  if (X < -160.0) X = X + 360.0;
  const double Y = (20.0 - X) / 50.0;
  const double Z = 20.0 * Y / (Y + 1.0 + Y * Y) + 5.0 * (1.0 - Y / 7.0) * (1.0 - Y / 7.0);
  return C_LAT - Z;
}

namespace {

// A term's hour-independent factors: lead before the phase cosine, the
// rest after it, in the order they are multiplied.
void setTerm(MaxiMufMapFactors& f, int i, double lead, std::array<double, 4> rest) {
  f.lead[static_cast<std::size_t>(i)] = lead;
  f.rest[static_cast<std::size_t>(i)] = rest;
}

// The factors of season weights S and W and sunspot number R: everything
// but the latitude profiles, which are 1 here.
MaxiMufMapFactors maxiMufSeasonFactors(double S, double W, double R) {
  MaxiMufMapFactors f;
  // Each term is a daily wave (the phase factor, evaluated per hour) times
  // its amplitude, which follows the season and the sunspot number, times
  // a latitude profile, a power of a cosine peaking at the term's latitude
  // (1 here; addLatitudeProfiles puts it in).
  setTerm(f, 0, 1, {6.5 - 0.5 * W, R / (200 * S + 170 + 15 * W) + 1, 1, 1});
  setTerm(f, 1, (2.3 - 1.1 * S + 0.2 * W) * (R / (400 - 320 * S - 225 * W) + 1), {1, 1, 1, 1});
  setTerm(f, 2, 1, {4.6 - 2.6 * S - 1.3 * W, 1 - (1 - S - 7 * W / 5) * R / 600, 1, 1});
  setTerm(f, 3, 1, {3.3 - 0.2 * S + 0.8 * W, R / (290 - 15 * S - 130 * W) + 1, 1, 1});
  setTerm(f, 4, 1, {2.6 - 4.7 * S - 1.6 * W, (1 - 17 * S / 5) * R / (180 - 130 * W) + 1, 1, 1});
  setTerm(f, 5, 1, {-(1.1 * S + 1.3 + 0.2 * W), 1 - R / (130 * S + 170 + 1490 * W), 1, 1});
  setTerm(f, 6, 1, {0.1 * S - 0.1 * W + 1.3, (1 - 4 * S / 3) * R / (170 - 85 * W) + 1, 1, 1});
  setTerm(f, 7, 1, {1 - S - W, 0.8, R / 70 + 1, 1});
  setTerm(f, 8, (1 - S - W) * R / 60, {1, 1, 1, 1});
  setTerm(f, 9, -S * 1.3 * (1 - R / 150), {1, 1, 1, 1});
  setTerm(f, 10, R * W / 33, {1, 1, 1, 1});
  setTerm(f, 11, 1, {-R * (1 - S) / 150 + 0.8 * W * (R / 175 + 1), 1, 1, 1});
  setTerm(f, 12, 1, {-0.8 * S * (1 - R / 600), 1, 1, 1});
  setTerm(f, 13, 1, {0.5 * S * (R / 300 + 1) + R * W / 250, 1, 1, 1});
  setTerm(f, 14, -R * (1 - S - 2 * W) / 160, {1, 1, 1, 1});
  setTerm(f, 15, -R * (1 - S - W) / 150, {1, 1, 1, 1});
  setTerm(f, 16, 1, {1 - S + W / 4, -0.4, 1 - R / (48 - 18 * W), 1});
  setTerm(f, 17, 1, {-0.6 * S + R * W / 100, 1, 1, 1});
  setTerm(f, 18, 1, {1 - 13 * S / 3 - W, 0.3, (1 - 8 * S / 5) * R / 150 + 1, 1});
  setTerm(f, 19, 1, {1 - S - W, -0.5, 1 - R / 65, 1});
  // The winter terms weigh only when there is a winter weight.
  if (W != 0) {
    setTerm(f, 20, 1, {R / 250 + 1, -0.4, 1, 1});
    setTerm(f, 21, (R / 150 + 1) * (-0.5), {1, 1, 1, 1});
    setTerm(f, 22, (R / 175 + 1) * 0.6, {1, 1, 1, 1});
    setTerm(f, 23, (R / 75 + 1) * 0.2, {1, 1, 1, 1});
    setTerm(f, 24, 1, {R / 450 + 1, -0.7, 1, 1});
    setTerm(f, 25, 1, {R / 300 + 1, -0.6, 1, 1});
  }
  // The phases' factors that do not follow the hour.
  std::array<double, 26>& k = f.phaseScale;
  k[0] = 7 - 3 * S + 4 * W - R / (150 - 75 * W);
  k[1] = 30 - R * S / 30;
  k[2] = 8 * S - W - (1 - 4 * W) * R / (150 - 138 * S) + 18;
  k[3] = 8 * S - W - R / (50 - 35 * S + 100 * W) + 18;
  k[4] = 10 * W - R / (75 - 35 * S - 57 * W) + 26;
  k[5] = 9 * W + 36 + R * S / 25;
  k[6] = 7 - 0.5 * S - 2 * W + (1 - S) * R / (10 * W + 50);
  k[8] = R / 75 + 20;
  k[10] = R / 75 + 15;
  k[11] = 60 - 24 * W - R / (20 * W + 10);
  k[12] = 18 - R / 75;
  k[13] = 15 * W + 30;
  k[14] = 45 - (1 - W) * R / 15;
  k[16] = 45 - 27 * W + R * W / 10;
  k[17] = (1 - W) * R / 30 + 20;
  k[18] = 30 - 8 * S - (7 * S / 5 + 1) * R / 30;
  k[19] = R / 15 + 22;
  k[21] = R / 15 + 20;
  k[22] = 22 - R / 50;
  k[24] = R / 75 + 20;
  // The parts of the phases' sums that do not follow the hour, each as
  // maxiMufMapAt adds or subtracts it in turn.
  std::array<std::array<double, 3>, 26>& t = f.phaseShift;
  t[0] = {2 * S, 2 * W, R / (200 - 50 * S - 50 * W)};
  t[1] = {R * S / 125, 0, 0};
  t[2] = {1.3 * S, 0.2 * W, R / (25 * S + 75 + 100 * W)};
  t[3] = {2.2 * S, 0.2 * W, (1 - 5 * S / 3) * R / (10 * W + 100)};
  t[4] = {0.3 * S, 0.2 * W, (1 - 2 * S) * R / (200 - 100 * W)};
  t[5] = {0.2 * S, 0.2 * W, R * (1 - 7 * S / 3 - 2 * W) / 600};
  t[6] = {1.5 * S, 3.5 * W, R * W / 75};
  t[8] = {R / 100, 0, 0};
  t[10] = {R / 300, 0, 0};
  t[11] = {1.5 * W, (1 - 2 * W) * R / 300, 0};
  t[13] = {0.5 * W, R * W / 150, 0};
  t[14] = {(1 - 2 * W) * R / 100, 0, 0};
  t[16] = {R / 150, 0, 0};
  t[17] = {2 * W, (1 - W) * R / 75, 0};
  t[18] = {1.5 * S, (1 - 2 * S) * R / 75, 0};
  t[19] = {R / 150, 0, 0};
  t[22] = {R / 35, 0, 0};
  t[23] = {R / 100, 0, 0};
  t[24] = {R / 75, 0, 0};
  return f;
}

// The latitude profiles of folded latitude G put into season factors.
void addLatitudeProfiles(MaxiMufMapFactors& f, double G, double S, double W, double R) {
  const auto at = [&f](int term, int slot) -> double& {
    return f.rest[static_cast<std::size_t>(term)][static_cast<std::size_t>(slot)];
  };
  at(0, 2) = std::sqrt(cosd(G - 5 * S + 5 * W));
  at(1, 0) = pow24(cosd(G - 4 + 4 * S - W - R * W / 30));
  at(2, 2) = pow48(cosd(G - 15 + 3 * W - (S / 12 + W / 150) * R));
  at(3, 2) = pow48(cosd(G - 3 - 10 * S - (1 - 6 * S / 5) * R / (5 * W + 15)));
  at(4, 2) = pow64(cosd(G - 3 - 4 * S - W - R / (75 - 50 * S - 15 * W)));
  at(5, 2) = pow16(cosd(G - 8 + 6 * S - 2 * W - (1 - 2 * S) * R / (75 - 65 * W)));
  at(6, 2) = pow64(sind(G + 13 + 2 * S - 2 * W));
  at(7, 3) = pow24(cosd(G - 25 - R / 15));
  at(8, 0) = pow48(cosd(G - 18));
  at(9, 0) = pow64(cosd(G));
  at(10, 0) = pow16(cosd(G - 52));
  at(11, 1) = pow48(cosd(G - 20 - 2 * W + (1 - 33 * W / 13) * R / 20));
  at(12, 1) = pow48(cosd(G - 47 - R / 40));
  at(13, 1) = pow48(cosd(G - 27 + 7 * W + (1 - 11 * W / 6) * R / 25));
  at(14, 0) = pow48(cosd(G - 45 + 3 * W));
  at(15, 0) = pow64(cosd(G - 6 + R / 17));
  at(16, 3) = pow64(cosd(G - 15 - 5 * W + R / (25 - 10 * W)));
  at(17, 1) = pow64(cosd(G - 70 + 5 * W));
  at(18, 3) = pow48(cosd(G - 32 - 6 * S - R * S / 15));
  at(19, 3) = pow48(cosd(G - 55 - R / 75));
  if (W != 0) {
    at(20, 2) = pow64(cosd(G - 60 + R / 30));
    at(21, 0) = pow64(cosd(G - 68));
    at(22, 0) = pow64(cosd(G - 27 - R / 50));
    at(23, 0) = pow64(cosd(G - 70));
    at(24, 2) = pow24(cosd(G - 52 + R / 15));
    at(25, 2) = pow48(cosd(G - 57 + R / 15));
  }
}

// The terms at their phase limits and their sizes, once the profiles are in.
void finishMapFactors(MaxiMufMapFactors& f) {
  for (std::size_t i = 0; i < f.atLimit.size(); ++i) {
    const std::array<double, 4>& r = f.rest[i];
    f.atLimit[i] = f.lead[i] * cosOfPhaseLimit(i) * r[0] * r[1] * r[2] * r[3];
    f.amplitude[i] = f.lead[i] * r[0] * r[1] * r[2] * r[3];
  }
}

MaxiMufMapFactors maxiMufMapFactors(double G, double S, double W, double R) {
  MaxiMufMapFactors f = maxiMufSeasonFactors(S, W, R);
  addLatitudeProfiles(f, G, S, W, R);
  finishMapFactors(f);
  return f;
}

// The phase of each term's daily wave, in degrees (20 terms when W is 0,
// else 26; the others 0); T1 and T2 are the local time unwrapped past
// midnight for the morning and evening terms.
std::array<double, 26> mapPhases(const MaxiMufMapFactors& f, double T1, double T2, double W) {
  const std::array<double, 26>& k = f.phaseScale;
  const std::array<std::array<double, 3>, 26>& t = f.phaseShift;
  std::array<double, 26> P{};
  P[0] = (T1 - 14 - t[0][0] + t[0][1] - t[0][2]) * k[0];
  P[1] = (T1 - 8.5 - t[1][0]) * k[1];
  P[2] = k[2] * (T1 - 14.5 + t[2][0] + t[2][1] + t[2][2]);
  P[3] = k[3] * (T1 - 19 + t[3][0] + t[3][1] - t[3][2]);
  P[4] = k[4] * (T1 - 24 + t[4][0] - t[4][1] - t[4][2]);
  P[5] = (T2 - 28.9 + t[5][0] + t[5][1] - t[5][2]) * k[5];
  P[6] = k[6] * (T2 - 26.5 - t[6][0] + t[6][1] - t[6][2]);
  P[7] = (T1 - 12) * 13;
  P[8] = (T2 - 23 - t[8][0]) * k[8];
  P[9] = (T2 - 26) * 36;
  P[10] = (T1 - 13 + t[10][0]) * k[10];
  P[11] = k[11] * (T1 - 10.5 + t[11][0] + t[11][1]);
  P[12] = (T1 - 15) * k[12];
  P[13] = (T1 - 18.5 - t[13][0] - t[13][1]) * k[13];
  P[14] = (T1 - 20 + W - t[14][0]) * k[14];
  P[15] = (T1 - 20.5) * 22;
  P[16] = (T1 - 22 - W + t[16][0]) * k[16];
  P[17] = (T1 - 22 - t[17][0] - t[17][1]) * k[17];
  P[18] = k[18] * (T2 - 24 - t[18][0] - t[18][1]);
  P[19] = (T2 - 26.5 + t[19][0]) * k[19];
  if (W != 0) {
    P[20] = (T1 - 8.5) * 45;
    P[21] = (T1 - 9.5) * k[21];
    P[22] = (T1 - 15 - t[22][0]) * k[22];
    P[23] = (T1 - 17.5 - t[23][0]) * 45;
    P[24] = (T1 - 19 - t[24][0]) * k[24];
    P[25] = (T2 - 29) * 45;
  }
  return P;
}

MaxiMufMap maxiMufMapAt(const MaxiMufMapFactors& f, double T1, double T2, double W) {
  const std::array<double, 26> P = mapPhases(f, T1, T2, W);
  const std::size_t terms = W != 0 ? 26 : 20;
  MaxiMufMap m;
  for (std::size_t i = 0; i < terms; ++i) {
    // Most phases of an hour lie beyond their limit, where the term is the
    // limit's.
    if (beyondPhaseLimit(P[i], phaseLimit(i))) {
      m.term[i] = f.atLimit[i];
    } else {
      const std::array<double, 4>& r = f.rest[i];
      m.term[i] = f.lead[i] * cosd(P[i]) * r[0] * r[1] * r[2] * r[3];
    }
  }
  for (std::size_t i = 0; i < 11; ++i) m.sum1 += m.term[i];
  for (std::size_t i = 11; i < 20; ++i) m.sum2 += m.term[i];
  if (W != 0) {
    for (std::size_t i = 20; i < 26; ++i) m.sum3 += m.term[i];
  }
  return m;
}

// cos x for |x| up to 89 degrees (1.5534 radians) from its Taylor series
// through x^10: the first term left out, x^12 / 12!, is below 4.2e-7
// there, and the series alternates with falling terms, so the error stays
// below 1e-6.
double cosBySeries(double x) {
  const double z = x * x;
  return 1.0 + z * (-1.0 / 2 + z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800)))));
}

// Bounds of a sum maxiMufMapAt makes: its value with the cosines taken
// from their series, and how far the sum of the true cosines can lie from
// it (each term's share of the series' error, and generously the
// roundings of both sums and of the terms, each made here as its
// amplitude times the cosine rather than factor by factor).
struct SumBound {
  double value = 0, error = 0;
};
SumBound sumBound(const MaxiMufMapFactors& f, const std::array<double, 26>& P, std::size_t from, std::size_t to) {
  constexpr double kCosError = 1e-6;  // the series' error bound
  double value = 0, size = 0, seriesShare = 0;
  for (std::size_t i = from; i < to; ++i) {
    double term = f.atLimit[i];  // as the map makes it
    if (!beyondPhaseLimit(P[i], phaseLimit(i))) {
      term = f.amplitude[i] * cosBySeries(P[i] * kRadPerDeg);
      seriesShare += std::fabs(f.amplitude[i]);
    }
    value += term;
    size += std::fabs(term);
  }
  const double error = seriesShare * kCosError;
  return SumBound{value, error + (size + error) * kRounding};
}

struct MapBounds {
  SumBound sum1, sum2, sum3;
};
MapBounds mapBounds(const MaxiMufMapFactors& f, double T1, double T2, double W) {
  const std::array<double, 26> P = mapPhases(f, T1, T2, W);
  MapBounds b;
  b.sum1 = sumBound(f, P, 0, 11);
  b.sum2 = sumBound(f, P, 11, 20);
  if (W != 0) b.sum3 = sumBound(f, P, 20, 26);
  return b;
}

}  // namespace

const MaxiMufMapFactors& MaxiMufFactorCache::factorsFor(double S, double W, double R) {
  for (Slot& slot : slots_) {
    if (slot.used && sameBits(slot.S, S) && sameBits(slot.W, W) && sameBits(slot.R, R)) return slot.factors;
  }
  Slot& slot = slots_[next_];
  next_ = (next_ + 1) % slots_.size();
  slot.used = true;
  slot.S = S;
  slot.W = W;
  slot.R = R;
  slot.factors = maxiMufSeasonFactors(S, W, R);
  return slot.factors;
}

MaxiMufMap maxiMufMap(double T1, double T2, double G, double S, double W, double R) {
  return maxiMufMapAt(maxiMufMapFactors(G, S, W, R), T1, T2, W);
}

double maxiMufLayerHeight(double G, double T, double S, double W, double H0) {
  double h = H0;
  if (G <= 5) {
    h = H0 + 50;
    if (2 < T && T < 9) h = H0 + 25;
    if (4 < T && T < 7) h = H0;
  } else if (G <= 10) {
    h = H0 + 25 + 25 * S;
    if (2 < T && T < 9) h = H0 + 25 * S;
    if (4 < T && T < 7) h = H0;
  } else if (20 <= G && G <= 60) {
    h = H0;
    if (8 < T && T < 16) h = H0 + 50 * S - 25 * W;
    if (T > 23 || T < 3) h = H0 + 50 * W;
  }
  return h;
}

MaxiMufSeason maxiMufSeason(double month) {
  MaxiMufSeason s;
  // The sun's distance over the year: nearest in early January.
  s.K = 1.0 - 0.034 * cosd((month - 6.25) * 30.0);
  // The season cosine peaks at midsummer; the southern hemisphere is the
  // northern one half a year later.
  s.C = cosd((month - 6.5) * 30.0);
  s.CSouth = cosd((month + 6.0 - 6.5) * 30.0);
  return s;
}

MaxiMufPoint maxiMufPoint(const MaxiMufInput& in, const MaxiMufSeason& season, double elevationTerm,
                          MaxiMufFactorCache* cache) {
  MaxiMufPoint p;
  p.Z_MAG = magneticLatitude(in.C_LAT, in.C_LON);
  p.lonHours = in.C_LON / 15.0;
  p.K = season.K;
  double C = season.C;
  if (p.Z_MAG < 0) {
    p.Z_MAG = -p.Z_MAG;
    C = season.CSouth;
  }
  const double G = p.Z_MAG;
  // Summer and winter weights: the positive and negative halves of the
  // season cosine.
  p.S = (std::fabs(C) + C) / 2.0;
  p.W = (std::fabs(C) - C) / 2.0;
  const double S = p.S, W = p.W, R = in.SSN;
  p.R = R;
  p.H0 = R / 2 + 275;
  p.elevationTerm = elevationTerm;
  p.polarCap = G > 77.5;
  if (p.polarCap) {
    // Within the cap the frequency follows the geographic latitude L.
    const double L = std::fabs(in.C_LAT);
    p.Q1 = (1.1 * S - 0.3 * W + 3) * (R / (230 * S - 5 * W + 150) + 1);
    p.Q2 = ((1 - S) * 3.1 + 1.7 * W) * (1 - R / (40 * W + 210)) / (95 - L) - S * R / ((95 - L) * 100);
    p.Q3Scale = (0.04 - 0.02 * S + 0.01 * W) * (R / (1185 * S - 100 * W + 315) + 1) * (90 - L);
    p.Q4Scale = (0.005 * S + 0.02 * W * (R / 150 + 1)) * (90 - L);
  } else {
    p.map = cache != nullptr ? cache->factorsFor(S, W, R) : maxiMufSeasonFactors(S, W, R);
    addLatitudeProfiles(p.map, G, S, W, R);
    finishMapFactors(p.map);
  }
  return p;
}

namespace {

// Local time at the point, 0..24.
double localTimeAt(const MaxiMufPoint& p, double GMT) {
  double T = GMT - p.lonHours;
  if (T > 24) T = T - 24;
  if (T < 0) T = T + 24;
  return T;
}

// The obliquity factor of a ray launched at ELEV reflected at HT_F2: the
// secant of its angle of incidence there.  The layer height takes a few
// values over a day, and the factor follows from it alone: the last one
// found is used again at the same height.
double obliquityAt(const MaxiMufPoint& p, double HT_F2) {
  if (!p.haveObliquity || !sameBits(p.obliquityHeight, HT_F2)) {
    const double q = p.elevationTerm / (HT_F2 + kEarthRadiusKm);
    p.obliquity = std::pow(1 - q * q, -0.5);
    p.obliquityHeight = HT_F2;
    p.haveObliquity = true;
  }
  return p.obliquity;
}

}  // namespace

MaxiMufResult maxiMufAtHour(const MaxiMufPoint& p, double GMT) {
  MaxiMufResult r;
  r.Z_MAG = p.Z_MAG;
  const double S = p.S, W = p.W, R = p.R, G = p.Z_MAG;
  const double T = localTimeAt(p, GMT);
  if (p.polarCap) {
    const double Q3 = p.Q3Scale * sind((T - 7.5 + 0.5 * S - 0.5 * W - (1 - W) * R / (50 * S + 100)) * 15);
    const double Q4 = p.Q4Scale * sind((T - 8 - 2 * W + R / 150) * 30);
    r.Fv = (p.Q1 + p.Q2 + Q3 + Q4) * p.K;
  } else {
    // Morning terms count the small hours as the day before's evening.
    const double T1 = T < 5 ? T + 24 : T;
    const double T2 = T < 15 + S - 3 * W ? T + 24 : T;
    const MaxiMufMap m = maxiMufMapAt(p.map, T1, T2, W);
    r.Fv = (m.sum1 + m.sum2 + W * m.sum3) * p.K;
  }
  r.HT_F2 = maxiMufLayerHeight(G, T, S, W, p.H0);
  r.F = obliquityAt(p, r.HT_F2);
  r.MUF = r.Fv * r.F;
  return r;
}

MufBounds maxiMufBoundsAtHour(const MaxiMufPoint& p, double GMT) {
  if (p.polarCap) {
    // Two sines, not worth bounding.
    const double MUF = maxiMufAtHour(p, GMT).MUF;
    return MufBounds{MUF, MUF};
  }
  const double S = p.S, W = p.W;
  const double T = localTimeAt(p, GMT);
  const double T1 = T < 5 ? T + 24 : T;
  const double T2 = T < 15 + S - 3 * W ? T + 24 : T;
  const MapBounds m = mapBounds(p.map, T1, T2, W);
  const double Fv = (m.sum1.value + m.sum2.value + W * m.sum3.value) * p.K;
  // The sums' own roundings count at their size, which may be far above
  // the result's when they cancel.
  const double sizes = std::fabs(m.sum1.value) + std::fabs(m.sum2.value) + std::fabs(W * m.sum3.value);
  const double FvError = (m.sum1.error + m.sum2.error + std::fabs(W) * m.sum3.error + sizes * kRounding) *
                             std::fabs(p.K) * (1 + kRounding) +
                         std::fabs(Fv) * kRounding;
  const double F = obliquityAt(p, maxiMufLayerHeight(p.Z_MAG, T, S, W, p.H0));
  const double MUF = Fv * F;
  // And an absolute allowance for roundings among subnormal numbers,
  // which the relative ones do not bound.
  constexpr double kTiny = 1e-290;
  const double error = FvError * std::fabs(F) + std::fabs(MUF) * kRounding + kTiny;
  // Anything not finite bounds nothing.
  if (!std::isfinite(MUF) || !std::isfinite(error)) {
    return MufBounds{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  }
  return MufBounds{MUF - error, MUF + error};
}

}  // namespace quorix
