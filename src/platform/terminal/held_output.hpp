#pragma once
// Keeps what the program writes to one descriptor (standard error) away
// from the terminal while ncurses owns it: a message written there would
// land in the middle of the picture and vanish at the next repaint. The
// held text is written out, in order, once the terminal is given back.

namespace quorix::held_output {

// From now on what is written to `fd` goes into a hidden temporary file.
// Returns false (and changes nothing) when no such file can be made or
// something is already held.
bool hold(int fd);

// Puts the descriptor back and writes the held text to it.  Only
// async-signal-safe calls, so a fatal-signal handler may call it; a second
// call does nothing.
void release();

}  // namespace quorix::held_output
