#pragma once
// The part of a prediction that does not depend on the hour, kept by the
// engine for the circuit it last predicted: successive hours of one circuit
// (the 24-hour report's 25 calls, a batch day request, an area map's
// hours) compute it once.  Everything here is a pure function of the
// inputs in its key, computed by the very code a single prediction runs,
// so a prediction gives the same bits whether it finds them here or not.
// None of it is working storage the dump shows.
#include <array>
#include <cstddef>
#include <vector>

#include "core/records.hpp"
#include "engine/maxi_muf.hpp"
#include "engine/mini_muf.hpp"
#include "engine/path_geometry.hpp"
#include "engine/signal_loss.hpp"

namespace quorix {

// One hop's points and what its control point gives whatever the hour.
struct HopSite {
  HopPoints points;
  bool haveSun = false;
  SunPoint sun;
  bool haveMaxi = false;  // maxi is filled once a MaxiMUF prediction needs it
  MaxiMufPoint maxi;
  bool haveAbsorption = false;
  bool absorptionByMaxi = false;  // which latitude absorption holds
  AbsorptionPoint absorption;
};

struct CircuitWork {
  // The path: geometry and its free-space loss, for these inputs.
  bool haveGeometry = false;
  GeometryInput geometryKey;
  PathGeometry geometry;
  double PATH_LOSS = 0;
  // What every hop of the path shares: the sine and cosine of the
  // elevation (a bounce's angle; cosElev * RE is MaxiMUF's elevation term),
  // the cosine of the D-layer angle and MiniMUF's obliquity factor of the
  // hop angle.
  double sinElev = 0, cosElev = 1, cosPhid = 1, hopObliquity = 1;
  // The night height below which the absorption is at its floor (the
  // sunspot number is in the key).
  double darkHeight = kDarkHeight;

  // The hop sites of that path for this date; kept for paths of up to
  // kMaxKeptHops hops (longer ones, at elevations near 90 degrees, are
  // computed hop by hop each time).
  static constexpr int kMaxKeptHops = 64;
  bool haveSites = false;
  int siteMonth = 0;
  float siteDay = 0;
  std::vector<HopSite> sites;  // hop k at sites[k - 1]

  // The date's sun season and the month's MaxiMUF season, shared by every
  // point of every path on that date.
  bool haveDate = false;
  int dateMonth = 0;
  float dateDay = 0;
  SunDate sunDate;
  MaxiMufSeason maxiSeason;
  // MaxiMUF's map factors that depend only on the season weights and the
  // sunspot number (keyed on them).
  MaxiMufFactorCache maxiFactors;

  // Each band row's antenna ground factors and bounce losses at the path's
  // elevation, keyed on that elevation and the rows.
  bool haveBands = false;
  double bandElevation = 0;
  int bandCount = 0;
  std::array<BandWork, kBandRows> bandStart{};  // the rows before the first hop
};

}  // namespace quorix
