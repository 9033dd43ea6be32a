#pragma once
// A headless platform on a scratch directory for the platform tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace quorix::test {

inline std::filesystem::path scratchDir(const std::string& tag) {
  std::random_device rd;
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? info->name() : "x";
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir = std::filesystem::temp_directory_path() / ("quorix-" + tag + "-" + name + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Session {
  std::filesystem::path dir = scratchDir("platform");
  std::unique_ptr<Platform> platform;

  explicit Session(const std::string& keys = "", const std::string& clock = "06-21-1991 12:00:00",
                   std::vector<int> refuse = {}, std::string printer = "") {
    HeadlessOptions o;
    o.keys = keys;
    o.clock = clock;
    o.shotsDir = dir.string();
    o.directory = dir.string();
    o.refuseModes = std::move(refuse);
    o.printerTarget = std::move(printer);
    platform = makeHeadlessPlatform(o);
  }
  ~Session() {
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Platform& p() { return *platform; }
  std::string row(int r) { return screenRowText(platform->screenView(), r); }
};

}  // namespace quorix::test
