// quorix87-predict: the batch interface to the propagation engine.  Each
// mode is its own function: --json (requests on standard input) in
// predict_json_mode, the command-line options (defaults file, DX by position,
// prefix or country, summary, report) in the command-line mode.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/version.hpp"
#include "host/data_folder.hpp"
#include "host/time_zone.hpp"

#include "predict/area_mode.hpp"
#include "predict/command_line_mode.hpp"
#include "predict/json_mode.hpp"
#include "predict/tool_options.hpp"
#include "predict/report_mode.hpp"
#include "predict/spots_mode.hpp"
#include "predict/tool_options.hpp"

namespace {

const char* const kUsage =
    "usage: quorix87-predict (--lat DEG --lon DEG | --prefix P | --country NAME) [options]\n"
    "       quorix87-predict --json [--threads N] < requests.ndjson\n"
    "       quorix87-predict --area [options]   (--area --help lists them)\n"
    "       quorix87-predict --spots FILE|- | --cluster HOST:PORT --call CALL [options]\n"
    "       quorix87-predict --help   (every option, with examples)\n";

// Options naming files: they mean the folder the tool was started in, also
// when it works in its own data folder.
const std::vector<std::string> kPathOptions = {"--def", "--atlas-dir", "--output", "--chart",       "--csv",
                                               "--png", "--svg",       "--spots",  "--solar-source"};

bool given(const std::vector<std::string>& args, const char* option) {
  for (const std::string& a : args)
    if (a == option) return true;
  return false;
}

// Output that could not be written is an error, said once, whatever the
// mode: a full disk must not pass for a finished run.
// Whatever the status the mode ended with (a candidate list lost with its
// status 3 too), the run failed.
int withOutputChecked(int status) {
  std::cout.flush();
  if (std::cout.good()) return status;
  std::cerr << "quorix87-predict: the output could not be written to standard output\n";
  return quorix::kExitFailure;
}

int runMode(std::vector<std::string>& args, int argc, char** argv);

// A pipe at fd holds 1 MiB (when the system lets it): the requests and
// answers then pass in large pieces, not 64 KiB at a time with both ends
// woken for each.  Anything else at fd is left as it is.
void widenPipe(int fd) {
#ifdef F_SETPIPE_SZ
  constexpr int kPipeBytes = 1 << 20;
  const int size = fcntl(fd, F_GETPIPE_SZ);
  if (size > 0 && size < kPipeBytes) (void)fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
#else
  (void)fd;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write fails (and is reported) instead of the
  // signal ending the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return withOutputChecked(runMode(args, argc, argv));
}

namespace {

int runMode(std::vector<std::string>& args, int argc, char** argv) {
  if (given(args, "--version")) {
    std::cout << quorix::versionLine("quorix87-predict") << "\n";
    return quorix::kExitDone;
  }
  std::string dataDirError;
  const std::optional<std::string> dataDir = quorix::takeDataDirOption(args, dataDirError);
  if (!dataDirError.empty()) {
    std::cerr << "quorix87-predict: " << dataDirError << "\n";
    return quorix::kExitUsage;
  }
  // The home zone before anything reads a clock.
  std::string zoneError;
  if (const std::optional<std::string> zone = quorix::takeTimeZoneOption(args, zoneError)) quorix::useTimeZone(*zone);
  if (const char* tz = std::getenv("TZ"); zoneError.empty() && tz && !quorix::timeZoneKnown(tz))
    zoneError = "TZ: no time zone is called \"" + std::string(tz) + "\"";
  if (!zoneError.empty()) {
    std::cerr << "quorix87-predict: " << zoneError << "\n";
    return quorix::kExitUsage;
  }
  if (const std::string notice = quorix::timeZoneNotice("quorix87-predict"); !notice.empty())
    std::cerr << notice << "\n";
  const quorix::PredictMode mode = quorix::predictModeFor(args);
  // The help text needs no files: it never makes a data folder.
  if ((mode == quorix::PredictMode::json || mode == quorix::PredictMode::commandLine) && !given(args, "--help")) {
    std::error_code ec;
    quorix::makePathOptionsAbsolute(args, kPathOptions, std::filesystem::current_path(ec));
    std::string folderNotice;
    // The tool only reads the folder, so a read-only one holding the data serves.
    if (!quorix::enterDataFolder("quorix87-predict", argc > 0 ? argv[0] : nullptr, dataDir, folderNotice,
                                 /*readsOnly=*/true))
      return quorix::kExitFailure;
    if (!folderNotice.empty()) std::cerr << folderNotice << "\n";
  }
  if (quorix::isAreaCommand(args)) return quorix::runAreaTool(args, std::cout, std::cerr);
  if (quorix::isSpotsCommand(args)) return quorix::runSpotsTool(args, std::cin, std::cout, std::cerr);
  switch (mode) {
    case quorix::PredictMode::json: {
      quorix::ToolOptionsRead read = quorix::readToolOptions(args, quorix::kJsonMode);
      if (!read.options) {
        std::cerr << "quorix87-predict: " << read.error << "\n";
        return quorix::kExitUsage;
      }
      // The signal options are the requests' defaults: judged together once.
      if (const std::string problem = quorix::signalRuleProblem(*read.options); !problem.empty()) {
        std::cerr << "quorix87-predict: " << problem << "\n";
        return quorix::kExitUsage;
      }
      std::string error;
      const std::optional<quorix::RequestDefaults> defaults = quorix::jsonRequestDefaults(args, error, std::cerr);
      if (!defaults) {
        std::cerr << "quorix87-predict: " << error << "\n";
        return quorix::kExitFailure;
      }
      // The answers' buffers and each worker's number texts (some hundred
      // KB each) come from the heap rather than mappings of their own:
      // every mapping freed while workers run stops every core to forget
      // it, which cost the end of a run about a millisecond.
#ifdef __GLIBC__
      mallopt(M_MMAP_THRESHOLD, 32 << 20);
      mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
      widenPipe(STDIN_FILENO);
      widenPipe(STDOUT_FILENO);
      // Reading a request must not flush the results gathered so far.
      std::ios::sync_with_stdio(false);
      std::cin.tie(nullptr);
      return quorix::runJsonMode(std::cin, std::cout, std::cerr, read.options->threads, *defaults, STDIN_FILENO,
                                 STDOUT_FILENO);
    }
    case quorix::PredictMode::help:
      std::cout << quorix::commandLineHelpText();
      return quorix::kExitDone;
    case quorix::PredictMode::commandLine:
      return quorix::runCommandLineTool(args, std::cout, std::cerr);
    case quorix::PredictMode::usage:
      break;
  }
  if (!args.empty()) {
    std::cerr << "quorix87-predict: --json takes no other options than --threads, --def, --date, the settings "
                 "and the signal options ("
              << quorix::readToolOptions(args, quorix::kJsonMode).error << ")\n";
  }
  std::cerr << kUsage;
  return quorix::kExitUsage;
}

}  // namespace
