// The interactive program: the platform chosen by the options (the options
// choose only how the screen and keys are realised), then the run from the
// title screen through the options menu to the map and the main loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/version.hpp"
#include "platform/backend_options.hpp"
#include "platform/data_folder.hpp"
#include "platform/platform.hpp"
#include "shell/application.hpp"
#include "shell/title_screen.hpp"

int main(int argc, char** argv) {
  using namespace quorix;
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (wantsUsage(args)) {
      std::fputs(usageText().c_str(), stdout);
      return 0;
    }
    if (wantsVersion(args)) {
      std::printf("%s\n", versionLine("quorix87").c_str());
      return 0;
    }
    std::string dataDirError;
    const std::optional<std::string> dataDir = takeDataDirOption(args, dataDirError);
    if (!dataDirError.empty()) throw ProgramExit(1, dataDirError);
    BackendOptions options = parseBackendOptions(args);
    // Paths typed on the command line mean the folder the program was started in.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    options.keysFile = absoluteFrom(startFolder, options.keysFile);
    options.shotsDir = absoluteFrom(startFolder, options.shotsDir);
    if (!options.printer.empty() && options.printer.front() != '|')
      options.printer = absoluteFrom(startFolder, options.printer);
    std::string folderNotice;
    if (!enterDataFolder("quorix87", argc > 0 ? argv[0] : nullptr, dataDir, folderNotice)) return 1;
    auto platform = makePlatform(options);
    // Said once the command line has proved good; a terminal shows it when
    // the screen is given back.
    if (!folderNotice.empty()) std::fprintf(stderr, "%s\n", folderNotice.c_str());
    try {
      Application app(*platform);
      app.run([&platform] { showTitleScreen(*platform); });
    } catch (const ProgramExit& e) {
      platform.reset();  // restores the display before the message
      if (e.status() != 0) std::fprintf(stderr, "quorix87: %s\n", e.what());
      return e.status();
    }
    return 0;
  } catch (const ProgramExit& e) {
    if (e.status() != 0) std::fprintf(stderr, "quorix87: %s\n", e.what());
    return e.status();
  }
}
