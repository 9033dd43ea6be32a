/*
 * Reads typed or clock date and time texts by fixed column and turns them into the numbers the
 * predictions use. One number reader serves both the range checks and the final parse, so a text
 * is judged on the same digits that are later used. The range checks change nothing; the parse
 * fills the run state from its two texts, which must be set first.
 */
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "shell/date_time.hpp"
#include "shell/numeric.hpp"

namespace quorix {

float dateTextNumberAt(std::string_view text, std::size_t pos) {
  // Positions count from 1: in "03-21", 1 gives 3 and 4 gives 21.
  if (pos < 1 || pos > text.size()) return 0.0f;
  std::size_t i = pos - 1;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  if (!digits) return 0.0f;
  return std::strtof(number.c_str(), nullptr);
}

void parseDateTime(RunState& run) {
  run.monthIndex = static_cast<int>(roundHalfEven(dateTextNumberAt(run.dateText, 1) - 1.0f));
  run.dayOfMonth = dateTextNumberAt(run.dateText, 4);
  // "07:30" becomes 7.5; the minute digits are recovered from the fraction, 0.5 * 60.
  run.localHours = dateTextNumberAt(run.timeText, 1) + dateTextNumberAt(run.timeText, 4) / 60.0f;
  const float h = run.localHours;
  const float wholeHours = std::floor(h);
  run.dayDigits = twoDigits(run.dayOfMonth);
  run.hourDigits = twoDigits(wholeHours);
  run.minuteDigits = twoDigits((h - wholeHours) * 60.0f);
}

bool dateTextInRange(std::string_view dateText) {
  // Text without digits reads as month 0 and is refused.
  const long month = roundHalfEven(dateTextNumberAt(dateText, 1));
  const float day = dateTextNumberAt(dateText, 4);
  return month >= 1 && month <= 12 && day >= 1.0f && day <= 31.0f;
}

bool timeTextInRange(std::string_view timeText) {
  const float hour = dateTextNumberAt(timeText, 1);
  const float minute = dateTextNumberAt(timeText, 4);
  return hour >= 0.0f && hour <= 23.0f && minute >= 0.0f && minute <= 59.0f;
}

}  // namespace quorix
