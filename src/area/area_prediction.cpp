#include "area/area_prediction.hpp"

#include <algorithm>
#include <cstring>

#include "area/row_pool.hpp"
#include "prediction/band_choice.hpp"
#include "prediction/range_azimuth.hpp"
#include "prediction/time_rules.hpp"

namespace quorix {

namespace {

EngineSettings engineSettingsOf(const AreaJob& job) {
  EngineSettings st;
  st.bands = job.bands;
  st.bandCount = static_cast<int>(std::min<std::size_t>(job.bands.size(), kBandRows));
  st.transmitterPower = job.transmitterPower;
  st.minElevation = job.minElevation;
  st.seaLand = job.seaLand;
  return st;
}

// A worker's engines: the path's own, and one for the path with a hop
// more (each keeps the hour-independent work of its own hop count).
struct PointEngines {
  Engine path, extraHop;
  void resetStorage() {
    path.resetStorage();
    extraHop.resetStorage();
  }
};

PathRequest pointRequest(const AreaJob& job, float lat, float lon, float utcHours) {
  PathRequest rq;
  rq.methodCode = job.methodCode;
  rq.home = job.home;
  rq.dx = Location{lat, lon};
  rq.longPath = job.longPath;
  rq.month = job.month;
  rq.day = job.day;
  rq.localTime = localTimeAtUtcHour(job.home.lon, utcHours);
  rq.SSN = job.sunspotNumber;
  return rq;
}

// The better of two signals: an open band before a closed one, then the
// stronger; a tie keeps the first (the path's own hops).
bool betterSignal(BandState candidate, float candidatePrcv, BandState current, float currentPrcv) {
  if (isOpen(candidate) != isOpen(current)) return isOpen(candidate);
  return candidatePrcv > currentPrcv;
}

// One point at one hour on the engines given: fresh ones, or the point's
// own that predicted the same point at other hours (which keep the
// hour-independent work of the circuit and give the same numbers).
AreaPoint predictOn(PointEngines& engines, const AreaJob& job, const EngineSettings& st, float lat, float lon,
                    float utcHours) {
  AreaPoint pt;
  pt.lat = lat;
  pt.lon = lon;
  PathRequest rq = pointRequest(job, lat, lon, utcHours);
  std::array<BandSignal, kBandRows> signals{};
  const PredictResult r = engines.path.predictPath(rq, st, signals);
  pt.status = r.status;
  if (r.status != PredictStatus::ok) return pt;
  pt.predicted = true;
  const RangeAzimuth ra = pathRangeAzimuth(job.home, rq.dx, job.longPath);
  pt.rangeKm = ra.rangeKm;
  pt.azimuth = ra.azimuth;
  pt.hops = r.prediction.hops;
  pt.Fmuf = r.prediction.Fmuf;
  pt.Fluf = r.prediction.Fluf;
  pt.FEcof = r.prediction.FEcof;
  for (int b = 0; b < st.bandCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    pt.Prcv[i] = signals[i].Prcv;
    pt.state[i] = bandState(job.bands[i].frequency, signals[i], pt.Fmuf, pt.Fluf);
  }
  if (job.hopRule == HopRule::asPath) return pt;

  rq.extraHops = 1;
  std::array<BandSignal, kBandRows> more{};
  const PredictResult m = engines.extraHop.predictPath(rq, st, more);
  if (m.status != PredictStatus::ok) return pt;  // no path of a hop more: the path's own stands
  for (int b = 0; b < st.bandCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    const BandState s = bandState(job.bands[i].frequency, more[i], m.prediction.Fmuf, m.prediction.Fluf);
    if (!betterSignal(s, more[i].Prcv, pt.state[i], pt.Prcv[i])) continue;
    pt.Prcv[i] = more[i].Prcv;
    pt.state[i] = s;
    pt.extraHop[i] = 1;
  }
  return pt;
}

// A point on a worker's engines with their working storage reset, so the
// point's numbers are new engines'.
AreaPoint predictWith(PointEngines& engines, const AreaJob& job, const EngineSettings& st, float lat, float lon) {
  engines.resetStorage();
  return predictOn(engines, job, st, lat, lon, job.utcHours);
}

// Engines per worker, kept from point to point: what they keep beyond the
// reset working storage (the band table's wavelength terms, the date's sun
// season, room for the hop sites) depends only on their keys.
std::vector<PointEngines> workerEngines(int rows, int threads) {
  return std::vector<PointEngines>(static_cast<std::size_t>(rowWorkerCount(rows, threads)));
}

}  // namespace

AreaPoint predictAreaPoint(const AreaJob& job, float lat, float lon) {
  PointEngines engines;
  return predictOn(engines, job, engineSettingsOf(job), lat, lon, job.utcHours);
}

AreaResult predictArea(const AreaJob& job, int threads) {
  AreaResult result;
  result.rows = job.grid.rows();
  result.cols = job.grid.cols();
  result.points.resize(static_cast<std::size_t>(job.grid.points()));
  const EngineSettings st = engineSettingsOf(job);
  std::vector<PointEngines> engines = workerEngines(result.rows, threads);
  forEachRowOnWorker(result.rows, threads, [&](int row, int worker) {
    PointEngines& engine = engines[static_cast<std::size_t>(worker)];
    const float lat = job.grid.lats[static_cast<std::size_t>(row)];
    AreaPoint* out = result.points.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(result.cols);
    for (int col = 0; col < result.cols; ++col)
      out[col] = predictWith(engine, job, st, lat, wrappedLongitude(job.grid.lons[static_cast<std::size_t>(col)]));
  });
  return result;
}

std::vector<AreaResult> predictAreaHours(const AreaJob& job, std::span<const float> utcHours, int threads,
                                         const AreaRowDone& rowDone) {
  std::vector<AreaResult> results(utcHours.size());
  const auto points = static_cast<std::size_t>(job.grid.points());
  const std::size_t rowBytes = static_cast<std::size_t>(job.grid.cols()) * sizeof(AreaPoint);
  for (AreaResult& r : results) {
    r.rows = job.grid.rows();
    r.cols = job.grid.cols();
    r.points.reserve(points);
  }
  // The points' memory is first touched by the workers, each its rows:
  // one thread faulting in the pages of every point would be a serial
  // stretch as long as a good part of the predictions on many cores.
  forEachRow(job.grid.rows(), threads, [&](int row) {
    for (AreaResult& r : results)
      std::memset(reinterpret_cast<unsigned char*>(r.points.data()) + static_cast<std::size_t>(row) * rowBytes, 0,
                  rowBytes);
  });
  for (AreaResult& r : results) r.points.resize(points);
  const EngineSettings st = engineSettingsOf(job);
  std::vector<PointEngines> engines = workerEngines(job.grid.rows(), threads);
  forEachRowOnWorker(job.grid.rows(), threads, [&](int row, int worker) {
    PointEngines& engine = engines[static_cast<std::size_t>(worker)];
    const float lat = job.grid.lats[static_cast<std::size_t>(row)];
    for (int col = 0; col < job.grid.cols(); ++col) {
      const float lon = wrappedLongitude(job.grid.lons[static_cast<std::size_t>(col)]);
      const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(job.grid.cols()) +
                             static_cast<std::size_t>(col);
      engine.resetStorage();  // a new engine's storage for the point, then kept through its hours
      for (std::size_t h = 0; h < utcHours.size(); ++h)
        results[h].points[at] = predictOn(engine, job, st, lat, lon, utcHours[h]);
    }
    if (rowDone) rowDone(row, results);
  });
  return results;
}

void takeStation(AreaJob& job, const ProgramSettings& settings) {
  job.home = settings.home;
  job.methodCode = settings.methodCode;
  job.sunspotNumber = settings.sunspotNumber;
  job.transmitterPower = settings.transmitterPower;
  job.minElevation = settings.minElevation;
}

}  // namespace quorix
