#pragma once
// The S-meter reading of a received power, on the HF scale that IARU
// Region 1 recommends: S9 = -73 dBm (50 microvolt across 50 ohm), 6 dB per
// S-unit below it, and whole decibels above it ("S9+20 dB").
#include <cstddef>
#include <string>

namespace quorix {

struct SMeterReading {
  double sUnits = 0;  // 9 + (Prcv - 40) / 6, not limited: below S1 it falls under 1, above S9 it passes 9
  std::string text;   // "<S1", "S1" .. "S9", "S9+N dB"
};

// Prcv in dB above 0.5 microvolt across 50 ohm.  The text is the highest
// mark the signal reaches: S1 at Prcv -8 dB, S9 at +40 dB, S9+N dB at
// 40 + N; below S1 it is "<S1".  A non-finite Prcv has no text.
SMeterReading sMeterReading(float Prcv);

// The same in parts, for tables that write many: the number, and the text
// written at `at` (kMaxSMeterText bytes may be written whatever its length;
// nothing for a non-finite Prcv), returning its end.
inline constexpr std::size_t kMaxSMeterText = 16;  // "S9+999999 dB" and room
struct SMeterScale {
  static constexpr double s9Prcv = 40.0;  // 50 microvolt is 40 dB above 0.5 microvolt
  static constexpr double dbPerSUnit = 6.0;
};
inline double sUnitsOf(float Prcv) {
  return 9.0 + (static_cast<double>(Prcv) - SMeterScale::s9Prcv) / SMeterScale::dbPerSUnit;
}
char* writeSMeterText(char* at, float Prcv);

}  // namespace quorix
