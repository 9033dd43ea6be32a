#include "platform/terminal/symbol_picture.hpp"

#include "platform/terminal/colour_roles.hpp"

#include <chafa.h>

#include <algorithm>
#include <cmath>

namespace quorix {

namespace {

constexpr int kWork = CHAFA_SYMBOL_WIDTH_PIXELS;
constexpr char32_t kMediumShade = U'\u2592';
constexpr char32_t kFullBlock = U'\u2588';  // chafa's work pixels a cell, each way
static_assert(CHAFA_SYMBOL_WIDTH_PIXELS == CHAFA_SYMBOL_HEIGHT_PIXELS);

int distance(std::uint32_t a, std::uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// The two colours a cell is drawn in.  The background is the cell's
// largest fill (a tile counting both its colours) when it has a quarter of
// the cell.  The foreground is a second fill of a quarter of the cell
// (where a coast cuts the cell, land against sea: a coastline drawn
// through every such cell makes a coast full of islands a patchwork of
// line colour), else the cell's strongest line.  Inner detail is drawn as
// the fill it lies in.  A cell of lines with little fill keeps its most
// frequent colour and the strongest other one.
CellColours shownColours(const std::uint8_t* block, int stride, int width, int height, const ColourRoles& roles) {
  int count[16] = {};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) ++count[block[toSize(y) * toSize(stride) + toSize(x)] & 15];
  }
  // A tile is one fill: alone in the cell it is the shade of its two
  // colours, under a line or beside another fill one of them, the lower
  // unless the other clearly has more of the cell, so that a tiled area
  // does not break into patches of the two.
  const auto tiled = [&](int c) {
    return static_cast<std::uint8_t>(roles.partner[c] >= 0 ? std::min<int>(c, roles.partner[c]) : c);
  };
  const auto groupCount = [&](int c) { return count[c] + (roles.partner[c] >= 0 ? count[roles.partner[c]] : 0); };
  const int area = width * height;
  int first = -1, second = -1;  // fill groups by their lower colour
  for (int c = 0; c < 16; ++c) {
    if (!roles.fill[c] || tiled(c) != c || groupCount(c) == 0) continue;
    if (first < 0 || groupCount(c) > groupCount(first)) second = first, first = c;
    else if (second < 0 || groupCount(c) > groupCount(second)) second = c;
  }
  // Inner detail counts as the fill it lies in.
  int detail = 0;
  for (int c = 0; c < 16; ++c) detail += roles.hidden[c] ? count[c] : 0;
  if (first < 0 || (groupCount(first) + detail) * 4 < area) {
    CellColours colours = cellColours(block, stride, width, height, roles.weight);
    if (roles.hidden[colours.fg]) colours = {colours.bg, colours.bg, false};
    return {tiled(colours.fg), tiled(colours.bg), false};
  }
  std::uint8_t bg = tiled(first);
  if (roles.partner[bg] >= 0) {
    const int other = roles.partner[bg];
    if ((count[other] - count[bg]) * 16 > groupCount(bg)) bg = static_cast<std::uint8_t>(other);
  }
  // A line that outnumbers every fill (a coast thick with islands) stays.
  int top = 0;
  for (int c = 1; c < 16; ++c) {
    if (count[c] > count[top]) top = c;
  }
  if (!roles.fill[top] && !roles.hidden[top] && count[top] > groupCount(first))
    return {static_cast<std::uint8_t>(top), bg, false};
  if (second >= 0 && groupCount(second) * 4 >= area) return {tiled(second), bg, false};
  const int enough = std::max(1, std::min(width, height) / 2);
  int line = -1;
  for (int c = 0; c < 16; ++c) {
    if (roles.fill[c] || roles.hidden[c] || count[c] < enough) continue;
    if (line < 0 || static_cast<float>(count[c]) * roles.weight[c] > static_cast<float>(count[line]) * roles.weight[line])
      line = c;
  }
  if (line >= 0) return {static_cast<std::uint8_t>(line), bg, false};
  if (roles.partner[bg] >= 0) return {static_cast<std::uint8_t>(roles.partner[bg]), bg, true};
  return {bg, bg, false};
}

}  // namespace

