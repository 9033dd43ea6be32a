#pragma once
// A spot judged from the home station: where the DX is, the path to it at
// the spot's time, and what the spot's band and mode can do there: the
// received signal, its S-meter reading, the SNR against the home site's
// noise in the mode's bandwidth, and whether the contact is open for that
// mode.  The prediction is the engine's for the short path at the spot's
// UTC, on the spot's frequency with the antennas of the nearest band-table
// row.  No I/O.
#include <chrono>
#include <optional>
#include <string>

#include "cluster/cluster_lines.hpp"
#include "cluster/spot_time.hpp"
#include "core/records.hpp"
#include "prediction/radio_noise.hpp"
#include "prediction/signal_modes.hpp"

namespace quorix {

class Engine;
class SeaLandQuery;

// The DX's place as the atlas gives it for the spotted call.
struct SpotPlace {
  std::string prefix;
  std::string name;
  Location position;          // longitude east-positive
  bool entityCentre = false;  // only the centre of the call's entity is known
};

// What every spot of a session is judged against.
struct SpotJudgeSettings {
  const ProgramSettings& settings;  // home, method, SSN, power, minimum elevation, band table
  NoiseSetting noise;
  SeaLandQuery& seaLand;
};

struct SpotPath {
  float rangeKm = 0.0f;
  float azimuth = 0.0f;
  int hops = 0;
  float Fmuf = 0.0f;
  float Fluf = 0.0f;
  float Prcv = 0.0f;  // dB above 0.5 microvolt across 50 ohm
  double snrDb = 0.0;  // in the mode's bandwidth
  std::string sMeter;
  double sUnits = 0.0;
  bool open = false;  // for the spot's mode
};

struct JudgedSpot {
  ClusterSpot spot;
  UtcSeconds when;
  std::string band;  // "20m"; empty outside the amateur bands
  std::optional<ModeRequirement> mode;
  std::optional<SpotPlace> place;
  std::optional<SpotPath> path;  // empty when it could not be predicted
  std::string problem;           // why not, for the operator
};

JudgedSpot judgeSpot(Engine& engine, const SpotJudgeSettings& judge, const ClusterSpot& spot,
                     const std::optional<SpotPlace>& place, UtcSeconds received);

}  // namespace quorix
