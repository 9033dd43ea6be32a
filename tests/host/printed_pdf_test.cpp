#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/file_store.hpp"
#include "host/printed_pdf.hpp"
#include "host/printer_output.hpp"
#include "../support/file_text.hpp"
#include "../support/scratch_dir.hpp"

namespace quorix {
namespace {

using Pages = std::vector<std::vector<std::string>>;

std::string lines(int n, const char* text = "x") {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(text) + "\r\n";
  return s;
}

TEST(PrintedPages, NewPageAtEveryFormFeedAndWhenAPageIsFull) {
  struct Case {
    const char* what;
    std::string bytes;
    int linesPerPage;
    std::vector<std::size_t> pageLines;  // lines on each page
  };
  const Case cases[] = {
      {"one line", "abc\r\n", 66, {1}},
      {"a line without its end", "abc", 66, {1}},
      {"form feed ends the page and its open line", "a\r\nb\f", 66, {2}},
      {"text after the last form feed", "a\fb\r\n", 66, {1, 1}},
      {"a full page", lines(66), 66, {66}},
      {"one line more", lines(67), 66, {66, 1}},
      {"A4 holds 70", lines(140), 70, {70, 70}},
      {"a form feed right after a full page adds no page", lines(66) + "\f" + lines(2), 66, {66, 2}},
      {"two form feeds leave an empty page", "a\f\fb", 66, {1, 0, 1}},
      {"a form feed first is an empty page", "\fa", 66, {0, 1}},
      {"lone LF and CR end lines too", "a\nb\rc", 66, {3}},
      {"nothing at all", "", 66, {}},
  };
  for (const Case& c : cases) {
    const Pages pages = printedPages(c.bytes, c.linesPerPage);
    std::vector<std::size_t> got;
    for (const auto& page : pages) got.push_back(page.size());
    EXPECT_EQ(got, c.pageLines) << c.what;
  }
  const Pages pages = printedPages("Freq Prcv\r\n 14.0   3  \r\n\f", 66);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"Freq Prcv", " 14.0   3  "}));  // blanks kept
}

TEST(PrintedPdf, PaperNamesAndTargets) {
  EXPECT_EQ(paperNamed("A4"), Paper::a4);
  EXPECT_EQ(paperNamed("letter"), Paper::letter);
  EXPECT_FALSE(paperNamed("legal"));
  EXPECT_EQ(linesPerPage(Paper::letter), 66);
  EXPECT_EQ(linesPerPage(Paper::a4), 70);
  EXPECT_TRUE(isPdfTarget("report.pdf"));
  EXPECT_TRUE(isPdfTarget("/tmp/Report.PDF"));
  EXPECT_FALSE(isPdfTarget(".pdf"));
  EXPECT_FALSE(isPdfTarget("|lpr x.pdf"));
  EXPECT_FALSE(isPdfTarget("report.prn"));
  std::string error;
  const std::string pdf = printedPdf("hello\r\n\f", Paper::a4, error);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << error;
}

}  // namespace
}  // namespace quorix

namespace quorix::test {
namespace {

namespace fs = std::filesystem;

// The pages go to the document as they are printed; the file is replaced
// by the whole document, every page in it, when the printer closes, and
// holds what it held until then.  A PDF that cannot be written keeps its
// page in QUORIX.PRN.
TEST(PdfPrinter, TheFileBecomesTheWholeDocumentWhenThePrinterCloses) {
  const fs::path dir = scratchDir("pdf-printer");
  FileStore files(dir.string());
  const std::string target = (dir / "out.pdf").string();
  std::ofstream(target) << "the document of an earlier run";
  // A link where the old printer put its temporary is never followed.
  std::ofstream(dir / "victim.txt") << "untouched";
  fs::create_symlink(dir / "victim.txt", dir / "out.pdf.part");
  {
    PrinterOutput p(target, files, {}, Paper::a4);
    p.printLine("page one");
    p.formFeed();
    p.printLine("page two");
    p.formFeed();
    EXPECT_EQ(slurp(target), "the document of an earlier run");
    EXPECT_EQ(p.lastError(), "");
  }
  const std::string pdf = slurp(target);
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos) << "both pages";
  EXPECT_EQ(slurp(dir / "victim.txt"), "untouched");
  EXPECT_FALSE(fs::exists(dir / "QUORIX.PRN"));
  {
    PrinterOutput p((dir / "no" / "such" / "out.pdf").string(), files);
    p.printLine("kept");
    p.formFeed();
    EXPECT_NE(p.lastError().find("page saved to QUORIX.PRN"), std::string::npos) << p.lastError();
  }
  EXPECT_EQ(slurp(dir / "QUORIX.PRN"), "kept\r\n\f");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"QUORIX.PRN", "out.pdf", "out.pdf.part", "victim.txt"}));
  fs::remove_all(dir);
}

