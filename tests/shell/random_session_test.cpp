// Long sessions of random keys, as an operator leaning on the keyboard
// would type them, through the whole program on the headless platform: it
// must neither crash nor hang, and QUORIX.DEF must be readable at the end
// however the menu was answered.  Run under the sanitizers as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "settings/defaults_format.hpp"
#include "shell/application.hpp"
#include "../support/file_text.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

// Keys as an operator leaning on the keyboard would type them: option
// keys (every one but Quit), short answers of digits, signs, points, commas,
// letters and quotes ended by Enter, editing keys, and now and then a
// minute going by (the auto redraw).  Returns the script and its key count.
std::string randomKeys(std::mt19937& rng, int count, int& typed) {
  static const std::vector<std::string> options = {"{F1}", "{F2}", "{F3}", "{F4}", "{F5}",
                                                   "{F6}", "{F7}", "{F8}", "{F10}"};
  static const std::string answerChars = "0123456789012345-.,  xGWJKaeE\"";
  static const std::vector<std::string> extras = {"{ESC}", "{BKSP}", "{TAB}", "{UP}", "{DEL}", "{WAIT 61}"};
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> length(0, 6);
  std::string script;
  typed = 0;
  while (typed < count) {
    const int p = percent(rng);
    if (p < 25) {
      script += options[static_cast<std::size_t>(percent(rng)) % options.size()];
      ++typed;
    } else if (p < 32) {
      script += extras[static_cast<std::size_t>(percent(rng)) % extras.size()];
      ++typed;
    } else {
      for (int n = length(rng); n > 0; --n, ++typed) {
        const char c = answerChars[static_cast<std::size_t>(percent(rng)) % answerChars.size()];
        script += c == '{' ? std::string("{{") : std::string(1, c);
      }
      script += "{ENTER}";
      ++typed;
    }
  }
  return script;
}

TEST(RandomSession, ThousandsOfKeysLeaveAReadableDefaultsFile) {
  const fs::path dir = fs::path(QUORIX_BINARY_DIR) / "sessions" / "RandomSession";
  int keysTyped = 0;
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& f : fs::directory_iterator(fs::path(QUORIX_SOURCE_DIR) / "data"))
      if (f.path().filename() != "README.md") fs::copy_file(f.path(), dir / f.path().filename());
    std::mt19937 rng(seed);
    HeadlessOptions options;
    // Title key, accept the menu, then the random keys.
    int typed = 0;
    options.keys = "{ENTER}x" + randomKeys(rng, 1500, typed);
    options.clock = "03-21-2027 07:00:00";
    options.directory = dir.string();
    keysTyped += typed;
    int status = -1;
    {
      auto platform = makeHeadlessPlatform(options);
      Application app(*platform);
      try {
        app.run([&platform] { platform->waitKey(); });
      } catch (const ProgramExit& e) {
        status = e.status();
      }
    }
    EXPECT_EQ(status, 2) << "the session ends when the script is used up";
    const DefaultsParseResult def = parseDefaults(test::slurp(dir / "QUORIX.DEF"), ProgramSettings{});
    EXPECT_TRUE(def.ok) << def.error;
    EXPECT_EQ(parseDefaults(formatDefaults(def.settings), ProgramSettings{}).settings.graphicsModeName,
              def.settings.graphicsModeName);
  }
  EXPECT_GE(keysTyped, 4500);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorix
