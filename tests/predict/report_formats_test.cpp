// The report's tables, chart and PDF through the real engine, against the
// text report of the same request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_format.hpp"
#include "engine_folder.hpp"
#include "../support/text_fields.hpp"
#include "reports/path_header.hpp"
#include "../support/file_size_limit.hpp"
#include "../support/file_text.hpp"

namespace quorix {
namespace {

using nlohmann::json;
using ReportFormats = test::EngineFolder;

// Every run in these tests starts with these arguments, so outputs of different formats describe
// the same path, date and hour and can be compared value by value.
const std::vector<std::string> kRequest = {"--def", "worked.def", "--lat", "51", "--lon", "0",
                                           "--date", "03-21", "--time", "07:00"};

std::vector<std::string> with(std::vector<std::string> more) {
  std::vector<std::string> all = kRequest;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

using quorix::test::split;

// The report's lines from each hour line ("T=...") to the next.
std::vector<std::vector<std::string>> hourBlocks(const std::string& report) {
  // Lines ahead of the first hour line belong to no block and are dropped. The first form feed
  // ends the search, and the line holding it is left out.
  std::vector<std::vector<std::string>> blocks;
  for (std::string line : split(report, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("T=", 0) == 0) blocks.emplace_back();
    if (line.find('\f') != std::string::npos) break;
    if (!blocks.empty()) blocks.back().push_back(line);
  }
  return blocks;
}

// strtof goes from the decimal text straight to the nearest float, so a value written with enough
// digits compares equal to the one it came from.
float f(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// The text report is taken first and serves as the reference: the CSV is checked against its
// printed lines, then the JSON against the CSV. Each run replaces what `out` holds, so the report
// is copied before the next one.
TEST_F(ReportFormats, CsvAndJsonHoldTheReportsValues) {
  ASSERT_EQ(run(with({"--report"})), 0) << err.str();
  const std::string report = out.str();
  const auto blocks = hourBlocks(report);
  ASSERT_EQ(blocks.size(), 25u);

  ASSERT_EQ(run(with({"--report", "--format", "csv"})), 0) << err.str();
  const std::vector<std::string> rows = split(out.str(), '\n');
  EXPECT_EQ(out.str().find('\r'), std::string::npos);  // LF line ends
  ASSERT_EQ(rows.size(), 1u + 25u * 8u);  // the header, then 25 hours of the table's 8 bands
  EXPECT_EQ(rows[0], "utc,local,fmuf,fluf,fecof,hops,elevation,freq,ltx,lrx,lref,labs,prcv,feasible,best,home_grid,"
                     "dx_grid");
  int feasibleRows = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string> c = split(rows[r], ',');
    ASSERT_EQ(c.size(), 17u) << rows[r];
    // Rows run hour by hour with 8 bands each: rows 1 to 8 are hour 0, row 9 starts hour 1 and row
    // 200 is the last band of hour 24.
    const std::size_t hour = (r - 1) / 8;
    EXPECT_EQ(f(c[0]), static_cast<float>(hour));
    const std::vector<std::string>& block = blocks[hour];
    // The hour line: local time and the path values.
    PathPrediction p;
    // The path values are put back into a PathPrediction so that the program's own formatter makes
    // the text to look for.
    p.Fmuf = f(c[2]);
    p.Fluf = f(c[3]);
    p.FEcof = f(c[4]);
    p.hops = std::atoi(c[5].c_str());
    // The pattern is 7 characters wide, two for "T=" and five for the number, so local time 7
    // reads "T=  7.0".
    EXPECT_EQ(block[0].substr(0, 7), formatUsing("T=###.#", {static_cast<double>(f(c[1]))})) << block[0];
    // 32 characters take in the three frequencies and end just before "MHz"; the hops are compared
    // in the summary test, which looks for the whole line.
    EXPECT_NE(block[0].find(mufLineText(p).substr(0, 32)), std::string::npos) << block[0] << " / " << rows[r];
    // A feasible band is a row of the printed table, to the printed precision.
    const std::string printed = formatUsing("##.# #### ###.# ###.# ###.# ###.#  ",
                                            {static_cast<double>(f(c[7])), static_cast<double>(f(c[12])), static_cast<double>(-f(c[10])), static_cast<double>(f(c[11])),
                                             static_cast<double>(-f(c[8])), static_cast<double>(-f(c[9]))});
    // lref, ltx and lrx were negated above because the printed table shows them with the opposite
    // sign. Rows not marked feasible are not looked up.
    if (c[13] == "1") {
      ++feasibleRows;
      EXPECT_TRUE(contains(block, printed)) << "hour " << hour << ": " << printed;
    }
    EXPECT_EQ(c[15], "FN20ma");  // 40 N 75 W
    EXPECT_EQ(c[16], "JO01aa");  // 51 N 0 E: the corner of JO01
  }
  // Without this the look-up above could pass by never running. More than 25 means some hour has
  // at least two feasible bands.
  EXPECT_GT(feasibleRows, 25);

  ASSERT_EQ(run(with({"--report", "--format=json"})), 0) << err.str();
  const json doc = json::parse(out.str());
  const json& path = doc["path"];
  EXPECT_EQ(path["home"]["grid"], "FN20ma");
  EXPECT_EQ(path["dx"]["grid"], "JO01aa");
  EXPECT_EQ(path["dx"]["lon"], 0.0);
  EXPECT_EQ(path["long_path"], false);
  EXPECT_EQ(path["month"], 3);
  EXPECT_EQ(path["date"], "03-21");
  EXPECT_EQ(path["ssn"], 100.0);
  EXPECT_EQ(path["method"], 2);
  EXPECT_EQ(path["method_text"], "MiniMUF 3.5 using All Bounces");
  EXPECT_EQ(path["title"], buildTitle("", "Lat=  51 .. Long=  0"));
  // The JSON numbers go through the report's own formatting, so rounding is the same on both
  // sides. "Az=" follows the range text with nothing between.
  const std::string rangeLine = rangeLineText(path["range_km"].get<float>());
  EXPECT_NE(report.find(rangeLine + "Az=" + formatUsing("####", {path["azimuth"].get<double>()})),
            std::string::npos)
      << rangeLine;
  // The division may round differently on the two sides, so a few units in the last place are
  // allowed here, unlike in the exact comparisons below.
  EXPECT_FLOAT_EQ(path["range_nm"].get<float>(), path["range_km"].get<float>() / 1.85f);
  ASSERT_EQ(doc["hours"].size(), 25u);
  // The same values as the CSV, to the last bit.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string> c = split(rows[r], ',');
    // The flat row number splits into hour and band: row 10 is (10 - 1) / 8 = 1 and (10 - 1) % 8 =
    // 1, the second band of the second hour.
    const json& h = doc["hours"][(r - 1) / 8];
    const json& b = h["bands"][(r - 1) % 8];
    EXPECT_EQ(h["fmuf"].get<float>(), f(c[2]));
    EXPECT_EQ(h["elevation"].get<float>(), f(c[6]));
    EXPECT_EQ(b["prcv"].get<float>(), f(c[12]));
    EXPECT_EQ(b["lref"].get<float>(), f(c[10]));
    EXPECT_EQ(b["feasible"].get<bool>(), c[13] == "1");
    EXPECT_EQ(b["best"].get<bool>(), c[14] == "1");
    EXPECT_NE(report.find(formatUsing("GMT=###.#", {h["gmt"].get<double>()})), std::string::npos);
  }
}

// With neither --report nor --summary the format applies to the summary, so there is one header
// and 8 band rows, all for the local time asked for.
TEST_F(ReportFormats, TheSummaryIsOneHour) {
  ASSERT_EQ(run(with({})), 0) << err.str();
  const std::string summary = out.str();
  ASSERT_EQ(run(with({"--format", "csv"})), 0) << err.str();
  const std::vector<std::string> rows = split(out.str(), '\n');
  ASSERT_EQ(rows.size(), 9u);
  int best = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string> c = split(rows[r], ',');
    EXPECT_EQ(f(c[1]), 7.0f);
    PathPrediction p;
    p.Fmuf = f(c[2]);
    p.Fluf = f(c[3]);
    p.FEcof = f(c[4]);
    p.hops = std::atoi(c[5].c_str());
    EXPECT_NE(summary.find(mufLineText(p)), std::string::npos) << summary;
    best += c[14] == "1" ? 1 : 0;
  }
  // Just one band of the hour may carry the mark.
  EXPECT_EQ(best, 1);
  // Naming --summary outright must give the same single hour as leaving it out.
  ASSERT_EQ(run(with({"--summary", "--format", "json"})), 0) << err.str();
  const json doc = json::parse(out.str());
  ASSERT_EQ(doc["hours"].size(), 1u);
  EXPECT_EQ(doc["hours"][0]["local"], 7.0);
}

// Lines without trailing blanks, and no empty lines first or last (pdftotext
// leaves those out of a page).
std::vector<std::string> trimmed(std::vector<std::string> lines) {
  // Blanks go first, so a line of nothing but blanks becomes empty and the two loops after this
  // can drop it. Empty lines in the middle stay, since they hold the spacing of the page.
  for (std::string& l : lines)
    while (!l.empty() && (l.back() == ' ' || l.back() == '\r')) l.pop_back();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

// The report's pages as continuous paper takes them: a new page at each
// form feed and after every `length` lines.
std::vector<std::vector<std::string>> paperPages(const std::string& bytes, std::size_t length) {
  // One page is open from the start, and `line` gathers characters until a CR LF pair or a form
  // feed closes it.
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      pages.back().push_back(line);
      line.clear();
      ++i;
      // The next page opens as soon as this one is full. A form feed straight after the last line
      // of a full page would therefore leave an empty page between, as it does on continuous
      // paper.
      if (pages.back().size() == length) pages.emplace_back();
    } else if (bytes[i] == '\f') {
      // Text begun before a form feed belongs to the page being left.
      if (!line.empty()) pages.back().push_back(line);
      line.clear();
      pages.emplace_back();
    } else {
      line += bytes[i];
    }
  }
  // A report that ends in a form feed has opened one page more than it prints on.
  if (pages.back().empty()) pages.pop_back();
  // Trimming waits until the pages are cut, because blank lines count towards the page length.
  for (auto& page : pages) page = trimmed(page);
  return pages;
}

