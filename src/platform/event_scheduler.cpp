#include "platform/event_scheduler.hpp"

#include "platform/key_buffer.hpp"

namespace quorix {

void EventScheduler::setFunctionKeyHandler(int n, std::function<void()> handler) {
  if (n < 1 || n > 10) return;
  keys_[static_cast<std::size_t>(n - 1)].handler = std::move(handler);
}

void EventScheduler::enableFunctionKey(int n, bool enabled) {
  if (n < 1 || n > 10) return;
  keys_[static_cast<std::size_t>(n - 1)].enabled = enabled;
}

bool EventScheduler::functionKeyEnabled(int n) const {
  return n >= 1 && n <= 10 && keys_[static_cast<std::size_t>(n - 1)].enabled;
}

bool EventScheduler::trapKey(std::string_view key) {
  const int n = functionKeyNumber(key);
  if (n == 0) return false;
  Event& e = keys_[static_cast<std::size_t>(n - 1)];
  if (!e.enabled) return false;
  e.pending = true;
  return true;
}

bool EventScheduler::setTimer(int seconds, std::function<void()> handler, double now) {
  if (seconds < 1 || seconds > 86400) return false;
  interval_ = seconds;
  timer_.handler = std::move(handler);
  timer_.pending = false;
  nextDue_ = now + seconds;
  return true;
}

void EventScheduler::timerOn(bool on, double now) {
  if (on && !timerOn_) nextDue_ = now + interval_;
  if (!on) timer_.pending = false;
  timerOn_ = on;
}

double EventScheduler::secondsUntilDue(double now) const {
  if (!timerOn_ || interval_ == 0 || !timer_.handler) return -1.0;
  if (timer_.pending) return timer_.running ? -1.0 : 0.0;
  return nextDue_ > now ? nextDue_ - now : 0.0;
}

bool EventScheduler::anyPending() const {
  if (timer_.pending && !timer_.running) return true;
  for (const auto& e : keys_)
    if (e.pending && !e.running) return true;
  return false;
}

bool EventScheduler::runIfPending(Event& e) {
  if (!e.pending || e.running) return false;
  e.pending = false;
  if (!e.handler) return false;
  struct Running {
    Event& e;
    explicit Running(Event& ev) : e(ev) { e.running = true; }
    ~Running() { e.running = false; }
  } guard(e);
  e.handler();
  return true;
}

bool EventScheduler::runDue(double now) {
  bool ran = false;
  for (;;) {
    if (timerOn_ && interval_ > 0 && now >= nextDue_) {
      timer_.pending = true;
      nextDue_ += interval_;
      if (nextDue_ <= now) nextDue_ = now + interval_;
    }
    if (holds_ > 0) return ran;
    bool any = false;
    for (auto& e : keys_) any = runIfPending(e) || any;
    if (timerOn_) any = runIfPending(timer_) || any;
    if (!any) return ran;
    ran = true;
  }
}

}  // namespace quorix
