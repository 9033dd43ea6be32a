#pragma once
// The date and time that the terminator and every prediction use: typed by
// the operator (fixed mode) or taken from the system clock (real time), and
// parsed into RunState at every map composition.
#include <string>
#include <string_view>

#include "shell/records.hpp"

namespace quorix {

struct ProgramContext;

// The number read from 1-based character position pos: blanks skipped, then
// an optional sign, digits and one decimal point up to the first other
// character.  No digits (or pos past the end) read as 0.
float dateTextNumberAt(std::string_view text, std::size_t pos);

// monthIndex, dayOfMonth, localHours from dateText ("MM-DD" or the system
// mm-dd-yyyy) and timeText ("HH:MM" or hh:mm:ss), and the two-digit status
// texts of day, hour and minute.
void parseDateTime(RunState& run);

// The checks of a typed answer: month 1..12 and day 1..31; hour 0..23 and
// minute 0..59, each as the parsing above reads it.
bool dateTextInRange(std::string_view dateText);
bool timeTextInRange(std::string_view timeText);

// Prompts "Date (MM-DD) " and "Time (HH:MM) "; an empty answer takes the
// system clock, an answer out of range is asked for again.
void enterDateTime(ProgramContext& ctx);

void takeSystemDateTime(ProgramContext& ctx);

}  // namespace quorix
