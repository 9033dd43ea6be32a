#include "shell/application.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/platform.hpp"
#include "shell/startup.hpp"

#if QUORIX_HAVE_ATLAS
#include "atlas/atlas_loader.hpp"
#include "atlas/dx_atlas.hpp"
#include "atlas/lookup_dialogue.hpp"
#endif
#if QUORIX_HAVE_ENGINE
#include "engine/engine.hpp"
#include "engine/sea_map.hpp"
#include "reports/engine_predictor.hpp"
#endif
#if QUORIX_HAVE_MAP
#include "map/world_map.hpp"
#endif
#include "settings/missing_file_prompt.hpp"
#include "settings/options_menu.hpp"

namespace quorix {

namespace {
constexpr const char* kSeaMapFileName = "SEA-MAP.DAT";
}

struct Application::Parts {
#if QUORIX_HAVE_ATLAS
  DxAtlas atlas;
#endif
#if QUORIX_HAVE_ENGINE
  Engine engine;
  SeaMap seaMap;
  // Until a grid is loaded every bounce reads as land.
  ConstantSeaLand allLand{false};
  SeaLandQuery* seaLand = &allLand;

  // A file that is there but holds no saved grid of the right size is shown
  // to the operator, as an unusable settings file is, and read again after a
  // key: every ground reflection depends on it, so it is not silently
  // replaced by land everywhere.
  void loadSeaMap(ProgramContext& ctx) {
    for (;;) {
      ensureFilePresent(ctx, kSeaMapFileName);
      const std::optional<std::string> file = ctx.platform.readFile(kSeaMapFileName);
      if (file) {
        const auto bytes =
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(file->data()), file->size());
        if (auto grid = seaMapFromFile(bytes)) {
          seaMap = *grid;
          seaLand = &seaMap;
          return;
        }
      }
      showFilePromptAndWait(ctx.platform, {"File SEA-MAP.DAT cannot be Used",
                                           "  it does not hold a sea/land grid of 9412 bytes",
                                           "Correct or Replace This File in Current Drive",
                                           "      Press any Key to Continue"});
    }
  }
#endif
};

Application::Application(Platform& platform) : ctx_(platform), parts_(std::make_unique<Parts>()) {
#if QUORIX_HAVE_MAP
  installMapHooks(ctx_);
#endif
}

Application::~Application() = default;

ProgramServices Application::services(std::function<void()> showTitle) {
  ProgramServices s;
  s.showTitle = std::move(showTitle);
  Parts& parts = *parts_;
  ProgramContext& ctx = ctx_;
  s.loadAtlas = [&ctx, &parts] {
#if QUORIX_HAVE_ATLAS
    loadDxAtlas(ctx, parts.atlas);
#endif
#if QUORIX_HAVE_ENGINE
    // Loaded here, on the text screen, rather than at the first bounce: its
    // missing-file prompt would otherwise wipe the map in mid-prediction.
    parts.loadSeaMap(ctx);
#endif
    (void)ctx;
    (void)parts;
  };
  s.checkMapCache = [&ctx] { checkMapCache(ctx); };
  s.runOptionsMenu = [&ctx] { runOptionsMenu(ctx); };
#if QUORIX_HAVE_ATLAS
  s.lookupByPrefix = [&ctx, &parts] { return lookupByPrefix(ctx, parts.atlas); };
  s.lookupByCountry = [&ctx, &parts] { return lookupByCountry(ctx, parts.atlas); };
#endif
#if QUORIX_HAVE_ENGINE
  // The grid pointer is read at each call: it is set once the file is loaded.
  s.predict = [&ctx, &parts](const PathRequest& q) {
    return makeEnginePredictor(parts.engine, ctx.settings, ctx.run.diagnosticMode, ctx.platform.printer(),
                               *parts.seaLand)(q);
  };
#endif
  return s;
}

void Application::run(std::function<void()> showTitle) { runProgram(ctx_, services(std::move(showTitle))); }

}  // namespace quorix
