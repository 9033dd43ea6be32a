#pragma once
// A folder of the test's own as the current directory, holding the
// SEA-MAP.DAT the command-line tool reads (sea everywhere) and the worked
// example's settings as worked.def (and as nopower.def with no power): the
// test runner starts tests side by side, each needs its own files.  The
// home clock is EST5, the zone of the worked example's mean time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "predict/command_line_mode.hpp"
#include "settings/defaults_format.hpp"
#include "../reports/worked_example_settings.hpp"
#include "../support/home_zone.hpp"

namespace quorix::test {

class EngineFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (home_.empty()) home_ = std::filesystem::current_path();  // SetUp may run again inside a test
    dir_ = std::filesystem::temp_directory_path() /
           ("quorix-cmdline-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
            std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    std::string block(7, '\0');
    block[0] = '\xFD';
    block[5] = static_cast<char>(9412 & 0xFF);
    block[6] = static_cast<char>(9412 >> 8);
    std::string words(9412, '\xFF');  // sea everywhere (bit 15 of a word is never asked)
    std::ofstream("SEA-MAP.DAT", std::ios::binary) << block << words;

    ProgramSettings s = workedExampleSettings();
    std::ofstream("worked.def", std::ios::binary) << formatDefaults(s);
    s.transmitterPower = 0.0f;
    std::ofstream("nopower.def", std::ios::binary) << formatDefaults(s);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  // The command-line tool over the real engine; out and err keep what it wrote.
  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return runCommandLineTool(args, out, err);
  }

  std::filesystem::path home_, dir_;
  std::ostringstream out, err;
  // The worked example's home at 75 W on a clock that keeps its mean time.
  HomeZone zone_{"EST5"};
};

}  // namespace quorix::test
