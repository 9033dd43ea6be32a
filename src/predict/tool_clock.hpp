#pragma once
// The batch tool's one clock: "now" for every mode that is given no time.
#include <chrono>
#include <string>

#include "prediction/home_zone.hpp"

namespace quorix {

// Seconds since the epoch: the machine's clock, or the instant the
// environment variable QUORIX_TEST_NOW names (whole seconds since the
// epoch), which the tests set to freeze the clock.
double toolNowSeconds();
std::chrono::sys_seconds toolNow();

// Now on the home clock, and in UTC (offset 0).
ZoneReading homeClockNow();
ZoneReading utcNow();

// The day a run predicts for: the --date text (MM-DD, already checked), or
// when none is given the date of now (a UTC reading: utcNow()).
struct RunDay {
  int month = 1;  // 1..12
  float day = 1;
};
RunDay runDay(const std::string& dateOption, const ZoneReading& now);

}  // namespace quorix
