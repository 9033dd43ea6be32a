#pragma once
// The headless platform: no display, keys from a script, a virtual or real
// clock, pictures of the screen on request.  The program runs with it as it
// runs on the desktop; tests drive whole sessions with it in-process:
//
//   auto platform = makeHeadlessPlatform({.keys = "{SHOT menu}1{ENTER}{F9}",
//                                         .clock = "06-21-1991 12:00:00",
//                                         .shotsDir = dir, .directory = dir});
//
// When the script is used up while the program waits for a key (waitKey,
// prompted input, idle), ProgramExit(2, message) is thrown, so a session
// that asks for more than the script gives never hangs.
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/key_script.hpp"
#include "platform/platform.hpp"
#include "platform/headless/screen_picture.hpp"

namespace quorix {

struct HeadlessOptions {
  std::string keys;            // the key script text (see key_script.hpp)
  std::string clock;           // "mm-dd-yyyy hh:mm:ss" local: a clock that moves only with {WAIT}; empty: the real clock
  std::string shotsDir = ".";  // where {SHOT name} writes name.png and name.txt (made when missing)
  std::string directory = ".";  // where the program's files are
  std::vector<int> refuseModes;  // screen modes the backend refuses
  std::string printerTarget;     // as PlatformOptions::printerTarget
  Paper printerPaper = Paper::letter;
};

// Throws KeyScriptError for a bad script and ProgramExit(1, message) for a
// clock text that is not "mm-dd-yyyy hh:mm:ss".
std::unique_ptr<Backend> makeHeadlessBackend(const HeadlessOptions& options);
std::unique_ptr<Platform> makeHeadlessPlatform(const HeadlessOptions& options);

// Writes name.png and name.txt of the view into dir; empty text on success.
std::string writeScreenShot(const ScreenView& view, const std::string& dir, const std::string& name);

}  // namespace quorix