TEST_F(ReportFormats, ThePdfHasTheReportsLinesOnItsPages) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(run(with({"--report"})), 0) << err.str();
  const std::string report = out.str();
  struct Paper {
    const char* name;
    std::size_t lines;
    const char* columnWidth;  // points: 80 columns across the width less 0.3 inch each side
  };
  // Letter is 8.5 by 11 inches: (8.5 - 0.6) * 72 / 80 = 7.11 points a column, and 66 lines make 6
  // to the inch. A4, 11.69 inches high, holds 70 lines at that spacing.
  for (const Paper& paper : {Paper{"letter", 66, "7.11"}, Paper{"a4", 70, "6.9009"}}) {
    ASSERT_EQ(run(with({"--report", "--format", "pdf", "--paper", paper.name, "--output", "report.pdf"})), 0)
        << err.str();
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(std::system((std::string("pdftotext -fixed ") + paper.columnWidth + " report.pdf report.txt").c_str()), 0);
    // pdftotext ends each page with a form feed and leaves out its empty last lines.
    std::vector<std::string> pdfPages = split(test::slurp("report.txt"), '\f');
    if (!pdfPages.empty() && pdfPages.back().empty()) pdfPages.pop_back();
    const auto expected = paperPages(report, paper.lines);
    // This must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(pdfPages.size(), expected.size()) << paper.name;
    for (std::size_t p = 0; p < expected.size(); ++p) {
      std::vector<std::string> lines = trimmed(split(pdfPages[p], '\n'));
      ASSERT_FALSE(lines.empty());
      // The left margin, as wide as the first line's indent on page 1.
      const std::size_t margin = split(pdfPages[0], '\n')[0].find("Predicting");
      // A line shorter than the margin becomes empty; substr would throw on a start beyond its
      // end.
      for (std::string& l : lines) l = l.size() >= margin ? l.substr(margin) : std::string();
      EXPECT_EQ(lines, expected[p]) << paper.name << " page " << p + 1;
    }
  }
  // Letter: 66 lines, 66 more, the rest of the 25 hours, the chart page.
  ASSERT_EQ(paperPages(report, 66).size(), 4u);
  EXPECT_EQ(paperPages(report, 66)[0].size(), 66u);  // full, with no form feed
}

