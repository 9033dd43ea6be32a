#pragma once
// The clock rules of a prediction: how the engine's home local time and
// UTC go into each other.  The engine takes the home's local mean time and
// computes its GMT as local time - home longitude / 15 in single precision.
namespace quorix {

// The home station's local mean time when the UTC hour is utcHour: home
// longitude (east-positive) / 15 + utcHour brought into 0..24, computed as
// one expression in double and rounded once to the single it is kept in, as
// the engine computes its GMT from it the other way.  Rounded in two steps
// in single precision the time could come back from the engine as GMT 24.0
// for the 25th hour (and 0.0 for the first), though both are hour 0.  A time
// that rounds up to 24 is 0.
float localTimeAtUtcHour(float homeLonEast, float utcHour);

}  // namespace quorix
