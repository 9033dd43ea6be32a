/*
 * Gives a test its own headless platform: the key script, clock and refused modes go into
 * HeadlessOptions, and one scratch directory serves both as working directory and for screenshots.
 */
#pragma once
// A headless platform on a scratch directory for the platform tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "../support/scratch_dir.hpp"

namespace quorix::test {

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
    // The platform goes first, so nothing it owns still uses the directory when that is deleted.
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Platform& p() { return *platform; }
  std::string row(int r) { return screenRowText(platform->screenView(), r); }
};

}  // namespace quorix::test
