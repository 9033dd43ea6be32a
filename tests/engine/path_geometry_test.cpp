#include "engine/path_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_support.hpp"

namespace quorix {
namespace {

using test::kDeg;

TEST(PathGeometry, WorkedExampleShortAndLongPath) {
  const PathGeometry s = makePathGeometry(test::workedExampleGeometry(false));
  EXPECT_NEAR(s.d * kDeg, 51.37, 0.01);
  EXPECT_NEAR(s.GRNG, 5706, 1);
  EXPECT_NEAR(s.maxHopLength, 3371, 1);
  EXPECT_EQ(s.n, 2);
  EXPECT_NEAR(s.theta * kDeg, 12.84, 0.01);
  EXPECT_NEAR(s.R_SLANT, 1495, 1);
  EXPECT_NEAR(s.ELEV, 6.05, 0.01);
  EXPECT_NEAR(s.PHID, 78.7, 0.05);
  EXPECT_NEAR(s.secE, 2.8175, 0.0005);  // at its 18-degree floor
  EXPECT_EQ(s.homeLatSign, 1);
  EXPECT_EQ(s.dxLatSign, 1);

  const PathGeometry l = makePathGeometry(test::workedExampleGeometry(true));
  EXPECT_NEAR(l.d * kDeg, 308.63, 0.01);
  EXPECT_NEAR(l.GRNG, 34281, 1);
  EXPECT_EQ(l.n, 11);
  EXPECT_NEAR(l.ELEV, 4.43, 0.01);
}

TEST(PathGeometry, WorkedExampleHopPoints) {
  struct Case {
    bool longPath;
    int k;
    double cLat, cLonWest, rLat, rLonWest;
  };
  // Hop 1 starts at the DX station; the long path keeps the short path's
  // longitude sign, so its midpoint lands in the southern Pacific.
  const Case cases[] = {
      {false, 1, 53.37, 20.66, 51.0, 0.0},
      {false, 2, 47.19, 60.26, 51.98, 41.80},
      {true, 6, -51.98, 138.20, std::nan(""), std::nan("")},
  };
  for (const Case& c : cases) {
    const PathGeometry g = makePathGeometry(test::workedExampleGeometry(c.longPath));
    const HopPoints h = hopPoints(g, c.k);
    SCOPED_TRACE(testing::Message() << "long " << c.longPath << " hop " << c.k);
    EXPECT_NEAR(h.C_LAT * kDeg, c.cLat, 0.01);
    EXPECT_NEAR(h.C_LON * kDeg, c.cLonWest, 0.01);
    if (!std::isnan(c.rLat)) {
      EXPECT_NEAR(h.R_LAT, c.rLat, 0.01);
      EXPECT_NEAR(h.R_LON, c.rLonWest, 0.01);
    }
  }
}

TEST(PathGeometry, ShortPathPointsLieAtTheirFractionFromTheDxEnd) {
  GeometryInput in = test::workedExampleGeometry(false);
  in.dx = {-33.9f, 151.2f};  // a path across the equator and the date line
  const PathGeometry g = makePathGeometry(in);
  ASSERT_GE(g.n, 3);
  for (int k = 1; k <= g.n; ++k) {
    const HopPoints h = hopPoints(g, k);
    const double fromDx = test::centralAngleDeg(static_cast<double>(in.dx.lat), static_cast<double>(-in.dx.lon),
                                                h.C_LAT * kDeg, h.C_LON * kDeg);
    const double fromHome = test::centralAngleDeg(static_cast<double>(in.home.lat), static_cast<double>(-in.home.lon),
                                                  h.C_LAT * kDeg, h.C_LON * kDeg);
    EXPECT_NEAR(fromDx, g.d * kDeg * (k - 0.5) / g.n, 1e-6) << "hop " << k;
    EXPECT_NEAR(fromDx + fromHome, g.d * kDeg, 1e-6) << "hop " << k;
  }
}

TEST(PathGeometry, HopCountAtExactMultiplesOfTheMaximumHop) {
  GeometryInput in;
  in.sunspotNumber = 0;
  in.minElevation = 0;
  const PathGeometry g = makePathGeometry(in);
  EXPECT_NEAR(g.maxHopLength, 3676, 1);
  const double m = g.maxHopLength;
  struct Case {
    double range;
    long hops;
  };
  const Case cases[] = {{0, 1}, {m * 0.999, 1}, {m, 2}, {2 * m, 3}, {2 * m * 0.999, 2}};
  for (const Case& c : cases) EXPECT_EQ(minimumHopCount(c.range, m), c.hops) << c.range;
  EXPECT_EQ(minimumHopCount(1000, 0), kMaxHops + 1);
  EXPECT_EQ(minimumHopCount(1e9, 1), kMaxHops + 1);
}

TEST(PathGeometry, ExtraHopsAddToTheMinimum) {
  GeometryInput in = test::workedExampleGeometry(false);
  in.extraHops = 3;
  const PathGeometry g = makePathGeometry(in);
  EXPECT_EQ(g.minimumHops, 2);
  EXPECT_EQ(g.n, 5);
  EXPECT_NEAR(g.theta, g.d / 10, 1e-15);
}

// The E-layer ray divides the whole path by n + 1 (not the F2 half hop).
TEST(PathGeometry, ELayerRayUsesOneMoreHopThanThePath) {
  const double RE = 6364, RF = 6364 + 325.0, RE_E = 6364 + 110.0;
  auto expectedSecE = [&](double thetaE) {
    double eps = std::atan(1 / std::tan(thetaE) - RE / (RF * std::sin(thetaE)));
    eps = std::max(eps, 18 / kDeg);
    const double k = RE / RE_E * std::cos(eps);
    return 1 / std::sqrt(1 - k * k);
  };
  struct Case {
    float dxLat;  // due north of home along 75 W, so d is the latitude span
    int extraHops;
    int n;
  };
  const Case cases[] = {{45.0f, 0, 1}, {45.0f, 1, 2}, {45.0f, 2, 3}};
  for (const Case& c : cases) {
    GeometryInput in = test::workedExampleGeometry(false);
    in.dx = {c.dxLat, -75.0f};
    in.extraHops = c.extraHops;
    const PathGeometry g = makePathGeometry(in);
    ASSERT_EQ(g.n, c.n);
    EXPECT_NEAR(g.secE, expectedSecE(g.d / (c.n + 1)), 1e-12) << "n " << c.n;
    EXPECT_GT(g.secE, 1.0);
    EXPECT_LT(g.secE, 2.8);  // a short ray, above the floor
  }
  // A long E-layer ray comes out negative and is raised to 18 degrees.
  GeometryInput far = test::workedExampleGeometry(false);
  far.minElevation = 0;
  far.dx = {10.0f, -75.0f};  // 30 degrees, one long hop
  const PathGeometry g = makePathGeometry(far);
  ASSERT_EQ(g.n, 1);
  EXPECT_NEAR(g.secE, 2.8175, 0.0005);
}

TEST(PathGeometry, LongitudesAreWestPositiveWithinOneTurn) {
  GeometryInput in = test::workedExampleGeometry(false);
  in.home = {0.0f, 0.0f};
  in.dx = {0.0f, 10.0f};  // 10 degrees east
  const PathGeometry g = makePathGeometry(in);
  const HopPoints h = hopPoints(g, 1);
  EXPECT_NEAR(h.R_LON, 350.0, 1e-9);
  EXPECT_NEAR(h.C_LON * kDeg, 355.0, 1e-9);
}

// At the limits the formulas leave open every value stays finite, the hop
// count fits, and the points are where the path puts them.
TEST(PathGeometry, LimitsGiveFiniteGeometry) {
  struct Case {
    const char* name;
    Location home, dx;
    bool longPath;
    float minElevation;
  };
  const Case cases[] = {
      {"zero length", {40, -75}, {40, -75}, false, 3},
      {"zero length, long path", {40, -75}, {40, -75}, true, 3},
      {"antipodal", {40, -75}, {-40, 105}, false, 3},
      {"antipodal, long path", {40, -75}, {-40, 105}, true, 3},
      {"DX at north pole", {40, -75}, {90, 0}, false, 3},
      {"DX at south pole, long path", {40, -75}, {-90, 0}, true, 3},
      {"home at north pole", {90, 0}, {51, 0}, false, 3},
      {"both poles", {90, 0}, {-90, 0}, false, 3},
      {"minimum elevation 90", {40, -75}, {51, 0}, false, 90},
      {"minimum elevation 200", {40, -75}, {51, 0}, true, 200},
      {"negative minimum elevation", {40, -75}, {51, 0}, false, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeometryInput in;
    in.home = c.home;
    in.dx = c.dx;
    in.longPath = c.longPath;
    in.minElevation = c.minElevation;
    in.sunspotNumber = 100;
    const PathGeometry g = makePathGeometry(in);
    EXPECT_GE(g.n, 1);
    EXPECT_LE(g.n, kMaxHops);
    EXPECT_GT(g.maxHopLength, 0);
    for (double v : {g.d, g.GRNG, g.theta, g.R_SLANT, g.L, g.ELEV, g.PHID, g.secE}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_GE(g.ELEV, 0);
    EXPECT_LE(g.ELEV, 90);
    for (int k = 1; k <= g.n; ++k) {
      const HopPoints h = hopPoints(g, k);
      ASSERT_TRUE(std::isfinite(h.C_LAT) && std::isfinite(h.C_LON) && std::isfinite(h.R_LAT) &&
                  std::isfinite(h.R_LON));
      EXPECT_LE(std::fabs(h.C_LAT * kDeg), 90.0 + 1e-9);
      EXPECT_GE(h.C_LON, 0);
      EXPECT_LT(h.C_LON * kDeg, 360);
      EXPECT_GE(h.R_LON, 0);
      EXPECT_LT(h.R_LON, 360);
      // Wherever the direction had to be chosen, the points still lie on a
      // great circle through the DX station at their fraction of the path.
      if (g.vectorPath) {
        const double along = g.d * kDeg * (k - 0.5) / g.n;
        const double expected = along > 180 ? 360 - along : along;
        EXPECT_NEAR(test::centralAngleDeg(static_cast<double>(c.dx.lat), static_cast<double>(-c.dx.lon), h.C_LAT * kDeg,
                                          h.C_LON * kDeg),
                    expected, 1e-6);
      }
    }
  }
}

TEST(PathGeometry, DegenerateEndsPlaceThePointsSoundly) {
  // Zero length: the one hop turns above the station and goes straight up.
  GeometryInput same = test::workedExampleGeometry(false);
  same.dx = same.home;
  const PathGeometry z = makePathGeometry(same);
  EXPECT_EQ(z.n, 1);
  EXPECT_DOUBLE_EQ(z.ELEV, 90.0);
  EXPECT_NEAR(z.secE, 1.0, 1e-12);
  const HopPoints zp = hopPoints(z, 1);
  EXPECT_NEAR(zp.C_LAT * kDeg, 40.0, 1e-9);
  EXPECT_NEAR(zp.C_LON * kDeg, 75.0, 1e-9);

  // DX at the pole: the path runs down home's meridian.
  GeometryInput pole = test::workedExampleGeometry(false);
  pole.dx = {90.0f, 0.0f};
  const PathGeometry p = makePathGeometry(pole);
  for (int k = 1; k <= p.n; ++k) {
    const HopPoints h = hopPoints(p, k);
    EXPECT_NEAR(h.C_LON * kDeg, 75.0, 1e-6) << k;
    EXPECT_NEAR(h.C_LAT * kDeg, 90.0 - 50.0 * (k - 0.5) / p.n, 1e-6) << k;
  }
}

// Only an angle of 90 or more is replaced: from 0 up to 89.9 (the largest
// the options menu takes) the hop-length formula applies unchanged and the
// hop count follows from it.  Below the horizon the angle is taken as 0.
TEST(PathGeometry, MinimumElevationFromZeroToBelowNinetyIsUsedAsGiven) {
  struct Case {
    float minElevation, ssn, used;
    double maxHopKm;  // relative tolerance 1e-4
    int shortHops, longHops;
  };
  const Case cases[] = {
      {0.0f, 0, 0.0f, 3676.21, 2, 10},          {3.0f, 100, 3.0f, 3371.03, 2, 11},
      {89.5f, 100, 89.5f, 5.39684, 1058, 6352}, {89.5f, 0, 89.5f, 4.60095, 1241, 7451},
      {89.9f, 100, 89.9f, 1.07933, 5287, 31762}, {-5.0f, 100, 0.0f, 3983.92, 2, 9},
      {-0.5f, 0, 0.0f, 3676.21, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "minimum elevation " << c.minElevation << ", SSN " << c.ssn);
    for (bool longPath : {false, true}) {
      GeometryInput in = test::workedExampleGeometry(longPath);
      in.minElevation = c.minElevation;
      in.sunspotNumber = c.ssn;
      const PathGeometry g = makePathGeometry(in);
      EXPECT_EQ(g.minElevation, c.used);
      EXPECT_NEAR(g.maxHopLength, c.maxHopKm, c.maxHopKm * 1e-4);
      EXPECT_EQ(g.n, longPath ? c.longHops : c.shortHops) << "long path " << longPath;
    }
  }
}

TEST(PathGeometry, MinimumElevationIsLimitedBelowNinety) {
  GeometryInput in = test::workedExampleGeometry(false);
  for (float e : {89.0f, 90.0f, 1000.0f}) {
    in.minElevation = e;
    const PathGeometry g = makePathGeometry(in);
    EXPECT_FLOAT_EQ(static_cast<float>(g.minElevation), kMaxMinElevation);
    EXPECT_GT(g.maxHopLength, 0);
    EXPECT_LT(g.minimumHops, kMaxHops);
  }
}

}  // namespace
}  // namespace quorix
