#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/diagnostic_dump.hpp"
#include "engine/engine_constants.hpp"
#include "engine/ground_reflection.hpp"
#include "core/printer_sink.hpp"
#include "core/numeric.hpp"

namespace quorix {

using namespace engine;

EngineSettings engineSettingsFrom(const ProgramSettings& settings, bool diagnostic, PrinterSink* printer,
                                  SeaLandQuery* seaLand) {
  EngineSettings e;
  e.bands = settings.bands;
  e.bandCount = settings.bandCount;
  e.transmitterPower = settings.transmitterPower;
  e.minElevation = settings.minElevation;
  e.diagnostic = diagnostic;
  e.printer = printer;
  e.seaLand = seaLand;
  return e;
}

std::string_view statusMessage(PredictStatus status) {
  switch (status) {
    case PredictStatus::ok: return "ok";
    case PredictStatus::nonFiniteInput: return "a number of the request is not finite";
    case PredictStatus::latitudeOutOfRange: return "a latitude lies beyond 90 degrees";
    case PredictStatus::monthOutOfRange: return "the month must be 1 to 12";
    case PredictStatus::powerNotPositive: return "the transmitter power must be above 0 W";
    case PredictStatus::sunspotTooLow: return "the sunspot number puts the F2 layer at or below the ground";
    case PredictStatus::badBandCount: return "the band count does not match the band rows";
    case PredictStatus::bandWithoutFrequency: return "a band row in use has no frequency";
    case PredictStatus::negativeExtraHops: return "extra hops must not be negative";
    case PredictStatus::tooManyHops: return "the path needs more hops than 32767";
    case PredictStatus::noSeaLandGrid: return "no sea/land grid was given";
    case PredictStatus::samePlace: return "the DX is at the home position";
  }
  return "unknown status";
}

namespace {

bool finite(float x) { return std::isfinite(x); }

bool sameGeometryInput(const GeometryInput& a, const GeometryInput& b) {
  return sameBits(a.home.lat, b.home.lat) && sameBits(a.home.lon, b.home.lon) && sameBits(a.dx.lat, b.dx.lat) &&
         sameBits(a.dx.lon, b.dx.lon) && a.longPath == b.longPath && sameBits(a.minElevation, b.minElevation) &&
         sameBits(a.sunspotNumber, b.sunspotNumber) && a.extraHops == b.extraHops;
}

// A band row as the loss model takes it, its results cleared.
BandWork bandWorkOf(const BandEntry& e) {
  BandWork w;
  w.F = static_cast<double>(e.frequency);
  w.wavelength = static_cast<double>(e.wavelength);
  w.homeHeight = static_cast<double>(e.homeHeight);
  w.dxHeight = static_cast<double>(e.dxHeight);
  w.homeGain = static_cast<double>(e.homeGain);
  w.dxGain = static_cast<double>(e.dxGain);
  w.homeVertical = e.homeVertical;
  w.dxVertical = e.dxVertical;
  return w;
}

// Whether a kept row was made from this band row (compared field by field,
// not through a whole new BandWork: this runs for every row every hour).
bool sameBandRow(const BandWork& a, const BandEntry& e) {
  const auto same = [](double kept, float row) { return sameBits(kept, static_cast<double>(row)); };
  return same(a.F, e.frequency) && same(a.wavelength, e.wavelength) && same(a.homeHeight, e.homeHeight) &&
         same(a.dxHeight, e.dxHeight) && same(a.homeGain, e.homeGain) && same(a.dxGain, e.dxGain) &&
         a.homeVertical == e.homeVertical && a.dxVertical == e.dxVertical;
}

bool usesMaxiMuf(int methodCode) { return methodCode == 1 || methodCode == -1; }

bool printsDump(const EngineSettings& st) { return st.diagnostic && st.printer != nullptr; }

// With method codes above 0 every hop bounds the path's MUF, LUF and
// cut-off; otherwise only the first and the last.
bool hopCounts(int methodCode, int k, int n) { return methodCode > 0 || k == 1 || k == n; }

}  // namespace

PredictStatus Engine::validateRequest(const PathRequest& rq, const EngineSettings& st, std::size_t signalRows) const {
  if (!finite(rq.home.lat) || !finite(rq.home.lon) || !finite(rq.dx.lat) || !finite(rq.dx.lon) ||
      !finite(rq.day) || !finite(rq.localTime) || !finite(rq.SSN) || !finite(st.transmitterPower) ||
      !finite(st.minElevation)) {
    return PredictStatus::nonFiniteInput;
  }
  if (std::fabs(rq.home.lat) > 90.0f || std::fabs(rq.dx.lat) > 90.0f) return PredictStatus::latitudeOutOfRange;
  if (rq.month < 1 || rq.month > 12) return PredictStatus::monthOutOfRange;
  if (!(st.transmitterPower > 0)) return PredictStatus::powerNotPositive;
  if (!(f2LayerHeight(static_cast<double>(rq.SSN)) > 0)) return PredictStatus::sunspotTooLow;
  if (st.bandCount < 0 || st.bandCount > kBandRows || static_cast<std::size_t>(st.bandCount) > st.bands.size() ||
      static_cast<std::size_t>(st.bandCount) > signalRows) {
    return PredictStatus::badBandCount;
  }
  for (int b = 0; b < st.bandCount; ++b) {
    const BandEntry& e = st.bands[static_cast<std::size_t>(b)];
    if (!finite(e.frequency) || !finite(e.wavelength) || !finite(e.homeHeight) || !finite(e.dxHeight) ||
        !finite(e.homeGain) || !finite(e.dxGain)) {
      return PredictStatus::nonFiniteInput;
    }
    if (!(e.frequency > 0) || !(e.wavelength > 0)) return PredictStatus::bandWithoutFrequency;
  }
  if (rq.extraHops < 0) return PredictStatus::negativeExtraHops;
  if (st.seaLand == nullptr) return PredictStatus::noSeaLandGrid;
  return PredictStatus::ok;
}

const PathGeometry& Engine::pathGeometryFor(const PathRequest& rq, const EngineSettings& st) {
  GeometryInput gi;
  gi.home = rq.home;
  gi.dx = rq.dx;
  gi.longPath = rq.longPath;
  gi.minElevation = st.minElevation;
  gi.sunspotNumber = rq.SSN;
  gi.extraHops = rq.extraHops;
  CircuitWork& c = circuit_;
  if (!c.haveGeometry || !sameGeometryInput(gi, c.geometryKey)) {
    c.geometryKey = gi;
    c.geometry = makePathGeometry(gi);
    c.PATH_LOSS = pathLoss(c.geometry.L);
    const double psi = c.geometry.ELEV * kRadPerDeg;
    c.sinElev = std::sin(psi);
    c.cosElev = std::cos(psi);
    c.cosPhid = cosd(c.geometry.PHID);
    c.hopObliquity = obliquityFactor(c.geometry.d / c.geometry.n);
    c.darkHeight = absorptionFloorHeight(static_cast<double>(rq.SSN));
    c.haveGeometry = true;
    c.haveSites = false;
  }
  return c.geometry;
}

// The running values of a new prediction: the UTC hour, the path, the
// path's MUF, LUF and cut-off before the first hop lowers or raises them,
// and the band rows with their ground terms.
void Engine::startPrediction(const PathRequest& rq, const EngineSettings& st) {
  CircuitWork& c = circuit_;
  if (st.printer != nullptr) st.printer->setWidth(128);
  // UTC from the home station's local mean time, stored as a single
  // before it is brought into 0..24: a difference a hair below 0 becomes
  // 24 - 1e-7, which as a single is 24 itself and then folds to 0 (in
  // double it would stay just below 24 and print as hour 24).
  s_.GMT = static_cast<double>(positiveMod(
      static_cast<float>(static_cast<double>(rq.localTime) - static_cast<double>(rq.home.lon) / 15.0), 24.0f));
  s_.geometry = c.geometry;
  // No hop has lowered the MUF below 100 MHz yet, nor raised the LUF and
  // the cut-off above 0.
  s_.Fmuf = 100;
  s_.FEcof = 0;
  s_.Fluf = 0;
  eLayerHops_ = 0;
  s_.PATH_LOSS = c.PATH_LOSS;

  // The antenna ground factors depend only on the elevation and the rows;
  // the bounce losses found by earlier hours of the circuit come along.
  const auto rows = static_cast<std::size_t>(st.bandCount);
  bool sameRows = c.haveBands && c.bandCount == st.bandCount;
  for (std::size_t b = 0; sameRows && b < rows; ++b) sameRows = sameBandRow(c.bandStart[b], st.bands[b]);
  if (!sameRows || !sameBits(c.bandElevation, c.geometry.ELEV)) {
    // The same rows at another elevation (a new circuit with the same band
    // table) keep the terms of the wavelength alone.
    if (!sameRows) {
      for (std::size_t b = 0; b < rows; ++b) c.bandStart[b] = bandWorkOf(st.bands[b]);
    }
    antennaFactors(std::span<BandWork>(c.bandStart.data(), rows), c.geometry.ELEV, sameRows);
    c.bandElevation = c.geometry.ELEV;
    c.bandCount = st.bandCount;
    c.haveBands = true;
  }
  s_.bandCount = st.bandCount;
  std::copy_n(c.bandStart.begin(), rows, s_.bands.begin());

  if (!c.haveDate || c.dateMonth != rq.month || !sameBits(c.dateDay, rq.day)) {
    c.sunDate = sunDate(rq.month, static_cast<double>(rq.day));
    c.maxiSeason = maxiMufSeason(rq.month);
    c.dateMonth = rq.month;
    c.dateDay = rq.day;
    c.haveDate = true;
  }

  // The hop sites belong to the path and the date.
  if (c.haveSites && (c.siteMonth != rq.month || !sameBits(c.siteDay, rq.day))) c.haveSites = false;
  if (!c.haveSites && c.geometry.n <= CircuitWork::kMaxKeptHops) {
    // Only the flags say what a site holds, so the sites are reused as they
    // are rather than cleared (a cleared site is kilobytes of zeros).
    c.sites.resize(static_cast<std::size_t>(c.geometry.n));
    for (int k = 1; k <= c.geometry.n; ++k) {
      HopSite& site = c.sites[static_cast<std::size_t>(k - 1)];
      site.points = hopPoints(c.geometry, k);
      site.haveSun = site.haveMaxi = site.haveAbsorption = false;
    }
    c.siteMonth = rq.month;
    c.siteDay = rq.day;
    c.haveSites = true;
  }
}

// Hop k's points and the hour-independent values at its control point,
// made on first use; MaxiMUF's only when the hop asks for its MUF.
HopSite& Engine::hopSite(const PathRequest& rq, int k, bool wantsMuf) {
  CircuitWork& c = circuit_;
  const PathGeometry& g = c.geometry;
  const bool kept = c.haveSites;
  HopSite& site = kept ? c.sites[static_cast<std::size_t>(k - 1)] : scratchSite_;
  if (!kept) {
    site.points = hopPoints(g, k);
    site.haveSun = site.haveMaxi = site.haveAbsorption = false;
  }
  const HopPoints& p = site.points;
  if (!site.haveSun) {
    MiniMufInput mi;
    mi.C_LAT = p.C_LAT;
    mi.C_LON = p.C_LON;
    mi.month = rq.month;
    mi.day = static_cast<double>(rq.day);
    mi.SSN = static_cast<double>(rq.SSN);
    mi.hopAngle = g.d / g.n;
    mi.homeLatSign = g.homeLatSign;
    mi.dxLatSign = g.dxLatSign;
    site.sun = sunPoint(mi, c.sunDate, c.hopObliquity, c.darkHeight);
    site.haveSun = true;
  }
  if (usesMaxiMuf(rq.methodCode) && wantsMuf && !site.haveMaxi) {
    MaxiMufInput xi;
    xi.C_LAT = p.C_LAT * kDegPerRad;
    xi.C_LON = p.C_LON * kDegPerRad;
    xi.month = rq.month;
    xi.SSN = static_cast<double>(rq.SSN);
    xi.ELEV = g.ELEV;
    site.maxi = maxiMufPoint(xi, c.maxiSeason, c.cosElev * kEarthRadiusKm, &c.maxiFactors);
    site.haveMaxi = true;
  }
  // Method 1 measures the absorption by MaxiMUF's corrected geomagnetic
  // latitude of the point, the others by the dipole's.
  const bool byMaxi = rq.methodCode == 1;
  if (!site.haveAbsorption || site.absorptionByMaxi != byMaxi) {
    AbsorptionInput ai;
    ai.C_LAT = p.C_LAT;
    ai.C_LON = p.C_LON;
    ai.methodCode = rq.methodCode;
    ai.Z_MAG = byMaxi ? site.maxi.Z_MAG : 0;
    ai.SSN = static_cast<double>(rq.SSN);
    ai.PHID = g.PHID;
    site.absorption = absorptionPoint(ai, c.cosPhid);
    site.absorptionByMaxi = byMaxi;
    site.haveAbsorption = true;
  }
  return site;
}

// Hop k (1 at the DX end): its ground bounce, the MUF at its control point,
// E-layer screening and D-layer absorption, and every band's received
// power so far.  With method codes above 0 every hop bounds the path's
// MUF, LUF and cut-off; otherwise only the first and the last, and the
// others' MUF and E layer are found only for the dump, which shows them.
// The hops run from 1 to n (predictPath), so hop n's sums are the path's.
void Engine::evaluateHop(const PathRequest& rq, const EngineSettings& st, double powerDb, int k) {
  const PathGeometry& g = s_.geometry;
  const std::span<BandWork> bands(s_.bands.data(), static_cast<std::size_t>(s_.bandCount));
  const bool counts = hopCounts(rq.methodCode, k, g.n);
  const bool dump = printsDump(st);
  const bool wantsMuf = counts || dump;
  const HopSite& site = hopSite(rq, k, wantsMuf);
  s_.points = site.points;
  const HopPoints& p = s_.points;
  // Every hop after the first starts with a bounce off the sea or the land.
  if (k >= 2) {
    s_.lastSeaFlag = st.seaLand->seaMapQuery(static_cast<float>(p.R_LON), static_cast<float>(p.R_LAT));
    groundBounce(bands, circuit_.sinElev, circuit_.cosElev, s_.lastSeaFlag != 0);
  }
  // MiniMUF's sun model runs for every method (the E layer and the
  // absorption follow its sun); MaxiMUF, when chosen, gives the MUF, and
  // MiniMUF's own is then found only for the dump, which shows its Fv1.
  sunAtHour(site.sun, s_.GMT, s_.sun);
  const SunHeight height = sunHeight(s_.sun);
  const double SSN = static_cast<double>(rq.SSN);
  if (wantsMuf) {
    double obliquity = 0;
    if (!usesMaxiMuf(rq.methodCode) || dump) {
      s_.mini = miniMufAtHour(site.sun, height, s_.sun);
      s_.Fv = s_.mini.Fv;
      s_.MUF = s_.mini.MUF;
      obliquity = s_.mini.M;
    }
    if (defersMaxiMuf(rq, st)) {
      mufBounds_[static_cast<std::size_t>(k - 1)] = maxiMufBoundsAtHour(site.maxi, s_.GMT);
    } else {
      if (usesMaxiMuf(rq.methodCode)) {
        s_.lastMaxi = maxiMufAtHour(site.maxi, s_.GMT);
        s_.Fv = s_.lastMaxi.Fv;
        s_.MUF = s_.lastMaxi.MUF;
        obliquity = s_.lastMaxi.F;
      }
      // A MaxiMUF critical frequency of exactly 0 leaves the quotient to its
      // limit, the hop's obliquity factor.
      s_.Mf = s_.Fv != 0 ? s_.MUF / s_.Fv : obliquity;
      if (counts && s_.Fmuf > s_.MUF) s_.Fmuf = s_.MUF;
    }
    if (!defersELayer(st)) {
      s_.eLayer = eLayerStep(s_.sun, height, SSN, g.secE, counts, s_.Fluf, s_.FEcof);
    } else if (counts) {
      eLayerSuns_[eLayerHops_++] = eLayerSun(s_.sun, height);
    }
  }
  absorptionAtHour(site.absorption, SSN, height, bands);
  // The received power so far: the last hop's is the result, the others'
  // only the dump shows.
  if (k == g.n || dump) signalStep(bands, powerDb, s_.PATH_LOSS);

  if (dump) printHopDump(*st.printer, s_, k);
}

// Without the dump only the least MUF of the path is needed: MaxiMUF's
// hops then find bounds of theirs, and only those that may be the least
// find it to the bit (settleMaxiMuf, with the kept sites).  A path of one
// hop has nothing to compare.
bool Engine::defersMaxiMuf(const PathRequest& rq, const EngineSettings& st) const {
  return usesMaxiMuf(rq.methodCode) && !printsDump(st) && circuit_.haveSites && s_.geometry.n > 1;
}

// Without the dump only the path's LUF and cut-off are needed, the highest
// of the hops': the hops keep their sun heights, and raisePathELayer finds
// the E layer of those that may give them.
bool Engine::defersELayer(const EngineSettings& st) const {
  return !printsDump(st) && s_.geometry.n > 1 && s_.geometry.n <= CircuitWork::kMaxKeptHops;
}

// The path's MUF from the bounds the hops found (MaxiMUF without the dump):
// the least MUF lies at or below the least upper bound, so a hop whose
// lower bound is above it cannot be the least, and only the others' MUF is
// found, to the bit, and taken as the hops would have taken it.
void Engine::settleMaxiMuf(const PathRequest& rq) {
  const int n = s_.geometry.n;
  const auto counts = [&rq, n](int k) { return hopCounts(rq.methodCode, k, n); };
  double least = s_.Fmuf;  // no hop has lowered it yet
  for (int k = 1; k <= n; ++k) {
    const MufBounds& b = mufBounds_[static_cast<std::size_t>(k - 1)];
    if (counts(k) && b.high < least) least = b.high;
  }
  for (int k = 1; k <= n; ++k) {
    if (!counts(k) || mufBounds_[static_cast<std::size_t>(k - 1)].low > least) continue;
    s_.lastMaxi = maxiMufAtHour(circuit_.sites[static_cast<std::size_t>(k - 1)].maxi, s_.GMT);
    if (s_.Fmuf > s_.lastMaxi.MUF) s_.Fmuf = s_.lastMaxi.MUF;
  }
}

// The path's results and each band's losses and received power, as
// singles; the bounce losses found on the way are kept for the next hour.
PathPrediction Engine::collectBands(std::span<BandSignal> signals) {
  CircuitWork& c = circuit_;
  const auto rows = static_cast<std::size_t>(s_.bandCount);
  // Made here and then copied: written straight through the span, which
  // might alias the storage for all the compiler knows, the loop carries
  // overlap checks costing more than the copy.
  std::array<BandSignal, kBandRows> out{};
  for (std::size_t b = 0; b < rows; ++b) {
    const BandWork& w = s_.bands[b];
    out[b] = BandSignal{static_cast<float>(w.TX_LOSS), static_cast<float>(w.RX_LOSS),
                        static_cast<float>(w.REF_LOSS), static_cast<float>(w.ABSORB), static_cast<float>(w.PR)};
    BandWork& start = c.bandStart[b];
    start.seaLoss = w.seaLoss;
    start.landLoss = w.landLoss;
    start.haveSeaLoss = w.haveSeaLoss;
    start.haveLandLoss = w.haveLandLoss;
  }
  std::copy_n(out.begin(), rows, signals.begin());
  PathPrediction path;
  path.hops = s_.geometry.n;
  path.Fmuf = static_cast<float>(s_.Fmuf);
  path.Fluf = static_cast<float>(s_.Fluf);
  path.FEcof = static_cast<float>(s_.FEcof);
  path.GMT = static_cast<float>(s_.GMT);
  path.ELEV = static_cast<float>(s_.geometry.ELEV);
  return path;
}

PredictResult Engine::predictPath(const PathRequest& rq, const EngineSettings& st, std::span<BandSignal> signals) {
  PredictResult result;
  result.status = validateRequest(rq, st, signals.size());
  if (result.status != PredictStatus::ok) return result;
  const PathGeometry& g = pathGeometryFor(rq, st);
  if (g.minimumHops + static_cast<long>(rq.extraHops) > kMaxHops) {
    result.status = PredictStatus::tooManyHops;
    return result;
  }
  startPrediction(rq, st);
  const double powerDb = toDb(static_cast<double>(st.transmitterPower));
  // The hops, from the DX end towards home.
  for (int k = 1; k <= g.n; ++k) evaluateHop(rq, st, powerDb, k);
  if (defersMaxiMuf(rq, st)) settleMaxiMuf(rq);
  if (defersELayer(st)) {
    raisePathELayer(std::span<const ELayerSun>(eLayerSuns_.data(), eLayerHops_), static_cast<double>(rq.SSN), g.secE,
                    s_.Fluf, s_.FEcof);
  }
  result.prediction = collectBands(signals);
  return result;
}

}  // namespace quorix
