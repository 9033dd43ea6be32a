#include "area/area_prediction.hpp"

#include <algorithm>

#include "area/row_pool.hpp"

#include "reports/path_header.hpp"
#include "reports/signal_table.hpp"

namespace quorix {

float localTimeForUtc(float utcHours, float homeLonEast) {
  return static_cast<float>(static_cast<double>(utcHours) + static_cast<double>(homeLonEast) / 15.0);
}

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

// One point at one hour on the engine given: a fresh one, or the point's
// own engine that predicted the same point at other hours (which keeps the
// hour-independent work of the circuit and gives the same numbers).
AreaPoint predictOn(Engine& engine, const AreaJob& job, const EngineSettings& st, float lat, float lon,
                    float utcHours) {
  AreaPoint pt;
  pt.lat = lat;
  pt.lon = lon;
  PathRequest rq;
  rq.methodCode = job.methodCode;
  rq.home = job.home;
  rq.dx = Location{lat, lon};
  rq.longPath = job.longPath;
  rq.month = job.month;
  rq.day = job.day;
  rq.localTime = localTimeForUtc(utcHours, job.home.lon);
  rq.SSN = job.sunspotNumber;
  std::array<BandSignal, kBandRows> signals{};
  const PredictResult r = engine.predictPath(rq, st, signals);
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
    pt.open[i] = bandFeasible(job.bands[i].frequency, signals[i], pt.Fmuf, pt.Fluf) ? 1 : 0;
  }
  return pt;
}

// A point on a worker's engine with its working storage reset, so the
// point's numbers are a new engine's.
AreaPoint predictWith(Engine& engine, const AreaJob& job, const EngineSettings& st, float lat, float lon) {
  engine.resetStorage();
  return predictOn(engine, job, st, lat, lon, job.utcHours);
}

// One engine per worker, kept from point to point: what it keeps beyond
// the reset working storage (the band table's wavelength terms, the date's
// sun season, room for the hop sites) depends only on its keys.
std::vector<Engine> workerEngines(int rows, int threads) {
  return std::vector<Engine>(static_cast<std::size_t>(rowWorkerCount(rows, threads)));
}

}  // namespace

AreaPoint predictAreaPoint(const AreaJob& job, float lat, float lon) {
  Engine engine;
  return predictOn(engine, job, engineSettingsOf(job), lat, lon, job.utcHours);
}

AreaResult predictArea(const AreaJob& job, int threads) {
  AreaResult result;
  result.rows = job.grid.rows();
  result.cols = job.grid.cols();
  result.points.resize(static_cast<std::size_t>(job.grid.points()));
  const EngineSettings st = engineSettingsOf(job);
  std::vector<Engine> engines = workerEngines(result.rows, threads);
  forEachRowOnWorker(result.rows, threads, [&](int row, int worker) {
    Engine& engine = engines[static_cast<std::size_t>(worker)];
    const float lat = job.grid.lats[static_cast<std::size_t>(row)];
    AreaPoint* out = result.points.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(result.cols);
    for (int col = 0; col < result.cols; ++col)
      out[col] = predictWith(engine, job, st, lat, wrappedLongitude(job.grid.lons[static_cast<std::size_t>(col)]));
  });
  return result;
}

std::vector<AreaResult> predictAreaHours(const AreaJob& job, std::span<const float> utcHours, int threads) {
  std::vector<AreaResult> results(utcHours.size());
  for (AreaResult& r : results) {
    r.rows = job.grid.rows();
    r.cols = job.grid.cols();
    r.points.resize(static_cast<std::size_t>(job.grid.points()));
  }
  const EngineSettings st = engineSettingsOf(job);
  std::vector<Engine> engines = workerEngines(job.grid.rows(), threads);
  forEachRowOnWorker(job.grid.rows(), threads, [&](int row, int worker) {
    Engine& engine = engines[static_cast<std::size_t>(worker)];
    const float lat = job.grid.lats[static_cast<std::size_t>(row)];
    for (int col = 0; col < job.grid.cols(); ++col) {
      const float lon = wrappedLongitude(job.grid.lons[static_cast<std::size_t>(col)]);
      const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(job.grid.cols()) +
                             static_cast<std::size_t>(col);
      engine.resetStorage();  // a new engine's storage for the point, then kept through its hours
      for (std::size_t h = 0; h < utcHours.size(); ++h)
        results[h].points[at] = predictOn(engine, job, st, lat, lon, utcHours[h]);
    }
  });
  return results;
}

}  // namespace quorix
