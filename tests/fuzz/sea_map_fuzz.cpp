// SEA-MAP.DAT: any file is taken as a grid or refused, and a grid that is
// taken answers every bounce of a long many-hop prediction.
#include <array>
#include <cmath>
#include <span>

#include "engine/engine.hpp"
#include "engine/sea_map.hpp"
#include "fuzz_input.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<SeaMap> grid = seaMapFromFile(std::span<const std::uint8_t>(data, size));
  if (!grid) return 0;
  static Engine engine;
  PathRequest rq;
  rq.methodCode = 2;
  rq.home = {40.0f, -75.0f};
  rq.dx = {-33.9f, 151.2f};
  rq.longPath = true;
  rq.month = 3;
  rq.day = 21;
  rq.localTime = 7.0f;
  rq.SSN = 100.0f;
  std::array<BandEntry, 2> bands{};
  for (std::size_t i = 0; i < bands.size(); ++i) {
    BandEntry& b = bands[i];
    b.frequency = i == 0 ? 14.0f : 21.0f;
    b.wavelength = 300.0f / b.frequency;
    b.homeHeight = b.dxHeight = 10.0f;
    b.homePol = b.dxPol = "Hor";
  }
  EngineSettings st;
  st.bands = bands;
  st.bandCount = 2;
  st.transmitterPower = 100.0f;
  st.minElevation = 3.0f;
  st.seaLand = &*grid;
  std::array<BandSignal, kBandRows> signals{};
  const PredictResult r = engine.predictPath(rq, st, signals);
  if (r.status == PredictStatus::ok && !std::isfinite(r.prediction.ELEV)) fuzz::fail("a non-finite elevation");
  return 0;
}
