// The key buffer and the event rules: traps, disabled keys, the timer,
// held events, and events waiting during prompted input.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/event_scheduler.hpp"
#include "platform_session.hpp"
#include "scripted_backend.hpp"

namespace quorix::test {
namespace {

TEST(Keys, WaitAndPollReturnKeysInClassicForm) {
  Session s("a{ENTER}{ESC}{BKSP}{F1}{F10}{UP}{{");
  EXPECT_EQ(s.p().waitKey(), "a");
  EXPECT_EQ(s.p().waitKey(), "\r");
  EXPECT_EQ(s.p().pollKey(), "\x1b");
  EXPECT_EQ(s.p().pollKey(), "\b");
  EXPECT_EQ(s.p().waitKey(), std::string("\0;", 2));  // F1 = scan code 59
  EXPECT_EQ(s.p().waitKey(), std::string("\0D", 2));  // F10 = 68
  EXPECT_EQ(s.p().waitKey(), std::string("\0H", 2));  // Up = 72
  EXPECT_EQ(s.p().waitKey(), "{");
  EXPECT_EQ(s.p().pollKey(), "");
}

TEST(Keys, FunctionKeyTextsAndNumbers) {
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(functionKeyNumber(functionKeyText(n)), n);
  EXPECT_EQ(functionKeyNumber("a"), 0);
  EXPECT_EQ(functionKeyNumber(std::string("\0H", 2)), 0);
  EXPECT_EQ(functionKeyText(11), "");
}

TEST(Keys, WaitKeyDoesNotEcho) {
  Session s("q");
  s.p().waitKey();
  EXPECT_EQ(s.row(1), "");
}

TEST(Keys, AheadKeysArriveTogetherOthersOnePerRead) {
  Session s("x{AHEAD}12{/AHEAD}y");
  EXPECT_EQ(s.p().pollKey(), "x");
  // The read that meets the group takes all of it into the buffer.
  EXPECT_EQ(s.p().pollKey(), "1");
  EXPECT_EQ(s.p().pollKey(), "2");
  EXPECT_EQ(s.p().pollKey(), "y");
}

TEST(Events, EnabledFunctionKeyIsTrappedDisabledOneIsBuffered) {
  Session s("{F1}{F2}z");
  std::vector<int> ran;
  for (int n = 1; n <= 2; ++n) s.p().setFunctionKeyHandler(n, [&ran, n] { ran.push_back(n); });
  s.p().enableFunctionKey(1, true);
  // F1 is trapped: its handler runs and wait goes on to the next key.
  EXPECT_EQ(s.p().waitKey(), functionKeyText(2)) << "a disabled key comes back as a keystroke";
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(s.p().waitKey(), "z");
}

TEST(Events, KeyTypedWhileDisabledStaysAKeystrokeAfterEnabling) {
  // Keys typed while an option runs wait in the buffer; enabling the traps
  // later does not turn them into events.
  Session s("{AHEAD}{F3}{/AHEAD}");
  int ran = 0;
  s.p().setFunctionKeyHandler(3, [&ran] { ++ran; });
  s.p().idle();  // the key arrives while F3 is disabled
  s.p().enableFunctionKey(3, true);
  EXPECT_EQ(s.p().pollKey(), functionKeyText(3));
  EXPECT_EQ(ran, 0);
}

TEST(Events, HandlerThatThrowsAbandonsTheWait) {
  // The main loop's handlers continue the loop at its dispatch step.
  struct Abandon {};
  Session s("{F5}{F5}");
  int ran = 0;
  s.p().setFunctionKeyHandler(5, [&ran] {
    ++ran;
    throw Abandon{};
  });
  s.p().enableFunctionKey(5, true);
  EXPECT_THROW(s.p().waitKey(), Abandon);
  EXPECT_THROW(s.p().waitKey(), Abandon) << "the handler can run again after a throw";
  EXPECT_EQ(ran, 2);
}

TEST(Events, TimerRunsWhenItsTimeComesWhileWaiting) {
  Session s("{WAIT 59}a{WAIT 1}b");
  int ticks = 0;
  ASSERT_TRUE(s.p().setTimer(60, [&ticks] { ++ticks; }));
  s.p().timerOn(true);
  EXPECT_EQ(s.p().waitKey(), "a");
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(s.p().waitKey(), "b");
  EXPECT_EQ(ticks, 1);
}

TEST(Events, TimerIntervalRange) {
  Session s;
  EXPECT_FALSE(s.p().setTimer(0, [] {}));
  EXPECT_FALSE(s.p().setTimer(86401, [] {}));
  EXPECT_TRUE(s.p().setTimer(1, [] {}));
  EXPECT_TRUE(s.p().setTimer(86400, [] {}));
}

TEST(Events, TimerOffIgnoresItsEvents) {
  Session s("{WAIT 100}a");
  int ticks = 0;
  s.p().setTimer(10, [&ticks] { ++ticks; });
  s.p().waitKey();
  EXPECT_EQ(ticks, 0);
}

TEST(Events, LongGapCountsOnce) {
  Session s("{WAIT 3600}a");
  int ticks = 0;
  s.p().setTimer(60, [&ticks] { ++ticks; });
  s.p().timerOn(true);
  s.p().waitKey();
  EXPECT_EQ(ticks, 1);
}

TEST(Events, TimerHandlerIsNotReentered) {
  // The handler waits for keys itself while more intervals pass; its own
  // event is held, and comes once more after it returns.
  Session s("{WAIT 10}{WAIT 10}x{WAIT 10}y{WAIT 1}z");
  int depth = 0, maxDepth = 0, runs = 0;
  s.p().setTimer(10, [&] {
    ++runs;
    maxDepth = std::max(maxDepth, ++depth);
    if (runs == 1) {
      s.p().timerOn(true);  // as the redraw handler does
      s.p().waitKey();
      s.p().waitKey();
    }
    --depth;
  });
  s.p().timerOn(true);
  EXPECT_EQ(s.p().waitKey(), "z");
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(runs, 2);
}

TEST(Events, EventsWaitDuringPromptedInputUntilEnter) {
  Session s("4{WAIT 30}{F2}2{ENTER}");
  int ticks = 0, f2 = 0;
  std::string rowWhenTimerRan;
  s.p().setTimer(10, [&] {
    ++ticks;
    rowWhenTimerRan = s.row(1);
  });
  s.p().timerOn(true);
  s.p().setFunctionKeyHandler(2, [&f2] { ++f2; });
  s.p().enableFunctionKey(2, true);
  EXPECT_EQ(s.p().inputNumber(""), 42.0f) << "the trapped F2 did not reach the line";
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(f2, 0);
  s.p().print("");  // the next operation delivers them, once each
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(f2, 1);
  EXPECT_EQ(rowWhenTimerRan, "? 42");
}

TEST(Events, IdleLetsDueEventsRun) {
  Session s("{WAIT 5}");
  int ticks = 0;
  s.p().setTimer(5, [&ticks] { ++ticks; });
  s.p().timerOn(true);
  s.p().idle();
  EXPECT_EQ(ticks, 1);
  EXPECT_THROW(s.p().idle(), ProgramExit) << "the script is used up";
}

TEST(Events, SchedulerHoldKeepsOnlyOneOccurrence) {
  EventScheduler e;
  int ticks = 0;
  e.setTimer(1, [&ticks] { ++ticks; }, 0.0);
  e.timerOn(true, 0.0);
  e.hold();
  for (double t = 1; t <= 5; t += 1) e.runDue(t);
  EXPECT_EQ(ticks, 0);
  e.release();
  e.runDue(5.5);
  EXPECT_EQ(ticks, 1);
}

TEST(Events, ScriptUsedUpWhileWaitingEndsWithStatus2) {
  Session s("a");
  s.p().waitKey();
  try {
    s.p().waitKey();
    FAIL();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), 2);
    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
  }
}

