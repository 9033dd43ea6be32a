#include "engine/maxi_muf.hpp"

#include <cmath>
#include <cstddef>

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

// cosd of a phase after the limit.
double cosPhase(double P, double limit = 89.0) { return cosd(limitPhase(P, limit)); }

}  // namespace

double magneticLatitude(double C_LAT, double C_LON) {
  double X = C_LON;
  if (X < -160.0) X = X + 360.0;
  const double Y = (20.0 - X) / 50.0;
  const double Z = 20.0 * Y / (Y + 1.0 + Y * Y) + 5.0 * (1.0 - Y / 7.0) * (1.0 - Y / 7.0);
  return C_LAT - Z;
}

MaxiMufMap maxiMufMap(double T1, double T2, double G, double S, double W, double R) {
  MaxiMufMap m;
  auto& t = m.term;
  double P;

  P = (T1 - 14 - 2 * S + 2 * W - R / (200 - 50 * S - 50 * W)) * (7 - 3 * S + 4 * W - R / (150 - 75 * W));
  t[0] = cosPhase(P, 60.0) * (6.5 - 0.5 * W) * (R / (200 * S + 170 + 15 * W) + 1) *
         std::sqrt(cosd(G - 5 * S + 5 * W));

  P = (T1 - 8.5 - R * S / 125) * (30 - R * S / 30);
  t[1] = (2.3 - 1.1 * S + 0.2 * W) * (R / (400 - 320 * S - 225 * W) + 1) * cosPhase(P) *
         pow24(cosd(G - 4 + 4 * S - W - R * W / 30));

  P = (8 * S - W - (1 - 4 * W) * R / (150 - 138 * S) + 18) * (T1 - 14.5 + 1.3 * S + 0.2 * W + R / (25 * S + 75 + 100 * W));
  t[2] = cosPhase(P) * (4.6 - 2.6 * S - 1.3 * W) * (1 - (1 - S - 7 * W / 5) * R / 600) *
         pow48(cosd(G - 15 + 3 * W - (S / 12 + W / 150) * R));

  P = (8 * S - W - R / (50 - 35 * S + 100 * W) + 18) *
      (T1 - 19 + 2.2 * S + 0.2 * W - (1 - 5 * S / 3) * R / (10 * W + 100));
  t[3] = cosPhase(P) * (3.3 - 0.2 * S + 0.8 * W) * (R / (290 - 15 * S - 130 * W) + 1) *
         pow48(cosd(G - 3 - 10 * S - (1 - 6 * S / 5) * R / (5 * W + 15)));

  P = (10 * W - R / (75 - 35 * S - 57 * W) + 26) * (T1 - 24 + 0.3 * S - 0.2 * W - (1 - 2 * S) * R / (200 - 100 * W));
  t[4] = cosPhase(P) * (2.6 - 4.7 * S - 1.6 * W) * ((1 - 17 * S / 5) * R / (180 - 130 * W) + 1) *
         pow64(cosd(G - 3 - 4 * S - W - R / (75 - 50 * S - 15 * W)));

  P = (T2 - 28.9 + 0.2 * S + 0.2 * W - R * (1 - 7 * S / 3 - 2 * W) / 600) * (9 * W + 36 + R * S / 25);
  t[5] = cosPhase(P) * (-(1.1 * S + 1.3 + 0.2 * W)) * (1 - R / (130 * S + 170 + 1490 * W)) *
         pow16(cosd(G - 8 + 6 * S - 2 * W - (1 - 2 * S) * R / (75 - 65 * W)));

  P = (7 - 0.5 * S - 2 * W + (1 - S) * R / (10 * W + 50)) * (T2 - 26.5 - 1.5 * S + 3.5 * W - R * W / 75);
  t[6] = cosPhase(P) * (0.1 * S - 0.1 * W + 1.3) * ((1 - 4 * S / 3) * R / (170 - 85 * W) + 1) *
         pow64(sind(G + 13 + 2 * S - 2 * W));

  P = (T1 - 12) * 13;
  t[7] = cosPhase(P) * (1 - S - W) * 0.8 * (R / 70 + 1) * pow24(cosd(G - 25 - R / 15));

  P = (T2 - 23 - R / 100) * (R / 75 + 20);
  t[8] = (1 - S - W) * R / 60 * cosPhase(P) * pow48(cosd(G - 18));

  P = (T2 - 26) * 36;
  t[9] = -S * 1.3 * (1 - R / 150) * cosPhase(P) * pow64(cosd(G));

  P = (T1 - 13 + R / 300) * (R / 75 + 15);
  t[10] = R * W / 33 * cosPhase(P) * pow16(cosd(G - 52));

  P = (60 - 24 * W - R / (20 * W + 10)) * (T1 - 10.5 + 1.5 * W + (1 - 2 * W) * R / 300);
  t[11] = cosPhase(P) * (-R * (1 - S) / 150 + 0.8 * W * (R / 175 + 1)) *
          pow48(cosd(G - 20 - 2 * W + (1 - 33 * W / 13) * R / 20));

  P = (T1 - 15) * (18 - R / 75);
  t[12] = cosPhase(P) * (-0.8 * S * (1 - R / 600)) * pow48(cosd(G - 47 - R / 40));

  P = (T1 - 18.5 - 0.5 * W - R * W / 150) * (15 * W + 30);
  t[13] = cosPhase(P) * (0.5 * S * (R / 300 + 1) + R * W / 250) *
          pow48(cosd(G - 27 + 7 * W + (1 - 11 * W / 6) * R / 25));

  P = (T1 - 20 + W - (1 - 2 * W) * R / 100) * (45 - (1 - W) * R / 15);
  t[14] = -R * (1 - S - 2 * W) / 160 * cosPhase(P) * pow48(cosd(G - 45 + 3 * W));

  P = (T1 - 20.5) * 22;
  t[15] = -R * (1 - S - W) / 150 * cosPhase(P) * pow64(cosd(G - 6 + R / 17));

  P = (T1 - 22 - W + R / 150) * (45 - 27 * W + R * W / 10);
  t[16] = cosPhase(P) * (1 - S + W / 4) * (-0.4) * (1 - R / (48 - 18 * W)) *
          pow64(cosd(G - 15 - 5 * W + R / (25 - 10 * W)));

  P = (T1 - 22 - 2 * W - (1 - W) * R / 75) * ((1 - W) * R / 30 + 20);
  t[17] = cosPhase(P) * (-0.6 * S + R * W / 100) * pow64(cosd(G - 70 + 5 * W));

  P = (30 - 8 * S - (7 * S / 5 + 1) * R / 30) * (T2 - 24 - 1.5 * S - (1 - 2 * S) * R / 75);
  t[18] = cosPhase(P) * (1 - 13 * S / 3 - W) * 0.3 * ((1 - 8 * S / 5) * R / 150 + 1) *
          pow48(cosd(G - 32 - 6 * S - R * S / 15));

  P = (T2 - 26.5 + R / 150) * (R / 15 + 22);
  t[19] = cosPhase(P) * (1 - S - W) * (-0.5) * (1 - R / 65) * pow48(cosd(G - 55 - R / 75));

  for (std::size_t i = 0; i < 11; ++i) m.sum1 += t[i];
  for (std::size_t i = 11; i < 20; ++i) m.sum2 += t[i];

  if (W != 0) {
    P = (T1 - 8.5) * 45;
    t[20] = cosPhase(P) * (R / 250 + 1) * (-0.4) * pow64(cosd(G - 60 + R / 30));

    P = (T1 - 9.5) * (R / 15 + 20);
    t[21] = (R / 150 + 1) * (-0.5) * cosPhase(P) * pow64(cosd(G - 68));

    P = (T1 - 15 - R / 35) * (22 - R / 50);
    t[22] = (R / 175 + 1) * 0.6 * cosPhase(P) * pow64(cosd(G - 27 - R / 50));

    P = (T1 - 17.5 - R / 100) * 45;
    t[23] = (R / 75 + 1) * 0.2 * cosPhase(P) * pow64(cosd(G - 70));

    P = (T1 - 19 - R / 75) * (R / 75 + 20);
    t[24] = cosPhase(P) * (R / 450 + 1) * (-0.7) * pow24(cosd(G - 52 + R / 15));

    P = (T2 - 29) * 45;
    t[25] = cosPhase(P) * (R / 300 + 1) * (-0.6) * pow48(cosd(G - 57 + R / 15));

    for (std::size_t i = 20; i < 26; ++i) m.sum3 += t[i];
  }
  return m;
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

MaxiMufResult maxiMufAtPoint(const MaxiMufInput& in) {
  MaxiMufResult r;
  // 1. Corrected geomagnetic latitude.
  r.Z_MAG = magneticLatitude(in.C_LAT, in.C_LON);
  // 2. Local time.
  double T = in.GMT - in.C_LON / 15.0;
  if (T > 24) T = T - 24;
  if (T < 0) T = T + 24;
  // 3. Sun-distance factor, from the month as given.
  const double K = 1.0 - 0.034 * cosd((in.month - 6.25) * 30.0);
  // 4. Hemisphere fold.
  double Mh = in.month;
  if (r.Z_MAG < 0) {
    r.Z_MAG = -r.Z_MAG;
    Mh = in.month + 6.0;
  }
  const double G = r.Z_MAG;
  // 5. Season weights.
  const double C = cosd((Mh - 6.5) * 30.0);
  const double S = (std::fabs(C) + C) / 2.0;
  const double W = (std::fabs(C) - C) / 2.0;
  const double R = in.SSN;

  if (G > 77.5) {
    // 6. Polar cap, in geographic latitude.
    const double L = std::fabs(in.C_LAT);
    const double Q1 = (1.1 * S - 0.3 * W + 3) * (R / (230 * S - 5 * W + 150) + 1);
    const double Q2 =
        ((1 - S) * 3.1 + 1.7 * W) * (1 - R / (40 * W + 210)) / (95 - L) - S * R / ((95 - L) * 100);
    const double Q3 = (0.04 - 0.02 * S + 0.01 * W) * (R / (1185 * S - 100 * W + 315) + 1) * (90 - L) *
                      sind((T - 7.5 + 0.5 * S - 0.5 * W - (1 - W) * R / (50 * S + 100)) * 15);
    const double Q4 = (0.005 * S + 0.02 * W * (R / 150 + 1)) * (90 - L) * sind((T - 8 - 2 * W + R / 150) * 30);
    r.Fv = (Q1 + Q2 + Q3 + Q4) * K;
  } else {
    // 7. Numerical map.
    const double T1 = T < 5 ? T + 24 : T;
    const double T2 = T < 15 + S - 3 * W ? T + 24 : T;
    const MaxiMufMap m = maxiMufMap(T1, T2, G, S, W, R);
    r.Fv = (m.sum1 + m.sum2 + W * m.sum3) * K;
  }
  // 8. Layer height.
  r.HT_F2 = maxiMufLayerHeight(G, T, S, W, R / 2 + 275);
  // 9, 10. Obliquity factor and MUF.
  const double q = cosd(in.ELEV) * kEarthRadiusKm / (r.HT_F2 + kEarthRadiusKm);
  r.F = std::pow(1 - q * q, -0.5);
  r.MUF = r.Fv * r.F;
  return r;
}

}  // namespace quorix
