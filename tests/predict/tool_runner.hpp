#pragma once
// The built batch tool run as a shell runs it, in a folder of the test's
// own: arguments quoted, the given text on standard input, both output
// streams kept.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/file_text.hpp"

namespace quorix::test {

struct ToolOutput {
  int status = -1;  // the exit status, -1 when the tool did not exit
  std::string out;
  std::string err;
};

// One shell word, whatever the text holds.
inline std::string shellQuoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline ToolOutput runPredictTool(const std::filesystem::path& dir, const std::vector<std::string>& args,
                                 const std::string& input) {
  std::string cmd =
      "cd " + shellQuoted(dir.string()) + " && " + shellQuoted(std::string(QUORIX_BINARY_DIR) + "/quorix87-predict");
  for (const std::string& a : args) cmd += " " + shellQuoted(a);
  std::ofstream(dir / "in.txt", std::ios::binary) << input;
  cmd += " < in.txt > out.txt 2> err.txt";
  const int raw = std::system(cmd.c_str());
  ToolOutput r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(dir / "out.txt");
  r.err = slurp(dir / "err.txt");
  return r;
}

}  // namespace quorix::test