TEST_F(ReportFormats, FormatsRefuseWhatTheyCannotShow) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* errorPart;
  };
  // Arguments that are wrong or do not go together end with status 2, a file that cannot be
  // written with status 1.
  const Case cases[] = {
      {with({"--format", "xml"}), 2, "text, csv, json or pdf"},
      {with({"--format", "pdf"}), 2, "give --report"},
      {with({"--format", "pdf", "--summary", "--report"}), 2, "give --report"},
      {with({"--format", "csv", "--diagnostic"}), 2, "no csv or json form"},
      {with({"--format", "json", "--summary", "--report"}), 2, "not both"},
      {with({"--chart", "c.gif"}), 2, ".png, .svg or .pdf"},
      {with({"--paper", "legal", "--report", "--format", "pdf"}), 2, "a4 or letter"},
      {with({"--output", "no/such/folder/out.csv", "--format", "csv"}), 1, "cannot write no/such/folder/out.csv"},
      {with({"--chart", "no/such/folder/c.png"}), 1, "cannot write no/such/folder/c.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.status) << c.errorPart;
    EXPECT_NE(err.str().find(c.errorPart), std::string::npos) << err.str();
  }
}

// A disk that fills up while the report is written (a file-size limit
// stands for it) fails the run and leaves the file it would have replaced
// as it was, not cut short.
TEST_F(ReportFormats, AnOutputThatCannotBeWrittenWholeLeavesTheOldFile) {
  std::ofstream("out.txt") << "yesterday's report";
  {
    const test::FileSizeLimit fullDisk(512);
    EXPECT_EQ(run(with({"--report", "--output", "out.txt"})), 1);
  }
  EXPECT_NE(err.str().find("out.txt"), std::string::npos) << err.str();
  EXPECT_EQ(test::slurp("out.txt"), "yesterday's report");
}

// Asking for a chart switches off the summary that a run without options for output would print.
// day.PDF shows that the ending counts in capitals too.
TEST_F(ReportFormats, AChartAloneWritesOnlyTheChart) {
  for (const char* name : {"day.png", "day.svg", "day.PDF"}) {
    ASSERT_EQ(run(with({"--chart", name})), 0) << err.str();
    EXPECT_EQ(out.str(), "");
    const std::string bytes = test::slurp(name);
    // Five bytes are enough to tell the three file signatures apart.
    const std::string start = bytes.substr(0, 5);
    EXPECT_TRUE(start == "\x89PNG\r" || start == "<?xml" || start == "%PDF-") << name << ": " << start;
  }
  // Beside another output, that output is unchanged.
  ASSERT_EQ(run(with({})), 0);
  const std::string summary = out.str();
  // With --summary named, the chart no longer takes its place, and the text must match the run
  // without a chart byte for byte.
  ASSERT_EQ(run(with({"--summary", "--chart", "day.png"})), 0);
  EXPECT_EQ(out.str(), summary);
}

}  // namespace
}  // namespace quorix
