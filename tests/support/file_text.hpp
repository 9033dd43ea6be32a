#pragma once
// A file's whole content, for tests that check what a run wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quorix::test {

// The bytes as stored ("" when the file is missing).
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace quorix::test
