// Files by bare name, the saved memory block, the printer targets, the
// clock texts and the key script markers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "host/file_store.hpp"
#include "platform/headless/key_script.hpp"
#include "host/memory_block.hpp"
#include "host/printer_output.hpp"
#include "platform_session.hpp"

namespace quorix::test {
namespace {

namespace fs = std::filesystem;

TEST(Files, BareNamesOnlyAndAtomicReplace) {
  Session s;
  EXPECT_FALSE(s.p().canOpen("QUORIX.DEF"));
  EXPECT_EQ(s.p().readFile("QUORIX.DEF"), std::nullopt);
  ASSERT_TRUE(s.p().writeFileAtomic("QUORIX.DEF", "old"));
  ASSERT_TRUE(s.p().writeFileAtomic("QUORIX.DEF", "new\r\n"));
  EXPECT_EQ(s.p().readFile("QUORIX.DEF"), "new\r\n");
  EXPECT_TRUE(s.p().canOpen("QUORIX.DEF"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(s.dir)) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left behind";
  EXPECT_FALSE(s.p().writeFileAtomic("../escape", "x"));
  EXPECT_FALSE(s.p().canOpen("sub/QUORIX.DEF"));
  fs::create_directory(s.dir / "WORLD.ALL");
  EXPECT_FALSE(s.p().canOpen("WORLD.ALL")) << "a directory is not a file";
}

TEST(Files, FailedReplaceLeavesNoTemporaryFile) {
  Session s;
  fs::create_directories(s.dir / "QUORIX.DEF" / "inside");  // rename over it must fail
  EXPECT_FALSE(s.p().writeFileAtomic("QUORIX.DEF", "new"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(s.dir)) ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(fs::is_directory(s.dir / "QUORIX.DEF" / "inside"));
}

TEST(Files, DataFilesAreCheckedBeforeAByteIsRead) {
  Session s;
  ASSERT_EQ(mkfifo((s.dir / "fifo").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", s.dir / "zero");
  fs::create_directory(s.dir / "folder");
  std::ofstream(s.dir / "ten") << "0123456789";
  const FileStore files(s.dir.string());
  const struct {
    const char* name;
    std::size_t limit;
    DataFileProblem problem;
  } cases[] = {
      {"fifo", 100, DataFileProblem::notRegular},  // no writer: a blocking open would never return
      {"zero", 100, DataFileProblem::notRegular},  // a device would be read for ever
      {"folder", 100, DataFileProblem::missing},   // as canOpen says: no file of that name
      {"absent", 100, DataFileProblem::missing},
      {"ten", 9, DataFileProblem::tooLarge},
      {"ten", 10, DataFileProblem::none},
  };
  for (const auto& c : cases) {
    const DataFileRead r = files.readData(c.name, c.limit);
    EXPECT_EQ(r.problem, c.problem) << c.name << " " << c.limit;
    EXPECT_EQ(r.bytes.has_value(), c.problem == DataFileProblem::none) << c.name;
  }
  EXPECT_EQ(files.readData("ten", 10).bytes, "0123456789");
  EXPECT_TRUE(s.p().canOpen("fifo")) << "there, so the missing-file prompt does not ask for it";
  EXPECT_EQ(s.p().readDataFile("fifo", 100).problem, "not a regular file");
  EXPECT_EQ(s.p().readDataFile("ten", 9).problem, "larger than 9 bytes");
}

TEST(MemoryBlock, MapHalfFileIsExactlyTheHeaderAnd65000Bytes) {
  Session s;
  std::vector<std::uint16_t> half(kMapHalfWords);
  for (std::size_t i = 0; i < half.size(); ++i) half[i] = static_cast<std::uint16_t>(i * 2654435761u);
  ASSERT_TRUE(s.p().saveBlock("QUORIX1.SCR", half.data(), kMapHalfFileBytes));
  const std::string file = readBytes(s.dir / "QUORIX1.SCR");
  ASSERT_EQ(file.size(), 7u + 65000u);
  const std::string header("\xFD\x00\x00\x00\x00\xE8\xFD", 7);  // FD, segment 0, offset 0, length 65000 LE
  EXPECT_EQ(file.substr(0, 7), header);
  EXPECT_EQ(static_cast<unsigned char>(file[7]), half[0] & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(file[8]), half[0] >> 8);
  std::vector<std::uint16_t> back(kMapHalfWords, 0xAAAA);
  ASSERT_TRUE(s.p().loadBlock("QUORIX1.SCR", back.data(), back.size() * 2));
  EXPECT_TRUE(std::equal(half.begin(), half.begin() + 32500, back.begin()));
  EXPECT_EQ(back[32500], 0xAAAA) << "the last word is beyond the 65,000 saved bytes";
}

TEST(MemoryBlock, BadFilesAreRefusedWithoutOverrun) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"short header", std::string("\xFD\x00\x00", 3)},
      {"wrong first byte", std::string("\xFE\x00\x00\x00\x00\x01\x00X", 8)},
      {"fewer data than the length says", std::string("\xFD\x00\x00\x00\x00\x10\x00" "abc", 10)},
  };
  char out[4] = {'-', '-', '-', '-'};
  for (const Case& c : cases) EXPECT_EQ(decodeMemoryBlock(c.bytes, out, sizeof out), std::nullopt) << c.what;
  const std::string longer = *encodeMemoryBlock("abcdefgh", 8);
  EXPECT_EQ(decodeMemoryBlock(longer, out, sizeof out), 4u) << "only what the caller's array holds";
  EXPECT_EQ(std::string(out, 4), "abcd");
  EXPECT_EQ(encodeMemoryBlock(nullptr, 65536), std::nullopt) << "the length word has 16 bits";
}

TEST(Printer, DefaultFileIsAppendedAndFlushedAtFormFeed) {
  Session s;
  {
    std::ofstream(s.dir / "QUORIX.PRN") << "earlier run\r\n";
  }
  s.p().printer().printLine("page one");
  EXPECT_EQ(readBytes(s.dir / "QUORIX.PRN"), "earlier run\r\n") << "nothing before the page ends";
  s.p().printer().formFeed();
  EXPECT_EQ(readBytes(s.dir / "QUORIX.PRN"), "earlier run\r\npage one\r\n\f");
  s.p().printer().print("tail");
  s.platform.reset();  // exit flushes
  EXPECT_EQ(readBytes(s.dir / "QUORIX.PRN"), "earlier run\r\npage one\r\n\ftail");
}

TEST(Printer, ColumnMovesAndWrappingReachTheFile) {
  Session s;
  PrinterSink& p = s.p().printer();
  p.setWidth(80);
  p.print("abc");
  p.moveToColumn(10);
  p.print("X");
  p.moveToColumn(5);  // already past: a new line first
  p.print("Y");
  p.newLine();
  p.print(std::string(85, '-'));
  s.p().flushPrinter();
  EXPECT_EQ(readBytes(s.dir / "QUORIX.PRN"),
            "abc      X\r\n    Y\r\n" + std::string(80, '-') + "\r\n" + std::string(5, '-'));
}

TEST(Printer, PathTarget) {
  const fs::path dir = scratchDir("printer");
  const std::string path = (dir / "out.txt").string();
  {
    FileStore files(dir.string());
    PrinterOutput out(path, files);
    out.printLine("to a path");
  }
  EXPECT_EQ(readBytes(path), "to a path\r\n");
  EXPECT_FALSE(fs::exists(dir / "QUORIX.PRN"));
  fs::remove_all(dir);
}

TEST(Printer, UnwritablePathIsReportedAndThePageKept) {
  const fs::path dir = scratchDir("printer");
  FileStore files(dir.string());
  fs::create_directory(dir / "a-folder");
  {
    PrinterOutput p((dir / "a-folder").string(), files);  // a folder cannot be appended to
    p.printLine("kept");
    EXPECT_TRUE(p.flush());
    EXPECT_NE(p.lastError().find("page saved to QUORIX.PRN"), std::string::npos) << p.lastError();
  }
  EXPECT_EQ(readBytes(dir / "QUORIX.PRN"), "kept\r\n") << "the page reaches the default file once";
  fs::remove_all(dir);
}

TEST(Printer, CommandGetsTheBytesOnItsInputWithoutAShell) {
  const fs::path dir = scratchDir("printer");
  const std::string out = (dir / "job.txt").string();
  FileStore files(dir.string());
  {
    PrinterOutput p("|dd status=none of=" + out, files);
    p.printLine("$HOME stays as typed");
    p.formFeed();
    EXPECT_EQ(p.lastError(), "");
  }
  EXPECT_EQ(readBytes(out), "$HOME stays as typed\r\n\f");
  EXPECT_EQ(splitCommandWords("  lp  -d  office "), (std::vector<std::string>{"lp", "-d", "office"}));
  fs::remove_all(dir);
}

TEST(Printer, FailingCommandIsReportedAndThePageKept) {
  const fs::path dir = scratchDir("printer");
  FileStore files(dir.string());
  for (const std::string target : {"|false", "|no-such-command-quorix87"}) {
    fs::remove(dir / "QUORIX.PRN");
    PrinterOutput p(target, files);
    p.printLine("kept");
    p.flush();
    EXPECT_NE(p.lastError(), "") << target;
    EXPECT_EQ(readBytes(dir / "QUORIX.PRN"), "kept\r\n") << target;
  }
  fs::remove_all(dir);
}

TEST(Clock, VirtualClockTextsMoveOnlyWithWait) {
  Session s("{WAIT 61}a{WAIT 86400}b", "12-31-1999 23:58:59");
  EXPECT_EQ(s.p().dateText(), "12-31-1999");
  EXPECT_EQ(s.p().timeText(), "23:58:59");
  s.p().waitKey();
  EXPECT_EQ(s.p().timeText(), "00:00:00");
  EXPECT_EQ(s.p().dateText(), "01-01-2000");
  s.p().waitKey();
  EXPECT_EQ(s.p().dateText(), "01-02-2000");
}

TEST(Clock, RealClockHasTheClassicForm) {
  Session s("", "");
  const std::string d = s.p().dateText(), t = s.p().timeText();
  ASSERT_EQ(d.size(), 10u);
  EXPECT_EQ(d[2], '-');
  EXPECT_EQ(d[5], '-');
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[2], ':');
  EXPECT_EQ(t[5], ':');
}

TEST(Clock, BadClockTextIsRefused) {
  for (const char* text : {"6-21-1991 12:00:00", "06-21-1991", "02-30-1991 12:00:00", "06-21-1991 25:00:00"}) {
    HeadlessOptions o;
    o.clock = text;
    EXPECT_THROW(makeHeadlessBackend(o), ProgramExit) << text;
  }
}

TEST(KeyScript, MarkersAndErrors) {
  const auto items = parseKeyScript("a\r\n{enter}{WAIT 1.5}{SHOT t1}{AHEAD}b{/AHEAD}");
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0].text, "a");
  EXPECT_EQ(items[1].text, "\r");
  EXPECT_EQ(items[2].kind, ScriptItem::Kind::Wait);
  EXPECT_EQ(items[2].seconds, 1.5);
  EXPECT_EQ(items[3].kind, ScriptItem::Kind::Shot);
  EXPECT_EQ(items[3].text, "t1");
  // F11 and F12 are the extended codes 133 and 134; there is no F13.
  EXPECT_EQ(parseKeyScript("{F11}{F12}")[0].text, std::string("\0\x85", 2));
  EXPECT_EQ(parseKeyScript("{F11}{F12}")[1].text, std::string("\0\x86", 2));
  for (const char* bad : {"{F13}", "{WAIT}", "{WAIT x}", "{WAIT -1}", "{SHOT a/b}", "{AHEAD}{WAIT 1}{/AHEAD}",
                          "{AHEAD}a", "{/AHEAD}", "{ENTER", "{NOPE}"})
    EXPECT_THROW(parseKeyScript(bad), KeyScriptError) << bad;
}

}  // namespace
}  // namespace quorix::test