// A run killed while it prints (no chance to close) leaves the file as it
// was, whole; the next printer on that file removes the temporary once no
// one holds it.
TEST(PdfPrinter, AKilledRunLeavesTheFileWholeAndItsTemporaryGoesNextTime) {
  const fs::path dir = scratchDir("pdf-killed");
  FileStore files(dir.string());
  const std::string target = (dir / "out.pdf").string();
  std::ofstream(target) << "earlier";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrinterOutput p(target, files);
    p.printLine("a page never put in place");
    p.formFeed();
    ::_exit(0);  // as a kill would: no destructor runs
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(slurp(target), "earlier");
  std::vector<fs::path> temporaries;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != "out.pdf") temporaries.push_back(e.path());
  ASSERT_EQ(temporaries.size(), 1u);
  fs::last_write_time(temporaries[0], fs::file_time_type::clock::now() - std::chrono::minutes(5));
  { PrinterOutput next(target, files); }
  EXPECT_FALSE(fs::exists(temporaries[0]));
  EXPECT_EQ(slurp(target), "earlier") << "nothing printed, nothing replaced";
  fs::remove_all(dir);
}

// Every word of a full page lies inside the printable area: at least a
// quarter inch from the top and bottom edges, and within the side margins,
// for both papers and for the 128-column lines.
TEST(PdfPrinter, FullPagesKeepClearOfThePaperEdges) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  const fs::path dir = scratchDir("pdf-margins");
  struct Case {
    const char* what;
    Paper paper;
    int lines;
    std::size_t columns;
  };
  for (const Case& c : {Case{"letter", Paper::letter, 66, 80}, Case{"a4", Paper::a4, 70, 80},
                        Case{"letter wide", Paper::letter, 66, 128}, Case{"a4 wide", Paper::a4, 70, 128}}) {
    // Tall capitals first and descenders in every column of the last line.
    std::string bytes;
    for (int row = 0; row < c.lines; ++row) bytes += std::string(c.columns, row % 2 == 0 ? 'M' : 'g') + "\r\n";
    std::string error;
    const std::string pdf = printedPdf(bytes, c.paper, error);
    ASSERT_FALSE(pdf.empty()) << error;
    const fs::path file = dir / "page.pdf";
    {
      std::ofstream out(file, std::ios::binary);
      out << pdf;
    }
    const fs::path boxes = dir / "boxes.html";
    ASSERT_EQ(std::system(("pdftotext -bbox " + file.string() + " " + boxes.string()).c_str()), 0);
    const std::string html = slurp(boxes);
    const auto number = [&](std::size_t from, const char* key) {
      const std::size_t at = html.find(key, from);
      return std::stod(html.substr(at + std::strlen(key)));
    };
    const std::size_t page = html.find("<page ");
    ASSERT_NE(page, std::string::npos) << c.what;
    EXPECT_EQ(html.find("<page ", page + 1), std::string::npos) << c.what << ": one page";
    const double width = number(page, "width=\"");
    const double height = number(page, "height=\"");
    const double edge = 0.25 * 72.0;
    int words = 0;
    double top = height;
    double bottom = 0.0;
    for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
      ++words;
      top = std::min(top, number(at, "yMin=\""));
      bottom = std::max(bottom, number(at, "yMax=\""));
      EXPECT_GE(number(at, "xMin=\""), edge) << c.what;
      EXPECT_LE(number(at, "xMax=\""), width - edge) << c.what;
    }
    EXPECT_EQ(words, c.lines) << c.what;
    EXPECT_GE(top, edge) << c.what;
    EXPECT_LE(bottom, height - edge) << c.what;
    EXPECT_LE(top, 0.5 * 72.0) << c.what << ": the text block still fills the page";
    EXPECT_GE(bottom, height - 0.5 * 72.0) << c.what;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorix::test
