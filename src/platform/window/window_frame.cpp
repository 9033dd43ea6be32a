/*
 * Copies the platform's screen into a snapshot and paints that snapshot as ARGB pixels for a given
 * blink phase. takeSnapshot() settles which cells can blink and where the cursor stands, so
 * composeFrame() needs nothing from the platform. The phase functions keep no state: they depend
 * on the milliseconds passed in, and a caller must count those from one fixed start.
 */
#include "platform/window/window_frame.hpp"

#include <algorithm>
#include <cstring>

#include "core/grid_index.hpp"

namespace quorix {

namespace {
constexpr int kCursorHalfPeriodMs = 114;     // 8 frames at 70 Hz
constexpr int kCharacterHalfPeriodMs = 229;  // 16 frames at 70 Hz

// A view without the marker array counts every cell as text.
bool cellIsTextAt(const ScreenView& view, int index) {
  return view.cellIsText == nullptr || view.cellIsText[index] != 0;
}
}  // namespace

// Every field is overwritten, so a reused snapshot carries nothing over and two snapshots compare
// equal when their visible content does.
void takeSnapshot(const ScreenView& view, FrameSnapshot& into) {
  into.width = std::max(0, view.width);
  into.height = std::max(0, view.height);
  into.cellWidth = std::max(1, view.cellWidth);
  into.cellHeight = std::max(1, view.cellHeight);
  const std::size_t count = static_cast<std::size_t>(into.width) * static_cast<std::size_t>(into.height);
  into.pixels.resize(count);
  if (view.pixels != nullptr) {
    // One byte per pixel, with the source rows packed at exactly width bytes.
    std::memcpy(into.pixels.data(), view.pixels, count);
  } else {
    std::fill(into.pixels.begin(), into.pixels.end(), std::uint8_t{0});
  }
  std::copy(std::begin(view.palette), std::end(view.palette), std::begin(into.palette));

  into.blinking.clear();
  if (view.mode == 0 && view.cells != nullptr) {
    for (int r = 0; r < view.textRows; ++r) {
      for (int c = 0; c < view.textCols; ++c) {
        const int i = r * view.textCols + c;
        const TextCell& cell = view.cells[i];
        // A character in its own background colour looks the same in both phases. Leaving it out
        // avoids redraws that change nothing.
        if (cell.blink && cellIsTextAt(view, i) && cell.fg != cell.bg) {
          into.blinking.push_back({r, c, static_cast<std::uint8_t>(cell.bg & 15)});
        }
      }
    }
  }

  // A cursor outside the text area counts as hidden, which also keeps the cell lookup below within
  // the array.
  into.cursorVisible = view.cursorVisible && view.cursorRow >= 1 && view.cursorRow <= view.textRows &&
                       view.cursorCol >= 1 && view.cursorCol <= view.textCols;
  into.cursorRow = view.cursorRow - 1;
  into.cursorCol = view.cursorCol - 1;
  into.cursorColour = 7;
  if (into.cursorVisible && view.cells != nullptr) {
    const TextCell& under = view.cells[into.cursorRow * view.textCols + into.cursorCol];
    // The cursor takes the colour of the text it stands on; on a blank cell
    // the fore- and background can agree, then it stays white.
    into.cursorColour = (under.fg & 15) != (under.bg & 15) ? (under.fg & 15) : 7;
  }
}

// Even half-periods are shown. At 120 ms the cursor is in its half-period 1 and hidden, the
// characters are in theirs 0 and shown.
BlinkPhase blinkPhaseAt(std::uint64_t ms) {
  return {(ms / kCharacterHalfPeriodMs) % 2 == 0, (ms / kCursorHalfPeriodMs) % 2 == 0};
}

// The two periods are not exact multiples, so both are checked. At 228 ms the cursor has 114 ms
// left but the characters 1, and the result is 1. It is never 0.
int millisecondsToNextBlink(std::uint64_t ms) {
  const int toCursor = kCursorHalfPeriodMs - static_cast<int>(ms % kCursorHalfPeriodMs);
  const int toCharacters = kCharacterHalfPeriodMs - static_cast<int>(ms % kCharacterHalfPeriodMs);
  return std::min(toCursor, toCharacters);
}

namespace {
void fillRect(std::uint32_t* argb, int pitch, int width, int height, int x, int y, int w, int h,
              std::uint32_t colour) {
  // Clips to the frame, not to the pitch, so padding at the end of a row is left alone. An empty
  // height needs no test: the loop does not run.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
  if (x1 <= x0) return;  // wholly left or right of the frame
  for (int yy = y0; yy < y1; ++yy) std::fill(argb + gridIndex(yy, x0, pitch), argb + gridIndex(yy, x1, pitch), colour);
}
}  // namespace

void composeFrame(const FrameSnapshot& frame, BlinkPhase phase, std::uint32_t* argb, int pitch) {
  std::uint32_t lut[256];
  // All 256 byte values get an entry, so any pixel can index the table; just the low four bits
  // choose the colour, and 17 shows as 1. Alpha is forced to opaque.
  for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | (frame.palette[i & 15] & 0xFFFFFFu);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* src = frame.pixels.data() + gridIndex(y, 0, frame.width);
    std::uint32_t* dst = argb + gridIndex(y, 0, pitch);
    for (int x = 0; x < frame.width; ++x) dst[x] = lut[src[x]];
  }
  // Hiding paints over the finished picture. The cursor comes afterwards, so it stays visible on a
  // cell whose character is hidden.
  if (!phase.charactersShown) {
    for (const BlinkingCell& cell : frame.blinking) {
      fillRect(argb, pitch, frame.width, frame.height, cell.col * frame.cellWidth, cell.row * frame.cellHeight,
               frame.cellWidth, frame.cellHeight, lut[cell.background]);
    }
  }
  if (frame.cursorVisible && phase.cursorShown) {
    // An underline two scan lines high just above the cell's last line, as
    // the VGA text cursor; in 8-line cells it takes the last two lines.
    const int h = frame.cellHeight;
    const int top = h >= 14 ? h - 3 : std::max(0, h - 2);
    fillRect(argb, pitch, frame.width, frame.height, frame.cursorCol * frame.cellWidth,
             frame.cursorRow * h + top, frame.cellWidth, 2, lut[frame.cursorColour]);
  }
}

}  // namespace quorix
