#pragma once
// The clock rules of a prediction: how the engine's home local time and
// UTC go into each other.  The engine takes the home's local mean time and
// computes its GMT as local time - home longitude / 15 in single precision.
#include "core/records.hpp"

namespace quorix {

// The home station's local mean time when the UTC hour is utcHour: home
// longitude (east-positive) / 15 + utcHour brought into 0..24, computed as
// one expression in double and rounded once to the single it is kept in, as
// the engine computes its GMT from it the other way.  Rounded in two steps
// in single precision the time could come back from the engine as GMT 24.0
// for the 25th hour (and 0.0 for the first), though both are hour 0.  A time
// that rounds up to 24 is 0.
float localTimeAtUtcHour(float homeLonEast, float utcHour);

// The local mean time the engine is handed for the run's moment: that of
// its UTC hour.  When the home clock keeps the home's mean time (a zone
// whose offset is longitude / 15) its reading is that time itself, and is
// handed on as read; so is a time set by hand as mean time.
float engineLocalTime(const RunState& run, float homeLonEast);

// The UTC hour of the run's moment; for a time set by hand as mean time,
// that time less the home longitude's hours, as the engine takes it.
float runUtcHours(const RunState& run, float homeLonEast);

// The home clock's hours (0..24) at a UTC hour of the prediction's date
// (month 1..12, day, year): the zone's rules, daylight saving included.
// Where the zone keeps the home's mean time this is localTimeAtUtcHour.
float homeClockAtUtcHour(int year, int month, float day, float utcHour, float homeLonEast);

}  // namespace quorix
