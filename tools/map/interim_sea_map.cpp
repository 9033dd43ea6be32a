// Interim maker of SEA-MAP.DAT until the whole program can be run for it:
// the map steps themselves (build, fill the seas, sample) on a headless
// VGA screen with home 0 N 180 W, in a scratch directory.
//   map_interim_sea_map WORLD.ALL OUT
#include <filesystem>
#include <iostream>
#include <random>

#include "map/map_window.hpp"
#include "map/world_map.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "settings/graphics_mode.hpp"
#include "shell/program_context.hpp"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace quorix;
  if (argc != 3) {
    std::cerr << "usage: map_interim_sea_map WORLD.ALL OUT\n";
    return 64;
  }
  const fs::path dir = fs::temp_directory_path() / ("quorix-sea-map-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  fs::copy_file(argv[1], dir / "WORLD.ALL");
  int status = 1;
  {
    HeadlessOptions options;
    options.directory = dir.string();
    auto platform = makeHeadlessPlatform(options);
    ProgramContext ctx(*platform);
    ctx.settings.graphicsModeName = "VGA";
    ctx.settings.home = {0.0f, -180.0f};
    ctx.run.screenMode = 12;
    ctx.run.mode = graphicsModeParams("VGA").value();
    if (platform->enterMode(12)) {
      ctx.run.mapRebuildNeeded = true;
      prepareMapScreen(ctx);
      buildWorldMap(ctx);
      std::error_code ec;
      fs::copy_file(dir / "SEA-MAP.DAT", argv[2], fs::copy_options::overwrite_existing, ec);
      status = ec ? 1 : 0;
      if (ec) std::cerr << "no SEA-MAP.DAT: " << ec.message() << "\n";
    }
  }
  fs::remove_all(dir);
  return status;
}