TEST(Events, PollingLoopOnAnEmptyScriptEnds) {
  Session s("");
  EXPECT_THROW(
      for (;;) s.p().pollKey(), ProgramExit);
}

}  // namespace
}  // namespace quorix::test

namespace quorix::test {
namespace {

// A desktop-like backend: keys arrive on their own, between reads.
// Keys that arrive while the program is busy: the scripted backend hands
// them out at any read, background reads between steps included.
struct ArrivingSession {
  ScriptedBackend* backend;
  Platform platform;
  ArrivingSession()
      : ArrivingSession(std::make_unique<ScriptedBackend>(std::vector<ScriptKey>{},
                                                          ScriptedBackend::Delivery::atAnyRead)) {}
  explicit ArrivingSession(std::unique_ptr<ScriptedBackend> b) : backend(b.get()), platform(std::move(b)) {}
  // Keys are looked at between steps at most every few milliseconds.
  void arrive(const std::string& key) {
    backend->add({{key, {}}});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
};

TEST(Events, KeyArrivingDuringAStepFollowsTheRuleInForceThen) {
  ArrivingSession s;
  int ran = 0;
  s.platform.setFunctionKeyHandler(7, [&ran] { ++ran; });
  s.arrive(functionKeyText(7));
  s.platform.print("drawing");  // F7 disabled: an ordinary keystroke
  s.platform.enableFunctionKey(7, true);
  s.arrive(functionKeyText(7));
  s.platform.print("more");  // enabled now: trapped, its handler runs in this step
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(s.platform.pollKey(), functionKeyText(7)) << "the first one stayed a keystroke";
  EXPECT_EQ(s.platform.pollKey(), "");
}

TEST(Events, TimerFallsDueBetweenDrawingSteps) {
  ArrivingSession s;
  int ticks = 0;
  s.platform.setTimer(300, [&ticks] { ++ticks; });
  s.platform.timerOn(true);
  s.platform.line(0, 0, 1, 1, 1);
  s.backend->advanceClock(300);
  EXPECT_EQ(ticks, 0) << "nothing runs on its own";
  s.platform.line(0, 0, 1, 1, 1);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace quorix::test
