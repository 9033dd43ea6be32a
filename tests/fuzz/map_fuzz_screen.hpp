#pragma once
// The map targets draw on one headless VGA screen kept for the whole run
// (making a platform per input would cost more than the drawing).
#include <cstdint>
#include <memory>
#include <vector>

#include "map/map_window.hpp"
#include "map/world_map.hpp"
#include "platform/raster.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "settings/graphics_mode.hpp"
#include "prediction/date_time_text.hpp"

namespace quorix::fuzz {

struct MapScreen {
  std::unique_ptr<Platform> platform;
  RunState run;
  Location home{};

  MapScreen() {
    HeadlessOptions o;
    o.clock = "06-21-2027 12:00:00";
    o.directory = "/nonexistent-quorix-fuzz";  // no file is ever read or written
    platform = makeHeadlessPlatform(o);
    run.screenMode = 12;
    run.mode = *graphicsModeParams("VGA");
    platform->enterMode(12);
    run.dateText = "06-21";
    run.timeText = "12:00";
    parseDateTime(run);
  }
  MapView view() { return MapView{*platform, run.mode, run.screenMode, home}; }

  // The map's background (cleared viewport, terminator) for a home at 0 N
  // 0 E: the same for every input that leaves the home there, so it is
  // drawn once and put back for each input (the terminator's fill cost as
  // much as the rest of such an input's work).
  void restoreBackground() {
    const MapView v = view();
    if (background.empty()) {
      drawMapBackground(v, run, kSunspotNumber);
      background = viewportImage();
    }
    platform->clearViewport();
    platform->putImageOr(-180.0f, -90.0f, background);
  }
  static constexpr float kSunspotNumber = 100.0f;

  std::vector<std::uint16_t> viewportImage() {
    std::vector<std::uint16_t> image(imageWords(platform->screenWidth(), platform->screenHeight(), 4));
    platform->getImage(-180.0f, -90.0f, 180.0f, 90.0f, image);
    return image;
  }

 private:
  std::vector<std::uint16_t> background;
};

inline MapScreen& mapScreen() {
  static MapScreen screen;
  return screen;
}

}  // namespace quorix::fuzz
