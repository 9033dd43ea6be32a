#pragma once
// The main loop: the function-key bar, the wait for a key, and the ten
// options; and the auto-redraw timer's handler.  Function keys are trapped
// only while the loop waits; a key typed while an option runs stays in the
// buffer and, when the loop polls again, repeats the last option.
#include <optional>
#include <string>

#include "reports/summary.hpp"
#include "shell/program_services.hpp"

namespace quorix {

struct ProgramContext;

// The ten options, numbered as the function keys that choose them.
enum class MainOption : int {
  prefixLookup = 1,
  countryLookup = 2,
  latLonEntry = 3,
  fixedDateTime = 4,
  realTime = 5,
  longShortPath = 6,
  changeParameters = 7,
  printSwitch = 8,
  quit = 9,
  diagnosticSwitch = 10,
  bandMap = 11,  // F11, read as a keystroke (extended code 133): no event traps it
  spots = 12,    // F12, likewise (extended code 134)
};
inline constexpr int kF11Code = 133;
inline constexpr int kF12Code = 134;

inline constexpr const char* kExecutingMessage =
    "    Executing an Option .. Don't Use Function Keys Until Menu Bar Comes Back!  ";

void drawFunctionKeyBar(ProgramContext& ctx);

class MainLoop {
 public:
  MainLoop(ProgramContext& ctx, ProgramServices services);

  // Start-up: the ten handlers attached, keys still disabled; the timer's
  // handler wired into the context.
  void attachHandlers();
  // The bar, the wait, the "Executing" line; returns the option chosen
  // (the last one again when the key was no function key).
  int waitForOption();
  void runOption(int option);
  [[noreturn]] void run();  // ends only through ProgramExit

  void realTime();    // the real-time option, also the start of the loop at start-up
  void autoRedraw();  // the timer event's handler
  void composeMap();  // parse the date and time, then the map picture
  void showMomentInTitle();

 private:
  void predict(const Candidate& dx);  // dx's longitude east-positive, as a chosen slot holds it
  void latLonEntry();
  // Composes the map again and shows the prediction that was on the screen
  // (if any) over it, without predicting or printing again.
  std::function<void()> recomposeKeepingPrediction();

  ProgramContext& ctx_;
  ProgramServices services_;
  bool waiting_ = false;          // a trapped key's handler abandons the wait
  bool redrawing_ = false;        // ... but not from inside the auto redraw,
  bool trappedInRedraw_ = false;  // which ends the wait once its picture is done
  // The DX of the last prediction by F1, F2 or F3 (prefix text, name,
  // position): what F6 predicts again on the other path.
  std::optional<Candidate> repeatDx_;
  // The prediction on the screen, until the map is composed anew: F11
  // shows it again over the map it shades.
  std::optional<PathSummary> shown_;
};

}  // namespace quorix
