#include "shell/application.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "atlas/atlas_loader.hpp"
#include "atlas/dx_atlas.hpp"
#include "atlas/lookup_dialogue.hpp"
#include "engine/engine.hpp"
#include "engine/sea_map.hpp"
#include "map/map_window.hpp"
#include "map/world_map.hpp"
#include "host/memory_block.hpp"
#include "platform/platform.hpp"
#include "prediction/engine_predictor.hpp"
#include "settings/missing_file_prompt.hpp"
#include "shell/band_map.hpp"
#include "settings/options_menu.hpp"
#include "shell/startup.hpp"

namespace quorix {

namespace {}

struct Application::Parts {
  DxAtlas atlas;
  Engine engine;
  SeaMap seaMap;
  // Until a grid is loaded every bounce reads as land.
  ConstantSeaLand allLand{false};
  SeaLandQuery* seaLand = &allLand;
  BandMap bandMap{[this] { return seaLand; }};
  SpotsPanel spots;
  SessionSunspots sunspots;

  Parts(SpotSource source, SessionSunspots sessionSunspots)
      : spots(std::move(source), atlas, [this] { return seaLand; }), sunspots(std::move(sessionSunspots)) {}

  // A file that is there but holds no saved grid of the right size is shown
  // to the operator, as an unusable settings file is, and read again after a
  // key: every ground reflection depends on it, so it is not silently
  // replaced by land everywhere.
  void loadSeaMap(Platform& platform) {
    for (;;) {
      const std::string file = readUsableFile(platform, kSeaMapFileName, kBlockHeaderBytes + kSeaMapBytes);
      const auto bytes = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
      if (auto grid = seaMapFromFile(bytes)) {
        seaMap = *grid;
        seaLand = &seaMap;
        return;
      }
      showFilePromptAndWait(platform, {"File SEA-MAP.DAT cannot be Used",
                                       "  it does not hold a sea/land grid of 9412 bytes",
                                       "Correct or Replace This File in Current Drive",
                                       "      Press any Key to Continue"});
    }
  }
};

Application::Application(Platform& platform, SpotSource spots, SessionSunspots sunspots)
    : ctx_(platform), parts_(std::make_unique<Parts>(std::move(spots), std::move(sunspots))) {}

Application::~Application() = default;

ProgramServices Application::services(std::function<void()> showTitle) {
  ProgramServices s;
  s.showTitle = std::move(showTitle);
  Parts& parts = *parts_;
  ProgramContext& ctx = ctx_;
  Platform& platform = ctx.platform;
  // The map's view is taken at each call: the mode and the home position
  // change in the options menu.
  const auto view = [&ctx] { return MapView{ctx.platform, ctx.run.mode, ctx.run.screenMode, ctx.settings.home}; };

  s.loadAtlas = [&platform, &parts] {
    loadDxAtlas(platform, parts.atlas);
    // Loaded here, on the text screen, rather than at the first bounce: its
    // missing-file prompt would otherwise wipe the map in mid-prediction.
    parts.loadSeaMap(platform);
  };
  s.checkMapCache = [&ctx] { checkMapCache(ctx.platform, ctx.run); };
  s.prepareMapScreen = [&ctx, view] { prepareMapScreen(view(), ctx.run.mapRebuildNeeded); };
  // The band map (F11), when on, shades every composition of the map; the
  // spots (F12), when on, are drawn over it.
  s.composeMap = [&ctx, &parts, view] {
    // The session's number for the map's month, before anything shows it.
    parts.sunspots.apply(ctx.settings, ctx.run);
    ctx.sunspotNote = parts.sunspots.titleText(ctx.settings);
    composeMap(view(), ctx.run, ctx.settings.sunspotNumber);
    parts.bandMap.shade(ctx);
    parts.spots.draw(ctx);
  };
  s.drawPath = [&ctx, view](float lat, float lonEast) { drawPath(view(), ctx.run, lat, lonEast); };
  s.runOptionsMenu = [&ctx, &parts, view, prepare = s.prepareMapScreen] {
    const MenuSteps steps{prepare, [&ctx, view] { buildWorldMap(view(), ctx.run); },
                          [&ctx] { return loadMapHalves(ctx.platform, ctx.run); }, [&ctx] { ctx.autoRedraw(); }};
    // The menu shows and saves the typed number; the session's is laid
    // over it again when the map is composed.
    parts.sunspots.beforeMenu(ctx.settings);
    return runOptionsMenu(ctx.platform, ctx.settings, ctx.run, steps);
  };
  s.lookupByPrefix = [&ctx, &parts] {
    return lookupByPrefix(ctx.platform, ctx.run.mode.textRows, ctx.run.candidates, parts.atlas);
  };
  s.lookupByCountry = [&ctx, &parts] {
    return lookupByCountry(ctx.platform, ctx.run.mode.textRows, ctx.run.candidates, parts.atlas);
  };
  // The grid pointer is read at each call: it is set once the file is loaded.
  s.predict = [&ctx, &parts](const PathRequest& q) {
    return makeEnginePredictor(parts.engine, ctx.settings, ctx.run.diagnosticMode, ctx.platform.printer(),
                               *parts.seaLand)(q);
  };
  s.bandMap = [&ctx, &parts](const std::function<void()>& recompose) { parts.bandMap.ask(ctx, recompose); };
  s.showBandMapLegend = [&ctx, &parts] { parts.bandMap.showLegend(ctx); };
  s.spots = [&ctx, &parts](const std::function<void()>& recompose, const std::function<void(const Candidate&)>& predict) {
    parts.spots.key(ctx, recompose, predict);
  };
  s.pollSpots = [&ctx, &parts] { parts.spots.poll(ctx); };
  return s;
}

void Application::run(std::function<void()> showTitle) {
  // A rewrite the program was killed in the middle of leaves its temporary
  // file (NAME.XXXXXX) behind; nothing else ever removes it.
  ctx_.platform.removeStaleTemporaries(
      {kDefaultsFileName, kWestHalfFileName, kEastHalfFileName, kSeaMapFileName, kDefaultPrinterFile});
  runProgram(ctx_, services(std::move(showTitle)));
}

}  // namespace quorix
