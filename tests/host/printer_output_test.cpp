// Printed output under faults: a full disk (a file-size limit stands for
// it), print commands that never read or never end, pages far larger than
// the chunks the output is handed on in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "host/file_store.hpp"
#include "host/printer_output.hpp"
#include "../support/file_text.hpp"
#include "../support/scratch_dir.hpp"
#include "../support/file_size_limit.hpp"

namespace quorix::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string lines(int count, char fill) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(70, fill) + "\r\n";
  return text;
}

void printLines(PrinterSink& p, int count, char fill) {
  for (int i = 0; i < count; ++i) p.printLine(std::string(70, fill));
}

TEST(PrinterFaults, PageThatDoesNotFitIsCutBackAndNeverPrintedTwice) {
  const fs::path dir = scratchDir("printer");
  FileStore files(dir.string());
  PrinterLimits limits;
  limits.chunkBytes = 1024;  // the big page leaves in many chunks
  PrinterOutput p("", files, limits);
  p.printLine("first");
  p.formFeed();
  ASSERT_EQ(slurp(dir / "QUORIX.PRN"), "first\r\n\f");
  {
    const FileSizeLimit full(4000);
    printLines(p, 200, 'x');  // 14,400 bytes: some chunks fit, then one fails
    p.formFeed();
    EXPECT_EQ(slurp(dir / "QUORIX.PRN"), "first\r\n\f") << "no part of the page is left";
    EXPECT_NE(p.lastError().find("the page was not printed"), std::string::npos) << p.lastError();
  }
  p.printLine("after");
  p.formFeed();
  EXPECT_EQ(slurp(dir / "QUORIX.PRN"), "first\r\n\fafter\r\n\f") << "the failed page is not sent again";
  const PrinterProblem problem = p.takeProblem();
  EXPECT_NE(problem.message, "");
  EXPECT_FALSE(problem.keptInDefaultFile);
  EXPECT_EQ(p.takeProblem().message, "") << "told once";
  fs::remove_all(dir);
}

TEST(PrinterFaults, OutputLeavesInChunksLongBeforeThePageEnds) {
  const fs::path dir = scratchDir("printer");
  FileStore files(dir.string());
  PrinterLimits limits;
  limits.chunkBytes = 4096;
  PrinterOutput p("", files, limits);
  printLines(p, 1000, 'd');  // 72,000 bytes of hop dumps without a form feed
  EXPECT_LT(p.model().bytes().size(), limits.chunkBytes) << "held in memory only up to a chunk";
  EXPECT_GT(fs::file_size(dir / "QUORIX.PRN"), 72000u - limits.chunkBytes);
  p.flush();
  EXPECT_EQ(slurp(dir / "QUORIX.PRN"), lines(1000, 'd'));
  fs::remove_all(dir);
}

TEST(PrinterFaults, LargePageForAPathGoesThroughATemporaryFileAndArrivesWhole) {
  const fs::path dir = scratchDir("printer");
  FileStore files(dir.string());
  PrinterLimits limits;
  limits.chunkBytes = 1000;
  limits.memoryPageBytes = 5000;
  const fs::path target = dir / "out" / "printed.txt";
  fs::create_directories(target.parent_path());
  {
    PrinterOutput p(target.string(), files, limits);
    printLines(p, 300, 'p');
    p.formFeed();
    EXPECT_EQ(p.lastError(), "");
  }
  EXPECT_EQ(slurp(target), lines(300, 'p') + "\f");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left in the program's directory";
  fs::remove_all(dir);
}

TEST(PrinterFaults, CommandsThatDoNotTakeThePageAreEndedInTimeAndThePageKept) {
  const fs::path dir = scratchDir("printer");
  FileStore files(dir.string());
  struct Case {
    const char* target;
    int lineCount;  // 100 lines fit a pipe, 2,000 do not
    const char* said;
  } cases[] = {
      {"|sleep 1000", 100, "did not finish within 300 ms"},
      {"|sleep 1000", 2000, "took no input for 300 ms"},
      {"|head -c 10", 100, "ended before reading the whole page"},
      {"|head -c 10", 2000, "ended before reading the whole page"},
  };
  for (const Case& c : cases) {
    fs::remove(dir / "QUORIX.PRN");
    PrinterLimits limits;
    limits.commandLimit = 300ms;
    PrinterOutput p(c.target, files, limits);
    printLines(p, c.lineCount, 'c');
    const auto start = std::chrono::steady_clock::now();
    p.formFeed();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << c.target << ": not frozen";
    EXPECT_NE(p.lastError().find(c.said), std::string::npos) << c.target << ": " << p.lastError();
    EXPECT_NE(p.lastError().find("page saved to QUORIX.PRN"), std::string::npos) << p.lastError();
    EXPECT_EQ(slurp(dir / "QUORIX.PRN"), lines(c.lineCount, 'c') + "\f") << c.target;
    EXPECT_TRUE(p.takeProblem().keptInDefaultFile);
  }
  fs::remove_all(dir);
}

TEST(PrinterFaults, CommandThatReadsEverythingGetsLargePagesInOrder) {
  const fs::path dir = scratchDir("printer");
  FileStore files(dir.string());
  PrinterLimits limits;
  limits.memoryPageBytes = 10000;  // the page is spooled to a temporary file
  const std::string out = (dir / "job.txt").string();
  {
    PrinterOutput p("|dd status=none of=" + out, files, limits);
    printLines(p, 3000, 'a');
    p.formFeed();
    EXPECT_EQ(p.lastError(), "");
  }
  EXPECT_EQ(slurp(out), lines(3000, 'a') + "\f");
  EXPECT_FALSE(fs::exists(dir / "QUORIX.PRN"));
  fs::remove_all(dir);
}

// A command that hangs costs its time limit once per report, not once per
// page: the later pages go to QUORIX.PRN at once.
TEST(PrinterFaults, HangingCommandIsWaitedForOncePerReport) {
  const fs::path dir = scratchDir("printer");
  FileStore files(dir.string());
  PrinterLimits limits;
  limits.commandLimit = 2s;  // three waits would take 6 s: far from one, even on a loaded machine
  PrinterOutput p("|sleep 1000", files, limits);
  const auto start = std::chrono::steady_clock::now();
  for (int page = 0; page < 3; ++page) {
    p.printLine("page");
    p.formFeed();
  }
  const auto oneReport = std::chrono::steady_clock::now() - start;
  EXPECT_LT(oneReport, 4500ms) << "three pages, one wait";
  EXPECT_EQ(slurp(dir / "QUORIX.PRN"), "page\r\n\fpage\r\n\fpage\r\n\f");
  EXPECT_TRUE(p.takeProblem().keptInDefaultFile);
  // The next report tries the command again.
  p.printLine("next");
  const auto again = std::chrono::steady_clock::now();
  p.formFeed();
  EXPECT_GE(std::chrono::steady_clock::now() - again, 1900ms);
  fs::remove_all(dir);
}

TEST(PrinterFaults, SameFailureOnEveryPageIsReportedOnceUntilLookedAt) {
  const fs::path dir = scratchDir("printer");
  FileStore files(dir.string());
  PrinterOutput p("|false", files);
  testing::internal::CaptureStderr();
  for (int page = 0; page < 4; ++page) {
    p.printLine("page");
    p.formFeed();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("quorix87:"), err.rfind("quorix87:")) << err;
  EXPECT_EQ(slurp(dir / "QUORIX.PRN"), "page\r\n\fpage\r\n\fpage\r\n\fpage\r\n\f") << "every page kept once";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorix::test
