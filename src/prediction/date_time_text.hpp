#pragma once
// The one reading of date and time texts: what the operator types at F4
// and gives the batch tool ("6-21", "7.30"), kept in the two-digit form
// "MM-DD" and "HH:MM", and the reading of that form (or of the system
// clock's "mm-dd-yyyy" and "hh:mm:ss") into month, day and hours.  The
// terminator, the predictions and the status line take the parsed values.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/records.hpp"

namespace quorix {

// The number read from 1-based character position pos: blanks skipped, then
// an optional sign, digits and one decimal point up to the first other
// character.  No digits (or pos past the end) read as 0.
float numberAtCharacter(std::string_view text, std::size_t pos);

// The texts read by character position: numbers from characters 1 and 4 of
// each (so "5-21" is month 5, day 1), the year and the seconds ignored.
struct ParsedDateTime {
  int monthIndex = 0;  // month - 1, 0 = January
  float dayOfMonth = 0.0f;
  float localHours = 0.0f;  // hours and fraction
  std::string dayDigits, hourDigits, minuteDigits;
};
ParsedDateTime parseDateTimeTexts(std::string_view dateText, std::string_view timeText);

// monthIndex, dayOfMonth, localHours from the run's dateText and timeText,
// and the two-digit status texts of day, hour and minute; then the moment
// they name on the home clock: its UTC hour and the zone's offset (a date
// text without a year is in run.clockYear).
void parseDateTime(RunState& run);

// The run's parsed date taken as the UTC date and utcHours as its UTC time:
// the status texts (and localHours, localMonthIndex) become the home
// clock's at that instant, which may be another day.
void placeAtUtc(RunState& run, float utcHours);

// The checks of a text by the parsing above: month 1..12 and day 1..31;
// hour 0..23 and minute 0..59, each as the parsing reads it.
bool dateTextInRange(std::string_view dateText);
bool timeTextInRange(std::string_view timeText);

// A date or time as the operator types it, in the two-digit form the
// parsing above reads: one or two digits for each field, with "-", "/" or
// "." between month and day ("6-21", "06/21" give "06-21") and ":" or "."
// between hour and minute ("7.30" gives "07:30"); blanks around the text
// are dropped.  Empty for anything else, for a month outside 1..12, a day
// beyond its month's length (02-29 is a day, 02-30 is not), an hour
// outside 0..23 or a minute outside 0..59.
std::optional<std::string> typedDateText(std::string_view typed);
std::optional<std::string> typedTimeText(std::string_view typed);

}  // namespace quorix
