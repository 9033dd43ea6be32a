// quorix87 itself in a tmux pane with the terminal backend: a whole session
// from the title to a prediction and Quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../script_test_support.hpp"
#include "core/grid_index.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

using namespace test;

// The first row holding `text`, or -1.
int rowOf(const std::vector<std::string>& screen, const std::string& text) {
  // Callers must rule out -1 before using the result as an index.
  for (std::size_t r = 0; r < screen.size(); ++r) {
    if (screen[r].find(text) != std::string::npos) return static_cast<int>(r);
  }
  return -1;
}

TEST(ProgramInTmux, SessionFromTitleToPredictionAndQuit) {
  if (const char* tool = missingTool({"tmux"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-program");
  ASSERT_EQ(runScript("", QUORIX_PROGRAM_SCRIPT, {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string()},
                      out),
            0) << slurp(out / "run.txt");
  const std::string stuck = slurp(out / "stuck.txt");
  EXPECT_TRUE(stuck.empty()) << slurp(out / "run.txt") << "\n" << stuck;

  {
    SCOPED_TRACE("the title at its rows and columns, in yellow");
    const auto title = linesOf(slurp(out / "title.txt"));
    const int row = rowOf(title, "QUORIX87 v7.1");
    ASSERT_GE(row, 0) << slurp(out / "title.txt");
    EXPECT_EQ(title[toSize(row)].find("QUORIX87 v7.1 8/10/91"), 27u) << title[toSize(row)];
    const auto ansi = linesOf(slurp(out / "title.ansi"));
    ASSERT_GT(static_cast<int>(ansi.size()), row);
    EXPECT_NE(ansi[toSize(row)].find("93m"), std::string::npos) << ansi[toSize(row)];
  }
  {
    SCOPED_TRACE("the prediction: header, signal table, function-key bar, map");
    const std::string text = slurp(out / "prediction.txt");
    const auto screen = linesOf(text);
    ASSERT_GE(screen.size(), 30u) << text;
    EXPECT_EQ(screen[0].find("Predicting Short Path to"), 0u) << text;
    EXPECT_EQ(screen[1].find("Range="), 0u) << text;
    EXPECT_NE(screen[1].find("Fmuf="), std::string::npos) << text;
    EXPECT_EQ(screen[2].find("Az="), 0u) << text;
    EXPECT_GE(rowOf(screen, "Signal Predictions (dB)"), 3) << text;
    EXPECT_GE(rowOf(screen, "Freq  Lref  Labs Prcv"), 4) << text;
    // VGA: 30 text rows, the bar on the last; in this 100 x 40 pane the map
    // grew, and the bar with it moved down.
    const int bar = rowOf(screen, " F1Pfx F2Ctry F3Lat/Lon");
    ASSERT_GE(bar, 29) << text;
    EXPECT_EQ(screen[toSize(bar)].find(" F1Pfx F2Ctry F3Lat/Lon"), 0u) << text;
    EXPECT_NE(screen[toSize(bar)].find("F9Quit"), std::string::npos) << text;
    // Symbols (block elements, braille, box drawing: all of U+2500..U+28FF
    // begin with E2 94..A3 in UTF-8).
    int symbols = 0;
    for (std::size_t r = 4; r < 29; ++r) {
      for (std::size_t at = screen[r].find('\xE2'); at != std::string::npos; at = screen[r].find('\xE2', at + 1)) {
        const auto second = static_cast<unsigned char>(screen[r][at + 1]);
        symbols += second >= 0x94 && second <= 0xA3;
      }
    }
    EXPECT_GT(symbols, 200) << "the map's coasts and lines as symbols";
  }
  {
    SCOPED_TRACE("Quit ends with status 0 and the terminal as it was");
    EXPECT_EQ(slurp(out / "program.rc"), "0\n");
    const std::string before = slurp(out / "program.before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(slurp(out / "program.after"), before) << "terminal modes changed";
    EXPECT_EQ(slurp(out / "program.alternate"), "0\n");
  }
  {
    SCOPED_TRACE("flow control off while it runs (Ctrl+S froze it), back on after; no query left as the title");
    const std::string during = slurp(out / "program.during");
    EXPECT_NE(during.find("-ixon"), std::string::npos) << during;
    EXPECT_EQ(slurp(out / "program.before").empty(), false);
    EXPECT_EQ(slurp(out / "pane.title").find("Gi="), std::string::npos) << slurp(out / "pane.title");
  }
  fs::remove_all(out);
}

TEST(ProgramInTmux, ModeTooTallForTheTerminalIsRefusedAndAnotherChosen) {
  if (const char* tool = missingTool({"tmux"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-program-small");
  // The fourth argument selects the script's scenario; the plain session above passes none.
  ASSERT_EQ(runScript("", QUORIX_PROGRAM_SCRIPT,
                      {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string(), "small"}, out),
            0) << slurp(out / "run.txt");
  EXPECT_TRUE(slurp(out / "stuck.txt").empty()) << slurp(out / "run.txt") << "\n" << slurp(out / "stuck.txt");
  // 80 x 25 cannot hold VGA's 30 rows: the video error screen, not an exit.
  EXPECT_NE(slurp(out / "refused.txt").find("The Selected Video Mode ( VGA ) is not possible on your Machine."),
            std::string::npos)
      << slurp(out / "refused.txt");
  // EGA's 25 rows fit: the map screen with the bar on the last row.
  const auto screen = linesOf(slurp(out / "map.txt"));
  // Stops the test before row 24 is indexed in a capture that is too short.
  ASSERT_GE(screen.size(), 25u);
  EXPECT_EQ(screen[24].find(" F1Pfx F2Ctry"), 0u) << slurp(out / "map.txt");
  EXPECT_EQ(slurp(out / "program.rc"), "0\n");
  EXPECT_EQ(slurp(out / "program.after"), slurp(out / "program.before")) << "terminal modes changed";
  fs::remove_all(out);
}

TEST(ProgramInTmux, PrinterFailureMessageWaitsUntilTheScreenIsGivenBack) {
  if (const char* tool = missingTool({"tmux"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-program-printer");
  ASSERT_EQ(runScript("", QUORIX_PROGRAM_SCRIPT,
                      {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string(), "printer"}, out),
            0) << slurp(out / "run.txt");
  EXPECT_TRUE(slurp(out / "stuck.txt").empty()) << slurp(out / "run.txt") << "\n" << slurp(out / "stuck.txt");
  const std::string message = "quorix87: printer: 'false' failed with status 1; page saved to QUORIX.PRN";
  const std::string during = slurp(out / "prediction.txt");
  // Shows that the capture really holds the prediction; an empty one would pass the next check for
  // the wrong reason.
  EXPECT_NE(during.find("Predicting Short Path"), std::string::npos) << during;
  // Only the program's prefix is searched for, so any message starting with it counts, even one
  // with another wording.
  EXPECT_EQ(during.find("quorix87:"), std::string::npos) << "the message was written over the screen:\n" << during;
  const std::string after = slurp(out / "after.txt");
  EXPECT_NE(after.find(message), std::string::npos) << "the message was lost:\n" << after;
  EXPECT_EQ(slurp(out / "program.rc"), "0\n");
  EXPECT_EQ(slurp(out / "program.after"), slurp(out / "program.before")) << "terminal modes changed";
  EXPECT_FALSE(slurp(out / "run/QUORIX.PRN").empty()) << "the page was not kept";
  fs::remove_all(out);
}

// A captured pane (tmux capture-pane -e) as cells: the character and the
// colours its SGR sequences set, as 0xRRGGBB (the 16 colours as the EGA
// values, 256-colour numbers by their cube and grey values).
struct PaneCell {
  // Also serves as the pen that carries the current colours from one character to the next. The
  // defaults are light grey on black, which SGR 0, 39 and 49 return to.
  char32_t ch = U' ';
  std::uint32_t fg = 0xAAAAAA, bg = 0x000000;
};

// Takes numbers from 0 to 255. The first 16 follow the ANSI order, where 1 is red and 4 is blue,
// while nearestEga numbers them the EGA way round. The RGB values are the same in both tables, so
// one of these colours maps back to its EGA number exactly.
std::uint32_t colourOf256(int n) {
  static const std::uint32_t kAnsi[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
                                          0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  static const int kLevels[6] = {0, 95, 135, 175, 215, 255};
  if (n < 16) return kAnsi[n];
  if (n >= 232) {
    // The 24 greys run from 8 to 238 in steps of 10; 244 gives 128, or 0x808080.
    const auto g = static_cast<std::uint32_t>(8 + 10 * (n - 232));
    return (g << 16) | (g << 8) | g;
  }
  // The rest is a 6 x 6 x 6 cube with red changing slowest. For 208 the remainder is 192: red 192
  // / 36 = 5, green 32 % 6 = 2, blue 0, which gives 0xFF8700.
  n -= 16;
  return (static_cast<std::uint32_t>(kLevels[n / 36]) << 16) | (static_cast<std::uint32_t>(kLevels[(n / 6) % 6]) << 8) |
         static_cast<std::uint32_t>(kLevels[n % 6]);
}

std::vector<std::vector<PaneCell>> paneCells(const std::string& ansi) {
  std::vector<std::vector<PaneCell>> rows;
  for (const std::string& line : linesOf(ansi)) {
    std::vector<PaneCell> row;
    PaneCell pen;
    // The loop header has no step: an escape sequence moves i past its final m, a character moves
    // it by its length in bytes.
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        const std::size_t end = line.find('m', i);
        // A sequence cut off at the end of the line drops the rest; the cells read so far are
        // kept.
        if (end == std::string::npos) break;
        std::vector<int> p;
        std::stringstream params(line.substr(i + 2, end - i - 2));
        // The parameters 38;5;208 become the numbers 38, 5 and 208. An empty parameter counts as
        // 0, and so does an empty list, because a bare sequence means reset.
        for (std::string v; std::getline(params, v, ';');) p.push_back(v.empty() ? 0 : std::stoi(v));
        if (p.empty()) p.push_back(0);
        for (std::size_t k = 0; k < p.size(); ++k) {
          const int v = p[k];
          if (v == 0) pen.fg = 0xAAAAAA, pen.bg = 0;
          else if (v >= 30 && v <= 37) pen.fg = colourOf256(v - 30);
          else if (v >= 90 && v <= 97) pen.fg = colourOf256(v - 90 + 8);
          else if (v >= 40 && v <= 47) pen.bg = colourOf256(v - 40);
          else if (v >= 100 && v <= 107) pen.bg = colourOf256(v - 100 + 8);
          else if (v == 39) pen.fg = 0xAAAAAA;
          else if (v == 49) pen.bg = 0;
          else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
            (v == 38 ? pen.fg : pen.bg) = colourOf256(p[k + 2]);
            // Steps over the numbers just used. Otherwise the 34 in 38;5;34 would be read again as
            // a code of its own and turn the foreground blue.
            k += 2;
          } else if ((v == 38 || v == 48) && k + 4 < p.size() && p[k + 1] == 2) {
            (v == 38 ? pen.fg : pen.bg) = (static_cast<std::uint32_t>(p[k + 2]) << 16) |
                                          (static_cast<std::uint32_t>(p[k + 3]) << 8) | static_cast<std::uint32_t>(p[k + 4]);
            // The direct form takes five numbers, as in 38;2;255;85;85; the loop's own step passes
            // the first.
            k += 4;
          }
        }
        i = end + 1;
        continue;
      }
      // One UTF-8 character, one cell.
      const auto lead = static_cast<unsigned char>(line[i]);
      const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
      // for four. The full block E2 96 88 starts as 2, becomes 0x96 with the next byte and 0x2588
      // with the last.
      char32_t ch = n == 1 ? lead : lead & (0x3F >> (n - 1));
      // The bound on the line's size keeps a character cut short from being read past the end.
      for (std::size_t k = 1; k < n && i + k < line.size(); ++k) ch = (ch << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
      PaneCell cell = pen;
      cell.ch = ch;
      row.push_back(cell);
      i += n;
    }
    rows.push_back(row);
  }
  return rows;
}

// How much of a cell a symbol's foreground covers: below a half the cell
// shows its background, above a half its foreground; -1 when it is half or
// not known (either colour may count).
double coverage(char32_t ch) {
  if (ch == U' ') return 0.0;
  // U+2586 gives 6 / 8 and the full block U+2588 gives 1. The next range runs the other way, so
  // U+258E gives 2 / 8.
  if (ch >= 0x2581 && ch <= 0x2588) return (ch - 0x2580) / 8.0;    // lower eighths .. full block
  if (ch >= 0x2589 && ch <= 0x258F) return (0x2590 - ch) / 8.0;   // left seven eighths .. one eighth
  if (ch == 0x2594 || ch == 0x2595) return 1 / 8.0;
  // One quadrant filled here, three on the next line.
  if (ch == 0x2596 || ch == 0x2597 || ch == 0x2598 || ch == 0x259D) return 0.25;
  if (ch == 0x2599 || ch == 0x259B || ch == 0x259C || ch == 0x259F) return 0.75;
  // The exact share is not important for lines and dots: the value only has to lie below a half,
  // so that the background is taken as the cell's main colour.
  if (ch >= 0x2500 && ch <= 0x257F) return 0.2;                    // box-drawing lines
  if (ch >= 0x2800 && ch <= 0x28FF) return 0.2;                    // braille dots
  // The upper half, the right half and the two diagonal quadrant pairs end up here, as does any
  // character not listed.
  return -1.0;
}

TEST(ProgramInTmux, TheMapInSymbolsAgreesWithTheHeadlessScreenCellByCell) {
  if (const char* tool = missingTool({"tmux", "convert"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-program-map");
  ASSERT_EQ(runScript("", QUORIX_PROGRAM_SCRIPT,
                      {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string(), "map"}, out),
            0) << slurp(out / "run.txt");
  EXPECT_TRUE(slurp(out / "stuck.txt").empty()) << slurp(out / "run.txt") << "\n" << slurp(out / "stuck.txt");
  const auto pane = paneCells(slurp(out / "map.ansi"));
  Shot shot;
  ASSERT_TRUE(readPpm(out / "map.ppm", shot)) << slurp(out / "run.txt");
  // 640 x 480 is 80 columns of 8 pixels by 30 rows of 16, the cell size the loops below rely on
  // when they turn a cell into pixels.
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  ASSERT_GE(pane.size(), 30u);

  // The map viewport's cells: columns 26..75, rows 6..29.  The headless
  // screen scaled to the cells: each cell's most frequent colour.
  int cells = 0, agree = 0;
  // Keys 0 to 15 count cells by main colour. Keys from 100 count the foreground of symbols drawn
  // thinly over another colour, so 114 is yellow over a different fill.
  std::map<int, int> shown;  // dominant colours of the pane's map cells
  // Counted from 0, which gives 24 rows of 50 columns, 1200 cells in all.
  for (int r = 5; r < 29; ++r) {
    // A captured row may be shorter than the pane, so its length is checked before its cells are
    // indexed.
    ASSERT_GE(pane[static_cast<std::size_t>(r)].size(), 75u) << r;
    for (int c = 25; c < 75; ++c) {
      int count[16] = {};
      for (int y = r * 16; y < r * 16 + 16; ++y)
        for (int x = c * 8; x < c * 8 + 8; ++x) ++count[nearestEga(shot.at(x, y))];
      int dominant = 0;
      for (int k = 1; k < 16; ++k) {
        // Among equally frequent colours the lowest number wins, because only a larger count
        // replaces it.
        if (count[k] > count[dominant]) dominant = k;
      }
      const PaneCell& cell = pane[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      const double cover = coverage(cell.ch);
      const int fg = nearestEga(cell.fg), bg = nearestEga(cell.bg);
      // A braille cell with yellow dots on blue covers 0.2, so its blue background must be the
      // dominant colour. A full block is judged by its foreground, and a cell of unknown coverage
      // passes with either.
      const bool match = cover < 0 ? (fg == dominant || bg == dominant) : (cover > 0.5 ? fg : bg) == dominant;
      ++cells;
      agree += match;
      ++shown[cover < 0 || cover <= 0.5 ? bg : fg];
      if (cover >= 0 && cover < 0.5 && fg != bg) ++shown[100 + fg];  // lines drawn over the fill
    }
  }
  RecordProperty("agreeing_cells", agree);
  std::cout << agree << " of " << cells << " map cells agree on the dominant colour\n";
  // At least nine cells in ten must agree, 1080 of the 1200, worked out in whole numbers. Cells
  // along a coast can differ, since one symbol shows two colours at most.
  EXPECT_GE(agree * 10, cells * 9) << agree << " of " << cells << " cells agree";
  EXPECT_GT(shown[1], cells / 3) << "the sea (blue) fills much of the map";
  // Both ways a colour can show are added: as lines over a fill and as the cell's main colour.
  EXPECT_GT(shown[100 + 14] + shown[14], 40) << "the coasts (yellow) show";
  EXPECT_GT(shown[100 + 6] + shown[6], 40) << "the grid (brown) shows";
  EXPECT_EQ(slurp(out / "program.rc"), "0\n");
  EXPECT_EQ(slurp(out / "program.after"), slurp(out / "program.before")) << "terminal modes changed";
  fs::remove_all(out);
}

// In a 160 x 50 pane the VGA map (52 x 25 cells with its frame in 80 x 30,
// from column 25) grows to fill the rows it can have, keeping its shape (45
// rows, 93 columns, from its own top left cell); the texts keep their rows
// and columns, the key bar moves to the foot.
TEST(ProgramInTmux, TheMapGrowsWithTheTerminal) {
  if (const char* tool = missingTool({"tmux"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-program-wide");
  ASSERT_EQ(runScript("", QUORIX_PROGRAM_SCRIPT,
                      {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string(), "wide"}, out),
            0)
      << slurp(out / "run.txt");
  EXPECT_TRUE(slurp(out / "stuck.txt").empty()) << slurp(out / "run.txt") << "\n" << slurp(out / "stuck.txt");
  const std::string ansi = slurp(out / "map.ansi");
  const auto pane = paneCells(ansi);
  ASSERT_GE(pane.size(), 50u) << ansi;
  const auto text = [&](std::size_t row) {
    std::string s;
    for (const PaneCell& c : pane[row]) s += c.ch < 0x80 ? static_cast<char>(c.ch) : '#';
    return s;
  };
  EXPECT_NE(text(2).find("Local .. Sunspot Number"), std::string::npos) << text(2);
  EXPECT_EQ(text(2).find_first_not_of(' '), 25u) << text(2);  // row 3 from column 26, as in 80 x 30
  EXPECT_EQ(text(49).find(" F1Pfx F2Ctry F3Lat/Lon"), 0u) << text(49);
  // Map colour (not the black of an empty cell) beyond column 100, on
  // rows the 80 x 30 map never reaches.
  int coloured = 0, beyondPicture = 0;
  for (std::size_t r = 4; r < 49; ++r) {
    for (std::size_t c = 100; c < pane[r].size(); ++c) {
      const bool colour = pane[r][c].bg != 0 || (pane[r][c].ch != U' ' && pane[r][c].fg != 0);
      (c < 24 + 93 ? coloured : beyondPicture) += colour;
    }
  }
  EXPECT_GT(coloured, 200) << "the map reaches past column 100";
  EXPECT_EQ(beyondPicture, 0) << "nothing right of the grown picture";
  int belowOld = 0;
  for (std::size_t r = 30; r < 49; ++r)
    for (std::size_t c = 25; c < pane[r].size(); ++c) belowOld += pane[r][c].bg != 0;
  EXPECT_GT(belowOld, 200) << "the map reaches below row 30";
  // The grid's parallels (brown, one pixel thin, scaled with the picture)
  // stay lines: rows with many brown cells.
  int parallels = 0;
  for (std::size_t r = 4; r < 49; ++r) {
    int brown = 0;
    for (std::size_t c = 25; c < pane[r].size(); ++c)
      brown += nearestEga(pane[r][c].fg) == 6 || nearestEga(pane[r][c].bg) == 6;
    parallels += brown > 40;
  }
  EXPECT_GE(parallels, 4) << "the grid's parallels show";
  EXPECT_EQ(slurp(out / "program.rc"), "0\n");
  EXPECT_EQ(slurp(out / "program.after"), slurp(out / "program.before")) << "terminal modes changed";
  fs::remove_all(out);
}

}  // namespace
}  // namespace quorix