CellColours cellColours(const std::uint8_t* pixels, int stride, int width, int height, const float* weight) {
  int count[16] = {};
  int changes = 0;  // neighbours across a row in different colours
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + toSize(y) * toSize(stride);
    for (int x = 0; x < width; ++x) {
      ++count[row[x] & 15];
      if (x > 0 && (row[x] & 15) != (row[x - 1] & 15)) ++changes;
    }
  }
  int fill = 0;
  for (int c = 1; c < 16; ++c) {
    if (count[c] > count[fill]) fill = c;
  }
  // The other colour with the most pixels, each weighed by how rare it is
  // in the whole picture: the land beyond a coast, or a line (a path, the
  // terminator) through the fill.  Less than half a line across the cell
  // does not show.
  const int enough = std::max(1, std::min(width, height) / 2);
  int line = -1;
  float best = 0.0f;
  for (int c = 0; c < 16; ++c) {
    const float score = static_cast<float>(count[c]) * weight[c];
    if (c != fill && count[c] >= enough && (line < 0 || score > best)) line = c, best = score;
  }
  CellColours out{static_cast<std::uint8_t>(line < 0 ? fill : line), static_cast<std::uint8_t>(fill)};
  // Two colours changing at most pixels of every row: a dither or a tile,
  // too fine for any shape; it is shown as a shade of the two.
  const int pairs = (width - 1) * height;
  out.texture = line >= 0 && count[line] * 4 >= width * height && pairs > 0 && changes * 2 >= pairs;
  return out;
}

