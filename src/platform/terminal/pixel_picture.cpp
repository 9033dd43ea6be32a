#include "platform/terminal/pixel_picture.hpp"

#include <chafa.h>

#include <algorithm>

namespace quorix {

namespace {

constexpr int kSixelBand = 6;  // sixel images are drawn in bands of six pixel rows

// chafa's database supplies the protocol's sequences: the environment of a
// terminal known to have it.
ChafaTermInfo* termInfoFor(TerminalGraphics protocol) {
  const char* kitty[] = {"TERM=xterm-kitty", nullptr};
  const char* iterm[] = {"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app", nullptr};
  const char* sixel[] = {"TERM=foot", nullptr};
  const char** envp = protocol == TerminalGraphics::Kitty ? kitty : protocol == TerminalGraphics::Iterm ? iterm : sixel;
  return chafa_term_db_detect(chafa_term_db_get_default(), const_cast<gchar**>(envp));
}

ChafaPixelMode pixelModeOf(TerminalGraphics protocol) {
  switch (protocol) {
    case TerminalGraphics::Kitty: return CHAFA_PIXEL_MODE_KITTY;
    case TerminalGraphics::Iterm: return CHAFA_PIXEL_MODE_ITERM2;
    default: return CHAFA_PIXEL_MODE_SIXELS;
  }
}

}  // namespace

PixelPicture::PixelPicture(TerminalGraphics protocol) : protocol_(protocol), info_(termInfoFor(protocol)) {}

PixelPicture::~PixelPicture() {
  if (info_ != nullptr) chafa_term_info_unref(info_);
}

bool PixelPicture::usable(int cellWidth, int cellHeight) const {
  if (protocol_ != TerminalGraphics::Sixel) return true;
  return cellWidth > 0 && cellHeight > 0;
}

std::string PixelPicture::image(const ScreenView& view, const CellRect& rect, int cellWidth, int cellHeight) {
  const int cw = std::max(1, view.cellWidth), ch = std::max(1, view.cellHeight);
  const int sourceWidth = rect.cols * cw, sourceHeight = std::min(rect.rows * ch, view.height - rect.row * ch);
  if (rect.empty() || view.pixels == nullptr || sourceHeight <= 0 || (rect.col + rect.cols) * cw > view.width) return {};
  int width = sourceWidth, height = sourceHeight, outCellWidth = cw, outCellHeight = ch;
  if (protocol_ == TerminalGraphics::Sixel) {
    // Exactly the pixels the cells hold, rounded down to whole bands (the
    // image must not reach into the row below), so chafa need not scale.
    outCellWidth = cellWidth;
    outCellHeight = cellHeight;
    width = rect.cols * cellWidth;
    height = rect.rows * cellHeight / kSixelBand * kSixelBand;
    if (width <= 0 || height <= 0) return {};
  }
  rgb_.resize(toSize(width) * toSize(height) * 3);
  const std::uint8_t* origin = view.pixels + toSize(rect.row * ch) * toSize(view.width) + toSize(rect.col * cw);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = origin + toSize(y * sourceHeight / height) * toSize(view.width);
    std::uint8_t* out = rgb_.data() + toSize(y) * toSize(width) * 3;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = view.palette[line[toSize(x * sourceWidth / width)] & 15];
      out[toSize(x * 3)] = static_cast<std::uint8_t>(rgb >> 16);
      out[toSize(x * 3 + 1)] = static_cast<std::uint8_t>(rgb >> 8);
      out[toSize(x * 3 + 2)] = static_cast<std::uint8_t>(rgb);
    }
  }
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, pixelModeOf(protocol_));
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_geometry(config, rect.cols, rect.rows);
  chafa_canvas_config_set_cell_geometry(config, outCellWidth, outCellHeight);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb_.data(), width, height, width * 3);
  GString* printed = chafa_canvas_print(canvas, info_);
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return out;
}

std::string_view PixelPicture::removeAll() const {
  return protocol_ == TerminalGraphics::Kitty ? std::string_view("\x1b_Ga=d,d=A\x1b\\") : std::string_view();
}

std::string wrapForTmux(std::string_view sequence) {
  std::string out = "\x1bPtmux;";
  out.reserve(sequence.size() + sequence.size() / 8 + 16);
  for (const char c : sequence) {
    if (c == '\x1b') out += '\x1b';
    out += c;
  }
  out += "\x1b\\";
  return out;
}

}  // namespace quorix
