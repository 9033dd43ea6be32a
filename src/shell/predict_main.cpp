// quorix87-predict: the batch interface to the propagation engine.  Each
// mode is its own function: --json (requests on standard input) in
// predict_json_mode, the human options (defaults file, DX by position,
// prefix or country, summary, report) in predict_human_tool.
#include <iostream>
#include <string>
#include <vector>

#include "shell/predict_human_tool.hpp"
#include "shell/predict_json_mode.hpp"
#include "shell/predict_report_mode.hpp"

namespace {

const char* const kUsage =
    "usage: quorix87-predict (--lat DEG --lon DEG | --prefix P | --country NAME) [options]\n"
    "       quorix87-predict --json < requests.ndjson\n"
    "       quorix87-predict --help   (every option, with examples)\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  switch (quorix::predictModeFor(args)) {
    case quorix::PredictMode::json:
      std::ios::sync_with_stdio(false);
      return quorix::runJsonMode(std::cin, std::cout, std::cerr);
    case quorix::PredictMode::help:
      std::cout << quorix::humanHelpText();
      return quorix::kExitDone;
    case quorix::PredictMode::human:
      return quorix::runHumanPredictTool(args, std::cout, std::cerr);
    case quorix::PredictMode::usage:
      break;
  }
  if (!args.empty()) std::cerr << "quorix87-predict: --json takes no other options\n";
  std::cerr << kUsage;
  return quorix::kExitUsage;
}
