// SEA-MAP.DAT: any file is taken as a grid or refused; and the input's
// bytes, made into a grid, answer every bounce of a prediction along a path
// the input also chooses.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sea_map.hpp"
#include "fuzz_input.hpp"

using namespace quorix;

namespace {

// A finite value of the input brought into [-limit, limit].
float within(float v, float limit) { return std::isfinite(v) ? std::fmod(v, limit) : 0.0f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)seaMapFromFile(std::span<const std::uint8_t>(data, size));

  fuzz::InputBytes in(data, size);
  PathRequest rq;
  rq.methodCode = (in.byte() & 1) != 0 ? 2 : -2;
  rq.home = {within(in.value<float>(), 90.0f), within(in.value<float>(), 180.0f)};
  rq.dx = {within(in.value<float>(), 90.0f), within(in.value<float>(), 180.0f)};
  rq.longPath = (in.byte() & 1) != 0;
  rq.month = 1 + in.byte() % 12;
  rq.day = static_cast<float>(1 + in.byte() % 28);
  rq.localTime = static_cast<float>(in.byte() % 24);
  rq.SSN = static_cast<float>(in.byte());
  // The rest of the input is the grid's words, repeated to fill it.
  std::vector<std::uint8_t> file = {0xFD, 0, 0, 0, 0, kSeaMapBytes & 0xFF, kSeaMapBytes >> 8};
  const std::string words = in.rest();
  for (std::size_t i = 0; i < kSeaMapBytes; ++i)
    file.push_back(words.empty() ? 0 : static_cast<std::uint8_t>(words[i % words.size()]));
  const std::optional<SeaMap> grid = seaMapFromFile(file);
  if (!grid) fuzz::fail("a whole grid file was refused");
  SeaMap map = *grid;

  static Engine engine;
  std::array<BandEntry, 2> bands{};
  for (std::size_t i = 0; i < bands.size(); ++i) {
    BandEntry& b = bands[i];
    b.frequency = i == 0 ? 7.0f : 21.0f;
    b.wavelength = 300.0f / b.frequency;
    b.homeHeight = b.dxHeight = 10.0f;
    b.homePol = b.dxPol = i == 0 ? "Hor" : "Vert";
    b.homeVertical = b.dxVertical = i != 0;
  }
  EngineSettings st;
  st.bands = bands;
  st.bandCount = 2;
  st.transmitterPower = 100.0f;
  st.minElevation = 3.0f;
  st.seaLand = &map;
  std::array<BandSignal, kBandRows> signals{};
  const PredictResult r = engine.predictPath(rq, st, signals);
  if (r.status == PredictStatus::ok && !std::isfinite(r.prediction.ELEV)) fuzz::fail("a non-finite elevation");
  return 0;
}
