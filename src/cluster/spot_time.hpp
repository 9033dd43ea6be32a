#pragma once
// When a spot was made.  A node stamps a spot with its UTC hour and minute
// only, so the day is the one that puts the stamp nearest before the
// moment it arrived (a stamp a few minutes ahead of our clock is the
// spotter's clock running fast, not yesterday).  Pure.
#include <chrono>

namespace quorix {

using UtcSeconds = std::chrono::sys_seconds;

// The instant of minuteOfDay (0..1439) nearest before `received`, allowing
// the spotter's clock up to 10 minutes ahead; `received` itself when the
// spot has no time (minuteOfDay < 0).
UtcSeconds spotInstant(int minuteOfDay, UtcSeconds received);

// The calendar parts a prediction takes: month 1..12, day of the month and
// the UTC hour as a decimal.
struct UtcParts {
  int month = 1;
  int day = 1;
  float hours = 0.0f;
};
UtcParts utcParts(UtcSeconds instant);

}  // namespace quorix
