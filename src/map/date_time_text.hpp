#pragma once
// The date and time texts the terminator and every prediction read: "MM-DD"
// (or the system mm-dd-yyyy) and "HH:MM" (or hh:mm:ss), parsed into RunState.
#include <string_view>

#include "core/records.hpp"

namespace quorix {

// The number read from 1-based character position pos: blanks skipped, then
// an optional sign, digits and one decimal point up to the first other
// character.  No digits (or pos past the end) read as 0.
float dateTextNumberAt(std::string_view text, std::size_t pos);

// monthIndex, dayOfMonth, localHours from dateText and timeText, and the
// two-digit status texts of day, hour and minute.
void parseDateTime(RunState& run);

// The checks of a typed answer: month 1..12 and day 1..31; hour 0..23 and
// minute 0..59, each as the parsing above reads it.
bool dateTextInRange(std::string_view dateText);
bool timeTextInRange(std::string_view timeText);

}  // namespace quorix
