#include "engine/engine.hpp"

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
  }
  return "unknown status";
}

namespace {
bool finite(float x) { return std::isfinite(x); }
}  // namespace

PredictStatus Engine::check(const PathRequest& rq, const EngineSettings& st, std::size_t signalRows,
                            PathGeometry& geometry) const {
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

  GeometryInput gi;
  gi.home = rq.home;
  gi.dx = rq.dx;
  gi.longPath = rq.longPath;
  gi.minElevation = st.minElevation;
  gi.sunspotNumber = rq.SSN;
  gi.extraHops = rq.extraHops;
  geometry = makePathGeometry(gi);
  if (geometry.minimumHops + static_cast<long>(rq.extraHops) > kMaxHops) return PredictStatus::tooManyHops;
  return PredictStatus::ok;
}

PredictResult Engine::predictPath(const PathRequest& rq, const EngineSettings& st, std::span<BandSignal> signals) {
  PredictResult result;
  PathGeometry geometry;
  result.status = check(rq, st, signals.size(), geometry);
  if (result.status != PredictStatus::ok) return result;

  // 1. Printer width, on every call.
  if (st.printer != nullptr) st.printer->setWidth(128);
  // 3. UTC from the home station's local mean time, stored as a single
  // before it is brought into 0..24: a difference a hair below 0 becomes
  // 24 - 1e-7, which as a single is 24 itself and then folds to 0 (in
  // double it would stay just below 24 and print as hour 24).
  s_.GMT = static_cast<double>(positiveMod(
      static_cast<float>(static_cast<double>(rq.localTime) - static_cast<double>(rq.home.lon) / 15.0), 24.0f));
  // 2, 4-6, 8. Geometry.
  s_.geometry = geometry;
  const PathGeometry& g = s_.geometry;
  const int n = g.n;
  // 7.
  s_.Fmuf = 100;
  s_.FEcof = 0;
  s_.Fluf = 0;
  s_.PATH_LOSS = pathLoss(g.L);

  // 9. Antenna factors and reset of the running sums.
  s_.bandCount = st.bandCount;
  const std::span<BandWork> bands(s_.bands.data(), static_cast<std::size_t>(st.bandCount));
  for (std::size_t b = 0; b < bands.size(); ++b) {
    const BandEntry& e = st.bands[b];
    BandWork& w = bands[b];
    w = BandWork{};
    w.F = static_cast<double>(e.frequency);
    w.wavelength = static_cast<double>(e.wavelength);
    w.homeHeight = static_cast<double>(e.homeHeight);
    w.dxHeight = static_cast<double>(e.dxHeight);
    w.homeGain = static_cast<double>(e.homeGain);
    w.dxGain = static_cast<double>(e.dxGain);
    w.homeVertical = e.homeVertical;
    w.dxVertical = e.dxVertical;
  }
  antennaFactors(bands, g.ELEV);

  const double SSN = static_cast<double>(rq.SSN);
  const double powerDb = toDb(static_cast<double>(st.transmitterPower));
  const bool maxiMuf = rq.methodCode == 1 || rq.methodCode == -1;

  // 10. The hops, from the DX end towards home.
  for (int k = 1; k <= n; ++k) {
    const bool hopCounts = rq.methodCode > 0 || k == 1 || k == n;
    s_.points = hopPoints(g, k);
    const HopPoints& p = s_.points;
    if (k >= 2) {
      s_.lastSeaFlag = st.seaLand->seaMapQuery(static_cast<float>(p.R_LON), static_cast<float>(p.R_LAT));
      groundBounce(bands, g.ELEV, s_.lastSeaFlag != 0);
    }
    MiniMufInput mi;
    mi.C_LAT = p.C_LAT;
    mi.C_LON = p.C_LON;
    mi.month = rq.month;
    mi.day = static_cast<double>(rq.day);
    mi.GMT = s_.GMT;
    mi.SSN = SSN;
    mi.hopAngle = g.d / n;
    mi.homeLatSign = g.homeLatSign;
    mi.dxLatSign = g.dxLatSign;
    s_.mini = miniMufAtPoint(mi, s_.sun);
    s_.Fv = s_.mini.Fv;
    s_.MUF = s_.mini.MUF;
    double obliquity = s_.mini.M;
    if (maxiMuf) {
      MaxiMufInput xi;
      xi.C_LAT = p.C_LAT * kDegPerRad;
      xi.C_LON = p.C_LON * kDegPerRad;
      xi.month = rq.month;
      xi.GMT = s_.GMT;
      xi.SSN = SSN;
      xi.ELEV = g.ELEV;
      s_.lastMaxi = maxiMufAtPoint(xi);
      s_.Fv = s_.lastMaxi.Fv;
      s_.MUF = s_.lastMaxi.MUF;
      obliquity = s_.lastMaxi.F;
    }
    // A MaxiMUF critical frequency of exactly 0 leaves the quotient to its
    // limit, the hop's obliquity factor.
    s_.Mf = s_.Fv != 0 ? s_.MUF / s_.Fv : obliquity;
    if (hopCounts && s_.Fmuf > s_.MUF) s_.Fmuf = s_.MUF;

    s_.eLayer = eLayerStep(s_.sun, SSN, g.secE, hopCounts, s_.Fluf, s_.FEcof);
    AbsorptionInput ai;
    ai.C_LAT = p.C_LAT;
    ai.C_LON = p.C_LON;
    ai.methodCode = rq.methodCode;
    ai.Z_MAG = s_.lastMaxi.Z_MAG;
    ai.SSN = SSN;
    ai.PHID = g.PHID;
    absorptionStep(ai, s_.sun, bands);
    signalStep(bands, powerDb, s_.PATH_LOSS);

    if (st.diagnostic && st.printer != nullptr) printHopDump(*st.printer, s_, k);
  }

  for (std::size_t b = 0; b < bands.size(); ++b) {
    const BandWork& w = bands[b];
    signals[b] = BandSignal{static_cast<float>(w.TX_LOSS), static_cast<float>(w.RX_LOSS),
                            static_cast<float>(w.REF_LOSS), static_cast<float>(w.ABSORB), static_cast<float>(w.PR)};
  }
  PathPrediction& out = result.prediction;
  out.hops = n;
  out.Fmuf = static_cast<float>(s_.Fmuf);
  out.Fluf = static_cast<float>(s_.Fluf);
  out.FEcof = static_cast<float>(s_.FEcof);
  out.GMT = static_cast<float>(s_.GMT);
  out.ELEV = static_cast<float>(g.ELEV);
  return result;
}

}  // namespace quorix
