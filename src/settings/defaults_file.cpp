#include "settings/defaults_file.hpp"

#include "platform/platform.hpp"
#include "settings/defaults_format.hpp"
#include "settings/missing_file_prompt.hpp"
#include "shell/program_context.hpp"

namespace quorix {

void readDefaults(ProgramContext& ctx) {
  Platform& platform = ctx.platform;
  for (;;) {
    ensureFilePresent(platform, kDefaultsFileName);
    const std::optional<std::string> text = platform.readFile(kDefaultsFileName);
    if (!text) {
      showMissingFilePrompt(platform, kDefaultsFileName);
      continue;
    }
    DefaultsParseResult parsed = parseDefaults(*text, ctx.settings);
    if (parsed.ok) {
      ctx.settings = std::move(parsed.settings);
      return;
    }
    const std::string what = "  " + parsed.error;
    showFilePromptAndWait(platform, {"File QUORIX.DEF cannot be Used", what,
                                     "Correct or Replace This File in Current Drive",
                                     "      Press any Key to Continue"});
  }
}

void writeDefaults(ProgramContext& ctx) {
  Platform& platform = ctx.platform;
  for (;;) {
    ensureFilePresent(platform, kDefaultsFileName);
    if (platform.writeFileAtomic(kDefaultsFileName, formatDefaults(ctx.settings))) return;
    showFilePromptAndWait(platform, {"File QUORIX.DEF could not be Written",
                                     "Make the Current Drive Writable",
                                     "      Press any Key to Continue"});
  }
}

}  // namespace quorix
