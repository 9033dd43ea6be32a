// The interactive program: the platform chosen by the options (the options
// choose only how the screen and keys are realised), then the run from the
// title screen through the options menu to the map and the main loop.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend_options.hpp"
#include "platform/platform.hpp"
#include "shell/application.hpp"
#include "shell/title_screen.hpp"

int main(int argc, char** argv) {
  using namespace quorix;
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (wantsUsage(args)) {
      std::fputs(usageText().c_str(), stdout);
      return 0;
    }
    const BackendOptions options = parseBackendOptions(args);
    auto platform = makePlatform(options);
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
