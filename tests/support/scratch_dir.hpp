#pragma once
// A fresh folder for one test under the system's temporary folder, named
// for the test so a leftover one says whose it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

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

}  // namespace quorix::test
