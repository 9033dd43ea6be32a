#include "settings/defaults_file.hpp"

#include "platform/platform.hpp"
#include "settings/defaults_format.hpp"
#include "settings/missing_file_prompt.hpp"

namespace quorix {

void readDefaults(Platform& platform, ProgramSettings& settings) {
  for (;;) {
    const std::string text = readUsableFile(platform, kDefaultsFileName, kDefaultsFileMaxBytes);
    DefaultsParseResult parsed = parseDefaults(text, settings);
    // A value the menu would not have taken is refused like an unreadable
    // file: 999 for the latitude, or a sunspot number the engine cannot use.
    if (parsed.ok) parsed.error = menuLimitProblem(parsed.settings);
    if (parsed.ok && parsed.error.empty()) {
      settings = std::move(parsed.settings);
      return;
    }
    const std::string what = "  " + parsed.error;
    showFilePromptAndWait(platform, {"File QUORIX.DEF cannot be Used", what,
                                     "Correct or Replace This File in Current Drive",
                                     "      Press any Key to Continue"});
  }
}

void writeDefaults(Platform& platform, const ProgramSettings& settings) {
  for (;;) {
    ensureFilePresent(platform, kDefaultsFileName);
    if (platform.writeFileAtomic(kDefaultsFileName, formatDefaults(settings))) return;
    // A folder that stays read-only would hold the operator here for good:
    // ESC or F9 gives up and ends the run.
    const std::string key = showFilePromptAndWait(
        platform, {"File QUORIX.DEF could not be Written", "Make the Current Drive Writable",
                   "      Press any Key to Continue", "      (ESC or F9 Ends the Program)"});
    if (key == "\x1b" || functionKeyNumber(key) == 9)
      throw ProgramExit(1, std::string(kDefaultsFileName) +
                               " could not be written (is the folder writable?); the settings were not saved");
  }
}

}  // namespace quorix
