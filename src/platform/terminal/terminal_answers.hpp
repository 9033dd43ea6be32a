#pragma once
// What the terminal says about itself when asked at start: the kitty
// graphics query (answered only by terminals with that protocol), the
// character cell size in pixels (CSI 16 t), the largest sixel image it
// shows (CSI ? 2 ; 1 ; 0 S, xterm's graphics attributes: a VT340 shows no
// more than 800 x 480 pixels, and a larger image comes out torn) and the
// Primary Device Attributes (ESC [ c; attribute 4 is sixel graphics).  Every terminal
// answers the last, and answers in order, so once its reply is in, every
// other reply that will come has come.
#include <string>
#include <string_view>

namespace quorix {

// The questions, in the order they are sent.  `askGraphics` false leaves
// out the kitty and sixel-size queries (the Linux console would print or
// act on them).
std::string terminalQuestions(bool askGraphics);

struct TerminalAnswers {
  bool complete = false;  // the device attributes came: nothing more is coming
  bool sixel = false;     // attribute 4 in the device attributes
  bool kitty = false;     // the kitty graphics query was answered OK
  int cellWidth = 0, cellHeight = 0;  // pixels, 0 when not told
  int sixelWidth = 0, sixelHeight = 0;  // the largest sixel image, pixels; 0 when not told
};

// Takes every answer out of `input` (keys typed meanwhile stay, in order)
// and adds what they say to `answers`.  An answer not yet complete is left
// for the next read.
void takeTerminalAnswers(std::string& input, TerminalAnswers& answers);

}  // namespace quorix
