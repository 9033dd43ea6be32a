#pragma once
// The picture the window shows, kept apart from the platform's buffers: a
// copy of the palette-indexed screen and what blinks, so the window can
// blink and redraw while the program is busy elsewhere.
#include <cstdint>
#include <vector>

#include "platform/platform.hpp"

namespace quorix {

struct BlinkingCell {
  int row = 0, col = 0;  // from 0
  std::uint8_t background = 0;
  bool operator==(const BlinkingCell&) const = default;
};

struct FrameSnapshot {
  int width = 0, height = 0;
  int cellWidth = 8, cellHeight = 16;
  std::vector<std::uint8_t> pixels;  // width * height colour numbers
  std::uint32_t palette[16] = {};
  std::vector<BlinkingCell> blinking;  // text-screen cells whose characters blink
  bool cursorVisible = false;
  int cursorRow = 0, cursorCol = 0;  // from 0
  std::uint8_t cursorColour = 7;
  bool operator==(const FrameSnapshot&) const = default;
};

// Copies a view.  Blinking is a text-screen feature (mode 0): in the
// graphics modes the platform has already drawn the characters steadily.
void takeSnapshot(const ScreenView& view, FrameSnapshot& into);

// Blink phases at the VGA rates: the cursor changes every 8 frames of 70 Hz,
// blinking characters every 16.
struct BlinkPhase {
  bool charactersShown = true;
  bool cursorShown = true;
};
BlinkPhase blinkPhaseAt(std::uint64_t milliseconds);
// Milliseconds until the next change of either phase.
int millisecondsToNextBlink(std::uint64_t milliseconds);

// 0xAARRGGBB pixels, `pitch` pixels per row: the screen with blinking
// characters blanked to their background when hidden and the underline
// cursor drawn when shown.
void composeFrame(const FrameSnapshot& frame, BlinkPhase phase, std::uint32_t* argb, int pitch);

}  // namespace quorix
