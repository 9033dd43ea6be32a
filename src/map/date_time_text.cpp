#include <cmath>

#include "map/terminator.hpp"
#include "map/date_time_text.hpp"
#include "core/numeric.hpp"

namespace quorix {

// The terminator and the shell read the texts by one rule: the map's.
float dateTextNumberAt(std::string_view text, std::size_t pos) { return numberAtCharacter(text, pos); }

void parseDateTime(RunState& run) {
  ParsedDateTime p = parseDateTimeTexts(run.dateText, run.timeText);
  run.monthIndex = p.monthIndex;
  run.dayOfMonth = p.dayOfMonth;
  run.localHours = p.localHours;
  run.dayDigits = std::move(p.dayDigits);
  run.hourDigits = std::move(p.hourDigits);
  run.minuteDigits = std::move(p.minuteDigits);
}

bool dateTextInRange(std::string_view dateText) {
  const long month = roundHalfEven(static_cast<double>(numberAtCharacter(dateText, 1)));
  const float day = numberAtCharacter(dateText, 4);
  return month >= 1 && month <= 12 && day >= 1.0f && day <= 31.0f;
}

bool timeTextInRange(std::string_view timeText) {
  const float hour = numberAtCharacter(timeText, 1);
  const float minute = numberAtCharacter(timeText, 4);
  return hour >= 0.0f && hour <= 23.0f && minute >= 0.0f && minute <= 59.0f;
}

}  // namespace quorix
