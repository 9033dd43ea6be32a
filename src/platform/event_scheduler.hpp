#pragma once
// Function-key and timer events, delivered only between program steps.
//
// - An enabled function key is trapped when it arrives: its event becomes
//   pending and the key is gone.  A disabled one is an ordinary keystroke.
// - The timer falls due every `interval` seconds while it is on; a due time
//   that passed several times over counts once (only one occurrence of an
//   event is remembered), and the next one is an interval after now.
// - A pending event runs its handler at the next check.  While a handler
//   runs its own event is held: it becomes pending again at most once and
//   runs after the handler returns.  Other events may run inside it.
// - While events are held (a prompted input is being typed) nothing runs;
//   arrivals stay pending until the hold ends.
// - A handler may throw (to abandon the step it interrupted): the running
//   mark is cleared all the same.
#include <array>
#include <functional>
#include <string_view>

namespace quorix {

class EventScheduler {
 public:
  void setFunctionKeyHandler(int n, std::function<void()> handler);
  void enableFunctionKey(int n, bool enabled);
  bool functionKeyEnabled(int n) const;
  // True when the key is trapped (an enabled F-key), false when it is an
  // ordinary keystroke for the buffer.
  bool trapKey(std::string_view key);

  // Interval 1..86,400 seconds; false otherwise (nothing changes then).
  bool setTimer(int seconds, std::function<void()> handler, double now);
  void timerOn(bool on, double now);
  bool timerIsOn() const { return timerOn_; }
  // Seconds until the timer is due (0 when due or pending), or a negative
  // value when no timer event can come.
  double secondsUntilDue(double now) const;

  void hold() { ++holds_; }
  void release() { if (holds_ > 0) --holds_; }
  bool held() const { return holds_ > 0; }

  // Marks the timer pending when due, then runs every pending event whose
  // handler is not already running.  Returns true when a handler ran.
  bool runDue(double now);
  bool anyPending() const;

 private:
  struct Event {
    std::function<void()> handler;
    bool enabled = false;
    bool pending = false;
    bool running = false;
  };
  bool runIfPending(Event& e);

  std::array<Event, 10> keys_{};
  Event timer_{};
  bool timerOn_ = false;
  int interval_ = 0;
  double nextDue_ = 0.0;
  int holds_ = 0;
};

}  // namespace quorix
