#pragma once
// A headless session for the map tests: a platform on a scratch directory,
// the context with a graphics mode entered, and helpers to read pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "settings/graphics_mode.hpp"
#include "shell/program_context.hpp"

namespace quorix::test {

inline std::filesystem::path sourceDir() { return QUORIX_SOURCE_DIR; }

inline std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

inline std::filesystem::path scratchDir() {
  std::random_device rd;
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quorix-map-" + std::string(info->name()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

struct MapSession {
  std::filesystem::path dir = scratchDir();
  std::unique_ptr<Platform> platform;
  std::unique_ptr<ProgramContext> ctx;

  // modeName as stored in the defaults file; home east-positive.
  explicit MapSession(const std::string& modeName = "VGA", Location home = {}, bool withWorldFile = true,
                      const std::string& keys = "") {
    if (withWorldFile) std::filesystem::copy_file(sourceDir() / "data/WORLD.ALL", dir / "WORLD.ALL");
    HeadlessOptions options;
    options.keys = keys;
    options.directory = dir.string();
    options.clock = "06-21-2027 12:00:00";
    platform = makeHeadlessPlatform(options);
    ctx = std::make_unique<ProgramContext>(*platform);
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

  ProgramContext& c() { return *ctx; }
  Platform& p() { return *platform; }
  int at(float x, float lat) { return platform->pointColour(x, lat); }
};

}  // namespace quorix::test
