// Temporary files beside the files the programs rewrite: made exclusively,
// locked while written, and removed at a start only when their writer is
// gone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/file_store.hpp"
#include "../support/file_size_limit.hpp"
#include "../support/file_text.hpp"
#include "../support/scratch_dir.hpp"

namespace quorix::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void makeOld(const fs::path& file) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(5));
}

// What a rewrite leaves when its program is killed between the temporary
// file and the rename is removed at the next start; a temporary another
// program is writing (locked, or only just made) is not, nor anything that
// is not a temporary of the program's own files.
TEST(StaleTemporaries, OnlyThoseNoLiveWriterHoldsAreRemoved) {
  const fs::path dir = scratchDir("stale");
  for (const char* name :
       {"QUORIX.DEF.a1B2c3", "QUORIX1.SCR.XyZ789", "QUORIX.DEF", "QUORIX.DEF.toolong7", "QUORIX.DEF.bak",
        "OTHER.TXT.a1B2c3", "QUORIX.DEF.ab-d_f", "QUORIX.DEF.Locked", "QUORIX.DEF.Young1"}) {
    std::ofstream(dir / name) << "x";
    if (std::string(name) != "QUORIX.DEF.Young1") makeOld(dir / name);
  }
  // A writer in another process holds its lock; a second open of the file
  // here stands for it (the lock belongs to the open file).
  const int writer = ::open((dir / "QUORIX.DEF.Locked").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  // A link named like a temporary is not followed, nor its target removed.
  std::ofstream(dir / "target") << "kept";
  fs::create_symlink(dir / "target", dir / "QUORIX.DEF.Link01");

  const FileStore files(dir.string());
  EXPECT_EQ(files.removeStaleTemporaries({"QUORIX.DEF", "QUORIX1.SCR"}), 2);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"OTHER.TXT.a1B2c3", "QUORIX.DEF", "QUORIX.DEF.Link01",
                                                    "QUORIX.DEF.Locked", "QUORIX.DEF.Young1", "QUORIX.DEF.ab-d_f",
                                                    "QUORIX.DEF.bak", "QUORIX.DEF.toolong7", "target"}));
  ::close(writer);
  EXPECT_EQ(files.removeStaleTemporaries({"QUORIX.DEF"}), 1) << "its writer gone, the old temporary goes too";
  fs::remove_all(dir);
}

// A temporary is a new file of its own: a link or a file already under any
// name it could take is never opened, and the writer holds its lock.
TEST(StaleTemporaries, TemporariesAreMadeExclusivelyAndLocked) {
  const fs::path dir = scratchDir("temporary");
  std::ofstream(dir / "victim") << "untouched";
  std::string name;
  const int fd = createTemporaryBeside((dir / "QUORIX.DEF").string(), name);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fs::path(name).parent_path(), dir);
  const int other = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), -1) << "locked by its writer";
  ::close(other);
  ::close(fd);
  EXPECT_EQ(slurp(dir / "victim"), "untouched");
  fs::remove_all(dir);
}

// Seeding makes a file only where none is: the one already there (another
// program's seed, the operator's rewrite) stays as it is.
TEST(WriteIfAbsent, MakesANewFileWholeAndNeverReplacesOne) {
  const fs::path dir = scratchDir("absent");
  bool there = true;
  ASSERT_TRUE(writeFileIfAbsent((dir / "QUORIX.DEF").string(), "shipped", there));
  EXPECT_FALSE(there);
  std::ofstream(dir / "QUORIX.DEF", std::ios::trunc) << "mine";
  EXPECT_FALSE(writeFileIfAbsent((dir / "QUORIX.DEF").string(), "shipped", there));
  EXPECT_TRUE(there);
  EXPECT_EQ(slurp(dir / "QUORIX.DEF"), "mine");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"QUORIX.DEF"}) << "no temporary left";
  fs::remove_all(dir);
}

// An output file the operator names: replaced whole or not at all; a link
// is followed to its target; a device takes the bytes as they are.
TEST(OutputFile, ReplacedThroughATemporaryFollowingLinksAndWritingDevices) {
  const fs::path dir = scratchDir("output");
  std::ofstream(dir / "report.txt") << "old report";
  fs::permissions(dir / "report.txt", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(writeOutputFile((dir / "report.txt").string(), "new report"));
  EXPECT_EQ(slurp(dir / "report.txt"), "new report");
  EXPECT_EQ(fs::status(dir / "report.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write)
      << "the replaced file's permissions kept";
  fs::create_symlink(dir / "report.txt", dir / "latest.txt");
  ASSERT_TRUE(writeOutputFile((dir / "latest.txt").string(), "through the link"));
  EXPECT_TRUE(fs::is_symlink(dir / "latest.txt"));
  EXPECT_EQ(slurp(dir / "report.txt"), "through the link");
  EXPECT_TRUE(writeOutputFile("/dev/null", "gone"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_FALSE(writeOutputFile((dir / "no" / "such" / "folder.txt").string(), "x"));
  {
    const FileSizeLimit fullDisk(64);
    EXPECT_FALSE(writeOutputFile((dir / "report.txt").string(), std::string(1000, 'r')));
  }
  EXPECT_EQ(slurp(dir / "report.txt"), "through the link") << "a full disk leaves the old file whole";
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"latest.txt", "report.txt"}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorix::test
