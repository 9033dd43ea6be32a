// quorix87-predict: the batch interface to the propagation engine.  Each
// mode is its own function: --json (requests on standard input) in
// predict_json_mode, the human options (defaults file, summary, report) in
// predict_human_tool.
#include <iostream>
#include <string>
#include <vector>

#include "shell/predict_human_tool.hpp"
#include "shell/predict_json_mode.hpp"

namespace {

const char* const kUsage =
    "usage: quorix87-predict --json < requests.ndjson\n"
    "       quorix87-predict --help   (the options that predict from QUORIX.DEF)\n";

int runJson(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "quorix87-predict: --json takes no other options\n" << kUsage;
    return 2;
  }
  std::ios::sync_with_stdio(false);
  return quorix::runJsonMode(std::cin, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args) {
    if (a == "--json") return runJson(args);
  }
  if (quorix::wantsHumanPrediction(args)) return quorix::runHumanPredictTool(args, std::cout, std::cerr);
  std::cerr << kUsage;
  return 2;
}
