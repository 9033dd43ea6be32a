#include "cluster/spot_judge.hpp"

#include <array>

#include "area/area_bands.hpp"
#include "cluster/band_plan.hpp"
#include "engine/engine.hpp"
#include "prediction/band_quality.hpp"
#include "prediction/range_azimuth.hpp"
#include "prediction/s_meter.hpp"
#include "prediction/time_rules.hpp"

namespace quorix {

JudgedSpot judgeSpot(Engine& engine, const SpotJudgeSettings& judge, const ClusterSpot& spot,
                     const std::optional<SpotPlace>& place, UtcSeconds received) {
  JudgedSpot judged;
  judged.spot = spot;
  judged.when = spotInstant(spot.minuteOfDay, received);
  judged.place = place;
  if (const auto band = amateurBandOf(spot.freqKhz)) judged.band = std::string(band->name);
  if (const auto modeName = spotMode(spot.comment, spot.freqKhz)) judged.mode = findMode(*modeName);
  if (!place) {
    judged.problem = "no place known for " + spot.dxCall;
    return judged;
  }
  const float frequency = static_cast<float>(spot.freqKhz / 1000.0);
  const std::optional<BandEntry> band = areaBand(judge.settings, frequency);
  if (!band) {
    judged.problem = "the frequency is outside the 1 to 30 MHz the predictions cover";
    return judged;
  }
  const ProgramSettings& s = judge.settings;
  const UtcParts utc = utcParts(judged.when);
  PathRequest request;
  request.methodCode = s.methodCode;
  request.home = s.home;
  request.dx = place->position;
  request.month = utc.month;
  request.day = static_cast<float>(utc.day);
  request.localTime = localTimeAtUtcHour(s.home.lon, utc.hours);
  request.SSN = s.sunspotNumber;

  // The settings' power and elevation, on the spot's one band.
  const std::array<BandEntry, 1> rows{*band};
  EngineSettings engineSettings = engineSettingsFrom(s, false, nullptr, &judge.seaLand);
  engineSettings.bands = rows;
  engineSettings.bandCount = 1;
  std::array<BandSignal, 1> signal{};
  const PredictResult result = engine.predictPath(request, engineSettings, signal);
  if (result.status != PredictStatus::ok) {
    judged.problem = std::string(statusMessage(result.status));
    return judged;
  }
  SpotPath path;
  const RangeAzimuth ra = pathRangeAzimuth(s.home, place->position, false);
  path.rangeKm = ra.rangeKm;
  path.azimuth = ra.azimuth;
  path.hops = result.prediction.hops;
  path.Fmuf = result.prediction.Fmuf;
  path.Fluf = result.prediction.Fluf;
  path.Prcv = signal[0].Prcv;
  const SMeterReading meter = sMeterReading(path.Prcv);
  path.sMeter = meter.text;
  path.sUnits = meter.sUnits;
  // A spot of no known mode is judged as SSB, the widest of the usual modes.
  const ModeRequirement mode = judged.mode ? *judged.mode : *findMode("ssb");
  path.snrDb = snrInBandwidth(path.Prcv, frequency, SignalRule{judge.noise, mode});
  path.open = openForMode(path.snrDb, mode, frequency, path.Fmuf, path.Fluf);
  judged.path = path;
  return judged;
}

}  // namespace quorix
