// WORLD.ALL: any file is collected into lines, drawn, captured into the
// halves and composed with the terminator and the seas, for a home
// longitude taken from the input.
#include <cmath>
#include <span>

#include "fuzz_input.hpp"
#include "map/world_file.hpp"
#include "map/world_map.hpp"
#include "map_fuzz_screen.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 60000) return 0;  // ten thousand records are plenty, and keep the runs quick
  fuzz::MapScreen& s = fuzz::mapScreen();
  fuzz::InputBytes in(data, size);
  const float lon = in.value<float>();
  s.home = {0.0f, std::isfinite(lon) ? std::fmod(lon, 180.0f) : 0.0f};
  const std::vector<WorldRecord> records = decodeWorldRecords(in.rest());
  (void)holdsUsableRecord(records);
  const MapView view = s.view();
  prepareMapScreen(view, true);
  const std::span<const float> xs(s.run.points.x);
  const std::span<const float> ys(s.run.points.y);
  WorldLineCollector lines(s.run.points, s.home.lon, s.run.mode.layerColours, [&](int& colour, int n, int) {
    if (colour >= 0) drawPolyline(view, colour, xs, ys, n, kMapXRange, kMapYRange);
  });
  int r = 0;
  for (const WorldRecord& rec : records) lines.add(rec, ++r);
  lines.finish(r);
  s.run.mapHalvesMade();
  s.platform->getImage(-180.0f, -90.0f, 0.0f, 89.0f, s.run.westHalf);
  s.platform->getImage(0.0f, -90.0f, 179.0f, 89.0f, s.run.eastHalf);
  prepareMapScreen(view, false);
  composeMap(view, s.run, fuzz::MapScreen::kSunspotNumber);
  return 0;
}
