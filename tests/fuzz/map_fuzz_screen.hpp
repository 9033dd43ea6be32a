#pragma once
// The map targets draw on one headless VGA screen kept for the whole run
// (making a platform per input would cost more than the drawing).
#include <memory>

#include "map/map_window.hpp"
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
};

inline MapScreen& mapScreen() {
  static MapScreen screen;
  return screen;
}

}  // namespace quorix::fuzz