SymbolPicture::SymbolPicture(bool sextants, bool unicode) : unicode_(unicode) {
  symbols_ = chafa_symbol_map_new();
  auto tags = static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_HALF |
                                           CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_SPACE |
                                           CHAFA_SYMBOL_TAG_BORDER);
  if (sextants) tags = static_cast<ChafaSymbolTags>(tags | CHAFA_SYMBOL_TAG_SEXTANT | CHAFA_SYMBOL_TAG_WEDGE);
  chafa_symbol_map_add_by_tags(symbols_, tags);
  // Wide and ambiguous-width characters would break the cell grid.
  chafa_symbol_map_remove_by_tags(symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE |
                                                                         CHAFA_SYMBOL_TAG_AMBIGUOUS));
  config_ = chafa_canvas_config_new();
  chafa_canvas_config_set_canvas_mode(config_, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_color_space(config_, CHAFA_COLOR_SPACE_RGB);
  chafa_canvas_config_set_color_extractor(config_, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  chafa_canvas_config_set_dither_mode(config_, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config_, FALSE);
  // Half of chafa's search is as good for two-colour cells and keeps a
  // full map under 30 ms.
  chafa_canvas_config_set_work_factor(config_, 0.5f);
  chafa_canvas_config_set_symbol_map(config_, symbols_);
}

SymbolPicture::~SymbolPicture() {
  if (canvas_ != nullptr) chafa_canvas_unref(canvas_);
  chafa_canvas_config_unref(config_);
  chafa_symbol_map_unref(symbols_);
}

ColourRoles pictureRoles(const ScreenView& view, const CellRect& rect) {
  const int cw = std::max(1, view.cellWidth), ch = std::max(1, view.cellHeight);
  const int rectLeft = rect.col * cw, rectTop = rect.row * ch;
  return colourRoles(view.pixels + toSize(rectTop) * toSize(view.width) + toSize(rectLeft), view.width,
                     std::max(0, std::min(view.width, (rect.col + rect.cols) * cw) - rectLeft),
                     std::max(0, std::min(view.height, (rect.row + rect.rows) * ch) - rectTop));
}

void SymbolPicture::prepare(const ScreenView& view, const CellRect& rect, const ColourRoles& roles) {
  const int cw = std::max(1, view.cellWidth), ch = std::max(1, view.cellHeight);
  const int workWidth = rect.cols * kWork;
  work_.assign(toSize(workWidth) * toSize(rect.rows * kWork * 3), 0);
  lineMask_.assign(toSize(workWidth) * toSize(rect.rows * kWork), 0);
  cellFg_.assign(toSize(rect.rows) * toSize(rect.cols), 0);
  cellBg_.assign(cellFg_.size(), 0);
  cellTexture_.assign(cellFg_.size(), 0);
  // Which source columns and rows each work pixel covers (at least one).
  int x0[kWork + 1], y0[kWork + 1];
  for (int i = 0; i <= kWork; ++i) {
    x0[i] = i * cw / kWork;
    y0[i] = i * ch / kWork;
  }
  for (int r = 0; r < rect.rows; ++r) {
    for (int c = 0; c < rect.cols; ++c) {
      const int px = (rect.col + c) * cw, py = (rect.row + r) * ch;
      if (px + cw > view.width || py + ch > view.height) continue;
      const std::uint8_t* block = view.pixels + toSize(py) * toSize(view.width) + toSize(px);
      const CellColours colours = shownColours(block, view.width, cw, ch, roles);
      const int fgPartner = roles.fill[colours.fg] ? roles.partner[colours.fg] : -1;
      const std::size_t k = toSize(r * rect.cols + c);
      cellFg_[k] = colours.fg;
      cellBg_[k] = colours.bg;
      cellTexture_[k] = colours.texture ? 1 : 0;
      const std::uint32_t fg = view.palette[colours.fg], bg = view.palette[colours.bg];
      const auto isForeground = [&](int x, int y) {
        const int pixel = block[toSize(y * view.width + x)] & 15;
        return pixel == colours.fg || pixel == fgPartner;
      };
      for (int wy = 0; wy < kWork; ++wy) {
        // A work row stands for one of the pixel rows under it, the one
        // with the most foreground: a line that steps across the rows
        // stays as thin as it is instead of taking the width of two.
        const int top = y0[wy], bottom = std::max(y0[wy + 1], top + 1);
        int chosen = top, most = -1;
        for (int y = top; y < bottom; ++y) {
          int n = 0;
          for (int x = 0; x < cw; ++x) n += isForeground(x, y) ? 1 : 0;
          if (n > most) chosen = y, most = n;
        }
        std::uint8_t* out = work_.data() + toSize(((r * kWork + wy) * workWidth + c * kWork) * 3);
        for (int wx = 0; wx < kWork; ++wx) {
          const int left = x0[wx], right = std::max(x0[wx + 1], left + 1);
          bool foreground = false;
          for (int x = left; x < right && !foreground; ++x) foreground = isForeground(x, chosen);
          const std::uint32_t rgb = foreground ? fg : bg;
          lineMask_[toSize((r * kWork + wy) * workWidth + c * kWork + wx)] = foreground ? 1 : 0;
          out[toSize(wx * 3)] = static_cast<std::uint8_t>(rgb >> 16);
          out[toSize(wx * 3 + 1)] = static_cast<std::uint8_t>(rgb >> 8);
          out[toSize(wx * 3 + 2)] = static_cast<std::uint8_t>(rgb);
        }
      }
    }
  }
}

char32_t SymbolPicture::straightLineOf(int row, int col, int cols) const {
  // The work rows and columns the foreground fills from edge to edge; any
  // other foreground pixel makes the cell no straight line.
  const int workWidth = cols * kWork;
  const auto set = [&](int wy, int wx) {
    return lineMask_[toSize((row * kWork + wy) * workWidth + col * kWork + wx)] != 0;
  };
  unsigned fullRows = 0, fullColumns = 0;
  for (int w = 0; w < kWork; ++w) {
    bool row_ = true, column = true;
    for (int v = 0; v < kWork; ++v) {
      row_ = row_ && set(w, v);
      column = column && set(v, w);
    }
    if (row_) fullRows |= 1u << w;
    if (column) fullColumns |= 1u << w;
  }
  for (int wy = 0; wy < kWork; ++wy) {
    for (int wx = 0; wx < kWork; ++wx) {
      if (set(wy, wx) && !((fullRows >> wy) & 1u) && !((fullColumns >> wx) & 1u)) return 0;
    }
  }
  // Where a band of at most two neighbouring rows or columns lies: 0 none,
  // 1 at the first edge, 2 in the middle, 3 at the far edge, -1 no band.
  const auto place = [](unsigned bits) {
    if (bits == 0) return 0;
    int first = 0;
    while (!((bits >> first) & 1u)) ++first;
    if ((bits >> first) != 1u && (bits >> first) != 3u) return -1;
    const int last = (bits >> first) == 3u ? first + 1 : first;
    const int middle2 = first + last;  // twice the band's middle
    return middle2 <= 3 ? 1 : middle2 >= 11 ? 3 : 2;
  };
  const int across = place(fullRows), down = place(fullColumns);
  if (across < 0 || down < 0) return 0;
  static const char32_t kAcross[4] = {0, U'\u2594', U'\u2500', U'\u2581'};  // upper eighth, line, lower eighth
  static const char32_t kDown[4] = {0, U'\u258F', U'\u2502', U'\u2595'};    // left eighth, line, right eighth
  if (down == 0) return kAcross[across];
  if (across == 0) return kDown[down];
  return across == 2 && down == 2 ? U'\u253C' : 0;  // the grid's crossing
}

char32_t SymbolPicture::brailleOf(int row, int col, int cols) const {
  // Braille dots 1-8 by position: two columns of four, each dot a 4 x 2
  // piece of the work pixels.
  static const int kDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const int workWidth = cols * kWork;
  int dots = 0;
  for (int wy = 0; wy < kWork; ++wy) {
    for (int wx = 0; wx < kWork; ++wx) {
      if (lineMask_[toSize((row * kWork + wy) * workWidth + col * kWork + wx)] != 0) {
        dots |= kDot[wy / 2][wx / 4];
      }
    }
  }
  return static_cast<char32_t>(0x2800 + dots);
}

void SymbolPicture::draw(const ScreenView& view, const CellRect& rect, std::vector<TerminalCell>& cells,
                         const ColourRoles* roles) {
  if (rect.empty() || view.pixels == nullptr) return;
  // What each colour is in the picture: fills, lines, tiles, inner detail.
  prepare(view, rect, roles != nullptr ? *roles : pictureRoles(view, rect));
  if (canvas_ == nullptr || canvasCols_ != rect.cols || canvasRows_ != rect.rows) {
    if (canvas_ != nullptr) chafa_canvas_unref(canvas_);
    chafa_canvas_config_set_geometry(config_, rect.cols, rect.rows);
    canvas_ = chafa_canvas_new(config_);
    canvasCols_ = rect.cols;
    canvasRows_ = rect.rows;
  }
  chafa_canvas_draw_all_pixels(canvas_, CHAFA_PIXEL_RGB8, work_.data(), rect.cols * kWork, rect.rows * kWork,
                               rect.cols * kWork * 3);
  for (int r = 0; r < rect.rows; ++r) {
    for (int c = 0; c < rect.cols; ++c) {
      const std::size_t i = toSize((rect.row + r) * view.textCols + rect.col + c);
      if (i >= cells.size() || !cells[i].picture) continue;
      const std::size_t k = toSize(r * rect.cols + c);
      const std::uint8_t fgColour = cellFg_[k], bgColour = cellBg_[k];
      if (fgColour == bgColour || !unicode_) {
        cells[i] = {U' ', bgColour, bgColour, false, true};
        continue;
      }
      if (cellTexture_[k] != 0) {
        cells[i] = {kMediumShade, fgColour, bgColour, false, true};
        continue;
      }
      // A straight line across the cell (the grid) is the line symbol
      // nearest to it, so that it runs on unbroken from cell to cell.
      if (const char32_t line = straightLineOf(r, c, rect.cols); line != 0) {
        cells[i] = {line, fgColour, bgColour, false, true};
        continue;
      }
      gint fg = 0, bg = 0;
      chafa_canvas_get_colors_at(canvas_, c, r, &fg, &bg);
      char32_t symbol = static_cast<char32_t>(chafa_canvas_get_char_at(canvas_, c, r));
      // chafa's colours are the cell's own two (medians of them); each is
      // taken back to the nearer of the two palette numbers.
      const auto nearer = [&](gint rgb) {
        const auto value = static_cast<std::uint32_t>(rgb);
        return distance(value, view.palette[fgColour]) < distance(value, view.palette[bgColour]) ? fgColour : bgColour;
      };
      std::uint8_t shownFg = nearer(fg), shownBg = nearer(bg);
      // A thin line between the shapes' edges costs chafa less to leave out
      // than to draw in a shape that misses it; it is drawn in braille
      // dots where its pixels are instead.
      if (shownFg == shownBg || symbol == U' ' || symbol == kFullBlock) {
        symbol = brailleOf(r, c, rect.cols);
        shownFg = fgColour;
        shownBg = bgColour;
      }
      cells[i] = {symbol, shownFg, shownBg, false, true};
    }
  }
}

}  // namespace quorix
