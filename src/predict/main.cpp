// quorix87-predict: the batch interface to the propagation engine.  Each
// mode is its own function: --json (requests on standard input) in
// predict_json_mode, the command-line options (defaults file, DX by position,
// prefix or country, summary, report) in the command-line mode.
#include <iostream>
#include <string>
#include <vector>

#include "predict/command_line_mode.hpp"
#include "predict/json_mode.hpp"
#include "predict/report_mode.hpp"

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
      std::cout << quorix::commandLineHelpText();
      return quorix::kExitDone;
    case quorix::PredictMode::commandLine:
      return quorix::runCommandLineTool(args, std::cout, std::cerr);
    case quorix::PredictMode::usage:
      break;
  }
  if (!args.empty()) std::cerr << "quorix87-predict: --json takes no other options\n";
  std::cerr << kUsage;
  return quorix::kExitUsage;
}
