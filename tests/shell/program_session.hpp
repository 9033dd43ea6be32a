#pragma once
// A whole session of the interactive program on the headless platform, in
// a folder of the test's own holding the shipped data: keys in, the exit
// status out, and each {SHOT name}'s picture and text to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/headless/headless.hpp"
#include "shell/application.hpp"
#include "../support/file_text.hpp"
#include "../support/shot_pixels.hpp"

namespace quorix::test {

class ProgramSession : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::path(QUORIX_BINARY_DIR) / "sessions" /
          (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(QUORIX_SOURCE_DIR) / "data"))
      if (f.path().filename() != "README.md") std::filesystem::copy_file(f.path(), dir / f.path().filename());
  }

  // The session's exit status (-1 when it did not end through ProgramExit).
  int runSession(const std::string& keys, const std::string& clock, SpotSource spots = {}) {
    HeadlessOptions options;
    options.keys = keys;
    options.clock = clock;
    options.shotsDir = dir.string();
    options.directory = dir.string();
    platform = makeHeadlessPlatform(options);
    app = std::make_unique<Application>(*platform, std::move(spots));
    try {
      app->run([this] {
        platform->waitKey();
        platform->clearScreen();
      });
    } catch (const ProgramExit& e) {
      return e.status();
    }
    return -1;
  }
  Picture shot(const std::string& name) const { return readPicture(dir / (name + ".png")); }
  std::string text(const std::string& name) const { return slurp(dir / (name + ".txt")); }
  // Text row r (1-based) of a shot's text.
  std::string textRow(const std::string& name, int r) const {
    const std::string t = text(name);
    std::size_t at = 0;
    for (int i = 1; i < r && at != std::string::npos; ++i) at = t.find('\n', at) + 1;
    return t.substr(at, t.find('\n', at) - at);
  }

  std::filesystem::path dir;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Application> app;
};

}  // namespace quorix::test
