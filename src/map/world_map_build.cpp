// Building the map from the vector file and caching its halves.
#include <cmath>
#include <optional>
#include <string>

#include "map/map_window.hpp"
#include "map/sea_map_image.hpp"
#include "map/world_file.hpp"
#include "map/world_map.hpp"
#include "platform/platform.hpp"
#include "settings/missing_file_prompt.hpp"

namespace quorix {

namespace {

// The sea map is sampled from a VGA map centred on 180 degrees.
bool isSeaMapConfiguration(const MapView& view) {
  const Location& home = view.home;
  return std::fabs(home.lat) <= 0.001f && std::fabs(home.lon + 180.0f) < 0.001f && view.screenMode == 12;
}

void captureAndSaveHalves(Platform& p, RunState& run) {
  p.getImage(-180.0f, -90.0f, 0.0f, 89.0f, run.westHalf);
  p.saveBlock(kWestHalfFileName, run.westHalf.data(), kMapHalfFileBytes);
  p.getImage(0.0f, -90.0f, 179.0f, 89.0f, run.eastHalf);
  p.saveBlock(kEastHalfFileName, run.eastHalf.data(), kMapHalfFileBytes);
}

}  // namespace

void buildWorldMap(const MapView& view, RunState& run) {
  Platform& p = view.platform;
  ensureFilePresent(p, kWorldFileName);
  std::optional<std::string> file = p.readFile(kWorldFileName);
  // Present but unreadable after all: ask again rather than cache an empty map.
  while (!file) {
    showMissingFilePrompt(p, kWorldFileName);
    ensureFilePresent(p, kWorldFileName);
    file = p.readFile(kWorldFileName);
  }
  const std::vector<WorldRecord> records = decodeWorldRecords(*file);

  const std::span<const float> xs(run.points.x);
  const std::span<const float> ys(run.points.y);
  WorldLineCollector lines(run.points, view.home.lon, view.mode.layerColours,
                           [&](int& colour, int n, int record) {
                             if (colour >= 0) drawPolyline(view, colour, xs, ys, n, kMapXRange, kMapYRange);
                             p.setTextColour(14, 0);
                             p.locate(1, 1);
                             p.print("RECORD ");
                             p.printNumber(static_cast<float>(record));
                           });
  int r = 0;
  for (const WorldRecord& rec : records) lines.add(rec, ++r);
  lines.finish(r);

  captureAndSaveHalves(p, run);
  if (isSeaMapConfiguration(view)) {
    paintSeas(view);
    buildSeaMap(p);
  }
}

void loadMapHalves(Platform& p, RunState& run) {
  const std::size_t bytes = run.westHalf.size() * sizeof(std::uint16_t);
  // Each half is asked for before it is loaded: a half that went missing
  // since the start-up check would otherwise leave that side of the map
  // blank without a word.
  ensureFilePresent(p, kWestHalfFileName);
  p.loadBlock(kWestHalfFileName, run.westHalf.data(), bytes);
  ensureFilePresent(p, kEastHalfFileName);
  p.loadBlock(kEastHalfFileName, run.eastHalf.data(), bytes);
}

}  // namespace quorix
