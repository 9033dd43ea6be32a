#pragma once
// A headless session for the map tests: a platform on a scratch directory,
// the settings and run state with a graphics mode entered, the map steps
// over them as the program calls them, and helpers to read pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "map/map_window.hpp"
#include "map/world_map.hpp"
#include "prediction/date_time_text.hpp"
#include "settings/graphics_mode.hpp"
#include "../support/file_text.hpp"
#include "../support/scratch_dir.hpp"

namespace quorix::test {

inline std::filesystem::path sourceDir() { return QUORIX_SOURCE_DIR; }

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// What the map steps read and change, and the view they draw through.
struct MapState {
  explicit MapState(Platform& p) : platform(p) {}
  Platform& platform;
  ProgramSettings settings;
  RunState run;
  MapView view() { return MapView{platform, run.mode, run.screenMode, settings.home}; }
};

// The map steps on a session's state, as the program wires them.
inline void prepareMapScreen(MapState& c) { quorix::prepareMapScreen(c.view(), c.run.mapRebuildNeeded); }
inline void buildWorldMap(MapState& c) { quorix::buildWorldMap(c.view(), c.run); }
inline bool loadMapHalves(MapState& c) { return quorix::loadMapHalves(c.platform, c.run); }
// The program parses the date and time texts before it draws the map.
inline void composeMap(MapState& c) {
  parseDateTime(c.run);
  quorix::composeMap(c.view(), c.run, c.settings.sunspotNumber);
}
inline void drawTerminator(MapState& c) {
  parseDateTime(c.run);
  quorix::drawTerminator(c.view(), c.run, c.settings.sunspotNumber);
}
inline void drawPath(MapState& c, float lat, float lonEast) { quorix::drawPath(c.view(), c.run, lat, lonEast); }
inline void paintSeas(MapState& c) { quorix::paintSeas(c.view()); }
inline float clampedMapX(MapState& c, float lonEast) {
  return quorix::clampedMapX(lonEast, c.settings.home.lon, c.run.mode.mapRightX - c.run.mode.mapLeftX);
}
inline void drawPolyline(MapState& c, int& colour, std::span<const float> xs, std::span<const float> ys, int n,
                         const AxisRange& x, const AxisRange& y) {
  quorix::drawPolyline(c.view(), colour, xs, ys, n, x, y);
}

struct MapSession {
  std::filesystem::path dir = scratchDir("map");
  std::unique_ptr<Platform> platform;
  std::unique_ptr<MapState> ctx;

  // modeName as stored in the defaults file; home east-positive.
  explicit MapSession(const std::string& modeName = "VGA", Location home = {}, bool withWorldFile = true,
                      const std::string& keys = "") {
    if (withWorldFile) std::filesystem::copy_file(sourceDir() / "data/WORLD.ALL", dir / "WORLD.ALL");
    HeadlessOptions options;
    options.keys = keys;
    options.directory = dir.string();
    options.clock = "06-21-2027 12:00:00";
    platform = makeHeadlessPlatform(options);
    ctx = std::make_unique<MapState>(*platform);
    ctx->settings.graphicsModeName = modeName;
    ctx->settings.home = home;
    ctx->settings.sunspotNumber = 100;
    const auto mode = screenModeForName(modeName);
    ctx->run.screenMode = mode.value();
    ctx->run.mode = graphicsModeParams(modeName).value();
    if (!platform->enterMode(ctx->run.screenMode)) throw std::runtime_error("mode refused");
  }
  ~MapSession() {
    ctx.reset();
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  MapState& c() { return *ctx; }
  Platform& p() { return *platform; }
  int at(float x, float lat) { return platform->pointColour(x, lat); }
};

}  // namespace quorix::test
