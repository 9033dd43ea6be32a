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

// The names of the halves that could not be saved ("" when both were).
std::string captureAndSaveHalves(Platform& p, RunState& run) {
  run.mapHalvesMade();
  p.getImage(-180.0f, -90.0f, 0.0f, 89.0f, run.westHalf);
  const bool westSaved = p.saveBlock(kWestHalfFileName, run.westHalf.data(), kMapHalfFileBytes);
  p.getImage(0.0f, -90.0f, 179.0f, 89.0f, run.eastHalf);
  const bool eastSaved = p.saveBlock(kEastHalfFileName, run.eastHalf.data(), kMapHalfFileBytes);
  if (westSaved && eastSaved) return "";
  if (!westSaved && !eastSaved) return std::string(kWestHalfFileName) + " and " + kEastHalfFileName;
  return westSaved ? kEastHalfFileName : kWestHalfFileName;
}

// The map is in memory and shown all the same; without the saved halves it
// is drawn again at the next start, which the operator is told once here.
void sayHalvesNotSaved(Platform& p, const std::string& names) {
  const bool both = names.find(" and ") != std::string::npos;
  const std::string what = (both ? "Files " : "File ") + names + " could not be Written";
  showFilePromptAndWait(p, {what, "The Map is Drawn Again at the Next Start", "Make the Current Drive Writable",
                            "      Press any Key to Continue"});
}

}  // namespace

void buildWorldMap(const MapView& view, RunState& run) {
  Platform& p = view.platform;
  // A file that holds no line is said and asked for again, rather than an
  // empty map drawn and cached.  The prompts take the screen: it is made
  // ready for the map again before the first line.
  const Platform::DataFile file = p.readDataFile(kWorldFileName, kWorldFileMaxBytes);
  std::vector<WorldRecord> records = decodeWorldRecords(file.bytes.value_or(std::string()));
  if (!holdsUsableRecord(records)) {
    if (file.bytes) showUnusableFilePrompt(p, kWorldFileName, "no records");
    for (;;) {
      records = decodeWorldRecords(readUsableFile(p, kWorldFileName, kWorldFileMaxBytes));
      if (holdsUsableRecord(records)) break;
      showUnusableFilePrompt(p, kWorldFileName, "no records");
    }
    prepareMapScreen(view, true);
  }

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

  const std::string notSaved = captureAndSaveHalves(p, run);
  if (isSeaMapConfiguration(view)) {
    paintSeas(view);
    buildSeaMap(p);
  }
  if (!notSaved.empty()) sayHalvesNotSaved(p, notSaved);
}

bool loadMapHalves(Platform& p, RunState& run) {
  constexpr auto bytes = static_cast<std::size_t>(kMapHalfFileBytes);
  run.mapHalvesMade();
  // Each half is asked for before it is loaded: a half that went missing
  // since the start-up check would otherwise leave that side of the map
  // blank without a word.  A half that is not one whole saved block of the
  // expected size (cut short, empty, some other file) is as good as
  // missing: the caller draws the map again and both halves are saved anew.
  ensureFilePresent(p, kWestHalfFileName);
  const bool west = p.loadWholeBlock(kWestHalfFileName, run.westHalf.data(), bytes);
  ensureFilePresent(p, kEastHalfFileName);
  const bool east = p.loadWholeBlock(kEastHalfFileName, run.eastHalf.data(), bytes);
  return west && east;
}

}  // namespace quorix
