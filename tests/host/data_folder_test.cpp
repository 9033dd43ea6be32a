// The data-folder rule: the operator's folder is used as it is; started
// anywhere else the programs work in their own folder, seeded once from the
// installed data and never overwritten.
#include "host/data_folder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../support/file_text.hpp"

namespace fs = std::filesystem;
using quorix::chooseDataFolder;
using quorix::DataFolderError;
using quorix::DataFolderInputs;

namespace {

class DataFolderRule : public testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() /
                  ("quorix-data-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
  fs::path start = root / "start";
  fs::path seed = root / "installed";

  void SetUp() override {
    fs::create_directories(start);
    fs::create_directories(seed);
    for (const char* name : {"QUORIX.DEF", "QUORIX.ATL", "PREFIX.ATL", "WORLD.ALL", "SEA-MAP.DAT"})
      write(seed / name, std::string("shipped ") + name);
  }
  void TearDown() override { fs::remove_all(root); }

  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

  DataFolderInputs inputs() const {
    DataFolderInputs in;
    in.currentFolder = start;
    in.xdgDataHome = (root / "xdg").string();
    in.home = (root / "home").string();
    in.seedFolders = {root / "not-installed", seed};
    return in;
  }
};

TEST_F(DataFolderRule, EmptyFolderWorksInTheSeededXdgFolder) {
  DataFolderError error;
  const auto folder = chooseDataFolder(inputs(), error);
  ASSERT_TRUE(folder) << error.message;
  EXPECT_EQ(folder->folder, root / "xdg" / "quorix87");
  EXPECT_FALSE(folder->isCurrentFolder);
  EXPECT_EQ(folder->seeded.size(), 5u);
  EXPECT_EQ(quorix::test::slurp(folder->folder / "QUORIX.ATL"), "shipped QUORIX.ATL");
  EXPECT_TRUE(fs::is_empty(start)) << "the start folder is left alone";
}

TEST_F(DataFolderRule, SeedingNeverOverwritesTheOperatorsFiles) {
  const fs::path mine = root / "xdg" / "quorix87";
  fs::create_directories(mine);
  write(mine / "QUORIX.DEF", "my settings");
  write(mine / "QUORIX1.SCR", "my cache");
  DataFolderError error;
  const auto folder = chooseDataFolder(inputs(), error);
  ASSERT_TRUE(folder) << error.message;
  EXPECT_EQ(quorix::test::slurp(mine / "QUORIX.DEF"), "my settings");
  EXPECT_EQ(quorix::test::slurp(mine / "QUORIX1.SCR"), "my cache");
  EXPECT_EQ(folder->seeded, (std::vector<std::string>{"QUORIX.ATL", "PREFIX.ATL", "WORLD.ALL", "SEA-MAP.DAT"}));
}

TEST_F(DataFolderRule, FolderHoldingAnyDataFileIsUsedAsItIs) {
  for (const char* name : {"QUORIX.DEF", "SEA-MAP.DAT", "QUORIX2.SCR"}) {
    const fs::path own = start / name;
    write(own, "x");
    DataFolderError error;
    const auto folder = chooseDataFolder(inputs(), error);
    ASSERT_TRUE(folder) << error.message;
    EXPECT_TRUE(folder->isCurrentFolder) << name;
    EXPECT_EQ(folder->folder, start);
    EXPECT_FALSE(fs::exists(root / "xdg")) << name << ": nothing made elsewhere";
    fs::remove(own);
  }
}

TEST_F(DataFolderRule, ChosenFolderWinsEvenOverAFolderWithFiles) {
  write(start / "QUORIX.DEF", "x");
  DataFolderInputs in = inputs();
  in.chosen = root / "chosen";
  DataFolderError error;
  const auto folder = chooseDataFolder(in, error);
  ASSERT_TRUE(folder) << error.message;
  EXPECT_EQ(folder->folder, root / "chosen");
  EXPECT_EQ(quorix::test::slurp(root / "chosen" / "WORLD.ALL"), "shipped WORLD.ALL");
}

TEST_F(DataFolderRule, WithoutXdgTheHomeFolderAndARelativeXdgIsIgnored) {
  for (const std::string xdg : {"", "relative/xdg"}) {
    DataFolderInputs in = inputs();
    in.xdgDataHome = xdg;
    DataFolderError error;
    const auto folder = chooseDataFolder(in, error);
    ASSERT_TRUE(folder) << error.message;
    EXPECT_EQ(folder->folder, root / "home" / ".local" / "share" / "quorix87") << xdg;
  }
}

TEST_F(DataFolderRule, FolderThatCannotBeMadeOrSeededIsAClearError) {
  write(root / "plain-file", "not a folder");
  struct Case {
    const char* what;
    DataFolderInputs in;
    std::string wanted;
  };
  DataFolderInputs underAFile = inputs();
  underAFile.xdgDataHome = (root / "plain-file").string();
  DataFolderInputs noSeed = inputs();
  noSeed.seedFolders = {root / "not-installed"};
  DataFolderInputs noHome = inputs();
  noHome.xdgDataHome.clear();
  noHome.home.clear();
  // A relative HOME is refused, not taken inside the folder started in; a
  // relative XDG_DATA_HOME does not stand in for it.
  DataFolderInputs relativeHome = inputs();
  relativeHome.xdgDataHome = "relative/xdg";
  relativeHome.home = "relative/home";
  for (const Case& c : {Case{"under a file", underAFile, "cannot create data folder"},
                        Case{"nothing installed", noSeed, "no installed data"}, Case{"no home", noHome, "--data-dir"},
                        Case{"relative home", relativeHome, "HOME (relative/home) is not an absolute path"}}) {
    DataFolderError error;
    EXPECT_FALSE(chooseDataFolder(c.in, error)) << c.what;
    EXPECT_NE(error.message.find(c.wanted), std::string::npos) << c.what << ": " << error.message;
  }
  EXPECT_FALSE(fs::exists(fs::current_path() / "relative")) << "nothing made under the current folder";
}

// A folder the process may not write into: the program (which rewrites
// QUORIX.DEF and the map caches) is refused it; the batch tool, which only
// reads, is served by it when it holds every shipped file.
TEST_F(DataFolderRule, ReadOnlyFolderServesOnlyAReaderAndOnlyWhenComplete) {
  const fs::path shared = root / "shared";
  fs::create_directories(shared);
  for (const char* name : {"QUORIX.DEF", "QUORIX.ATL", "PREFIX.ATL", "WORLD.ALL", "SEA-MAP.DAT"})
    write(shared / name, std::string("shared ") + name);
  const fs::path partial = root / "partial";
  fs::create_directories(partial);
  write(partial / "QUORIX.ATL", "mine");
  struct Case {
    fs::path folder;
    bool readsOnly;
    bool served;
  };
  for (const Case& c : {Case{shared, false, false}, Case{shared, true, true}, Case{partial, true, false}}) {
    DataFolderInputs in = inputs();
    in.chosen = c.folder;
    in.readsOnly = c.readsOnly;
    in.mayWrite = [](const fs::path&) { return false; };
    DataFolderError error;
    const auto folder = chooseDataFolder(in, error);
    const std::string what = c.folder.filename().string() + (c.readsOnly ? ", reader" : ", program");
    EXPECT_EQ(folder.has_value(), c.served) << what << ": " << error.message;
    if (folder) {
      EXPECT_EQ(folder->folder, c.folder) << what;
      EXPECT_TRUE(folder->seeded.empty()) << what;
    } else {
      EXPECT_NE(error.message.find("is not writable"), std::string::npos) << what << ": " << error.message;
    }
  }
  EXPECT_EQ(quorix::test::slurp(partial / "QUORIX.ATL"), "mine");
}

TEST(DataFolderOptions, DataDirIsTakenOutAndPathsMadeAbsolute) {
  std::vector<std::string> args = {"--data-dir", "/d", "--def", "my.def", "--output=-", "--chart=c.png", "--lat", "1"};
  std::string error;
  EXPECT_EQ(quorix::takeDataDirOption(args, error), "/d");
  EXPECT_EQ(error, "");
  quorix::makePathOptionsAbsolute(args, {"--def", "--output", "--chart"}, "/start");
  EXPECT_EQ(args,
            (std::vector<std::string>{"--def", "/start/my.def", "--output=-", "--chart=/start/c.png", "--lat", "1"}));

  std::vector<std::string> missingValue = {"--csv", "--date", "03-21"};
  quorix::makePathOptionsAbsolute(missingValue, {"--csv"}, "/start");
  EXPECT_EQ(missingValue, (std::vector<std::string>{"--csv", "--date", "03-21"}));

  std::vector<std::string> bare = {"--data-dir"};
  EXPECT_FALSE(quorix::takeDataDirOption(bare, error));
  EXPECT_EQ(error, "--data-dir needs a folder");
}

// The built tools started in an empty folder: they say where they work and
// predict from there; an impossible data folder ends with status 1.
TEST(DataFolderPrograms, EmptyFolderPredictsFromTheSeededFolderOrFailsClearly) {
  const fs::path root = fs::temp_directory_path() / ("quorix-data-run-" + std::to_string(::getpid()));
  fs::create_directories(root / "empty");
  const std::string tool = std::string(QUORIX_BINARY_DIR) + "/quorix87-predict";
  const auto run = [&](const std::string& xdg, const std::string& args) {
    const std::string cmd = "cd '" + (root / "empty").string() + "' && XDG_DATA_HOME='" + xdg + "' '" + tool + "' " +
                            args + " > out.txt 2> err.txt";
    return WEXITSTATUS(std::system(cmd.c_str()));
  };
  EXPECT_EQ(run((root / "xdg").string(), "--lat 51 --lon 0 --date 03-21 --time 12:00"), 0);
  EXPECT_EQ(quorix::test::slurp(root / "empty" / "err.txt"),
            "quorix87-predict: using data folder " + (root / "xdg" / "quorix87").string() + "\n");
  EXPECT_NE(quorix::test::slurp(root / "empty" / "out.txt").find("Fmuf"), std::string::npos);
  EXPECT_TRUE(fs::exists(root / "xdg" / "quorix87" / "QUORIX.ATL"));

  std::ofstream(root / "file") << "x";
  EXPECT_EQ(run((root / "file").string(), "--lat 51 --lon 0 --date 03-21 --time 12:00"), 1);
  EXPECT_NE(quorix::test::slurp(root / "empty" / "err.txt").find("cannot create data folder"), std::string::npos);

  const std::string version = "cd '" + (root / "empty").string() + "' && '" + tool + "' --version > out.txt";
  EXPECT_EQ(std::system(version.c_str()), 0);
  EXPECT_EQ(quorix::test::slurp(root / "empty" / "out.txt").rfind("quorix87-predict 7.1", 0), 0u);
  fs::remove_all(root);
}

}  // namespace
