/*
 * Prints a fixed page of text, holds it until a key is pressed, then clears the screen. The page
 * is one shared table, and the printing step relies on its last entry being the prompt. Print,
 * wait and clear must keep this order, since an earlier clear would wipe the page before it was
 * read.
 */
#include "shell/title_screen.hpp"

#include "platform/platform.hpp"

namespace quorix {

const std::vector<std::string>& titleScreenLines() {
  // Built on the first call and kept until the program ends, so the reference handed back stays
  // valid.
  static const std::vector<std::string> lines = {
      "",
      "",
      "                           QUORIX87 v7.1 8/10/91 ",
      "               DX Mapping and HF Propagation Prediction  Program        ",
      "                    Adapted from MINIMUF 3.5 and MAXIMUF 3.0",
      "                       Written by and for radio amateurs",
      "                 for computers with 80x87 Math Coprocessers",
      "",
      "",
      "   This program is free to use, copy and share for amateur radio purposes.",
      "   It may not be sold, and every copy must keep this screen unchanged.",
      "   Predictions are estimates from published ionospheric methods: take",
      "   them as a guide to likely openings, not as a promise of a contact.",
      "   Display adapters: VGA, EGA, EGA monochrome, MCGA, CGA and Hercules;",
      "   choose yours with item 6 of the options menu that follows.",
      "   The options menu also holds your home station, bands and antennas.",
      "   An 80x87 maths coprocessor is required: the propagation arithmetic",
      "   is floating point throughout and far too slow without one.",
      "   The function keys F1 to F10 choose the options on the bottom row;",
      "   with printing switched on (F8) each prediction is also printed.",
      "",
      "",
      "                   Good DX, and may the bands be open for you!",
      "             Reports of faults and suggestions are always welcome.",
      "",
      "                     Hit any key to proceed",
  };
  return lines;
}

void showTitleScreen(Platform& platform) {
  const auto& lines = titleScreenLines();
  // The bound stops one short of the end, leaving the prompt to the call below so that the cursor
  // stays on its line.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) platform.printLine(lines[i]);
  platform.print(lines.back());
  platform.waitKey();
  platform.clearScreen();
}

}  // namespace quorix
