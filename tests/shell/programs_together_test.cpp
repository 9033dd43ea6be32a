// Several programs started together on one data folder, as an operator's
// desktop and scripts do: the interactive program twice and the batch tool
// six times, in a home whose data folder does not exist yet, again and
// again.  None may take another's temporary file for a stale one (its
// rewrite would then fail with the "could not be Written" prompt, which
// ends a headless run as a used-up key script), and the seeded files are
// the shipped ones, byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/file_text.hpp"
#include "../support/scratch_dir.hpp"

namespace quorix::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 8;
constexpr int kPrograms = 2;
constexpr int kBatchTools = 6;

TEST(ProgramsTogether, NoneLosesItsRewriteAndTheSeededFilesAreTheShippedOnes) {
  const fs::path root = scratchDir("together");
  std::ofstream(root / "keys.txt", std::ios::binary) << "{ENTER}x{F9}";
  const std::string bin = QUORIX_BINARY_DIR;
  const fs::path shipped = fs::path(QUORIX_SOURCE_DIR) / "data";
  for (int round = 1; round <= kRounds; ++round) {
    const fs::path run = root / ("round" + std::to_string(round));
    fs::create_directories(run / "start");
    std::string cmd = "cd '" + (run / "start").string() + "' || exit 1; export HOME='" + (run / "home").string() +
                      "'; unset XDG_DATA_HOME; ";
    for (int p = 1; p <= kPrograms; ++p)
      cmd += "{ '" + bin + "/quorix87' --backend=headless --keys '" + (root / "keys.txt").string() +
             "' --clock '03-21-2027 07:00:00' 2>program" + std::to_string(p) + ".err; echo $? > program" +
             std::to_string(p) + ".status; } & ";
    for (int t = 1; t <= kBatchTools; ++t)
      cmd += "{ '" + bin + "/quorix87-predict' --lat 51 --lon 0 --report >/dev/null 2>tool" + std::to_string(t) +
             ".err; echo $? > tool" + std::to_string(t) + ".status; } & ";
    cmd += "wait";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (int p = 1; p <= kPrograms; ++p) {
      const std::string name = "program" + std::to_string(p);
      EXPECT_EQ(slurp(run / "start" / (name + ".status")), "0\n")
          << "round " << round << ", " << name << ": " << slurp(run / "start" / (name + ".err"));
    }
    for (int t = 1; t <= kBatchTools; ++t) {
      const std::string name = "tool" + std::to_string(t);
      EXPECT_EQ(slurp(run / "start" / (name + ".status")), "0\n")
          << "round " << round << ", " << name << ": " << slurp(run / "start" / (name + ".err"));
    }
    const fs::path data = run / "home" / ".local" / "share" / "quorix87";
    for (const char* file : {"QUORIX.DEF", "QUORIX.ATL", "PREFIX.ATL", "WORLD.ALL", "SEA-MAP.DAT"})
      EXPECT_TRUE(slurp(data / file) == slurp(shipped / file))
          << "round " << round << ": " << file << " is not the shipped one";
    for (const auto& e : fs::directory_iterator(data)) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(name.find('.', name.find('.') + 1), std::string::npos) << "a temporary left: " << name;
    }
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace quorix::test
