#include "prediction/date_time_text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/numeric.hpp"
#include "prediction/home_zone.hpp"

namespace quorix {

float numberAtCharacter(std::string_view text, std::size_t position) {
  std::size_t i = position >= 1 ? position - 1 : 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number.push_back(c);
  }
  if (!digits) return 0.0f;
  // A typed run of digits too long for a single overflows to infinity;
  // the solar formulas need finite numbers, and no date or time is this far out.
  constexpr float kLimit = 1.0e6f;
  return std::clamp(std::strtof(number.c_str(), nullptr), -kLimit, kLimit);
}

ParsedDateTime parseDateTimeTexts(std::string_view dateText, std::string_view timeText) {
  ParsedDateTime t;
  t.monthIndex = static_cast<int>(roundHalfEven(static_cast<double>(numberAtCharacter(dateText, 1) - 1.0f)));
  t.dayOfMonth = numberAtCharacter(dateText, 4);
  t.localHours = numberAtCharacter(timeText, 1) + numberAtCharacter(timeText, 4) / 60.0f;
  const float wholeHours = std::floor(t.localHours);
  t.dayDigits = twoDigits(t.dayOfMonth);
  t.hourDigits = twoDigits(wholeHours);
  t.minuteDigits = twoDigits((t.localHours - wholeHours) * 60.0f);
  return t;
}

void parseDateTime(RunState& run) {
  ParsedDateTime p = parseDateTimeTexts(run.dateText, run.timeText);
  run.monthIndex = p.monthIndex;
  run.dayOfMonth = p.dayOfMonth;
  run.localHours = p.localHours;
  run.dayDigits = std::move(p.dayDigits);
  run.hourDigits = std::move(p.hourDigits);
  run.minuteDigits = std::move(p.minuteDigits);
  run.localMonthIndex = run.monthIndex;
  // The texts are the home clock's: the zone's rules for that date say
  // which UTC it is.  The system form "mm-dd-yyyy" names its year.
  ZoneReading reading;
  const float year = numberAtCharacter(run.dateText, 7);
  reading.year = run.dateText.size() >= 10 && year >= 1.0f ? static_cast<int>(year) : run.clockYear;
  reading.month = run.monthIndex + 1;
  reading.day = static_cast<int>(std::floor(run.dayOfMonth));
  reading.hour = static_cast<int>(std::floor(numberAtCharacter(run.timeText, 1)));
  reading.minute = static_cast<int>(std::floor(numberAtCharacter(run.timeText, 4)));
  const double instant = epochOfZoneReading(reading);
  run.utcHours = utcHoursOf(instant);
  run.momentSeconds = instant;
  run.zoneOffsetHours = zoneReadingAt(instant).offsetHours;
  run.momentSource = MomentSource::homeClock;
}

void placeAtUtc(RunState& run, float utcHours) {
  const double instant = epochOfUtc(run.clockYear, run.monthIndex + 1, static_cast<int>(std::floor(run.dayOfMonth)),
                                    static_cast<double>(utcHours));
  const ZoneReading home = zoneReadingAt(instant);
  run.utcHours = utcHours;
  run.momentSeconds = instant;
  run.momentSource = MomentSource::utc;
  run.zoneOffsetHours = home.offsetHours;
  run.localHours = home.hours();
  run.localMonthIndex = home.month - 1;
  run.dayDigits = twoDigits(static_cast<float>(home.day));
  run.hourDigits = twoDigits(static_cast<float>(home.hour));
  run.minuteDigits = twoDigits(static_cast<float>(home.minute));
}

bool dateTextInRange(std::string_view dateText) {
  const long month = roundHalfEven(static_cast<double>(numberAtCharacter(dateText, 1)));
  const float day = numberAtCharacter(dateText, 4);
  return month >= 1 && month <= 12 && day >= 1.0f && day <= 31.0f;
}

namespace {

struct TwoFields {
  int first = 0;
  int second = 0;
};

// One or two digits, one of `separators`, one or two digits, and nothing
// else but blanks around.
std::optional<TwoFields> twoFields(std::string_view text, std::string_view separators) {
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string_view::npos) return std::nullopt;
  text = text.substr(from, text.find_last_not_of(' ') - from + 1);
  std::size_t at = 0;
  auto digits = [&](int& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && at - start < 2 && text[at] >= '0' && text[at] <= '9')
      value = value * 10 + (text[at++] - '0');
    return at > start;
  };
  TwoFields f;
  if (!digits(f.first)) return std::nullopt;
  if (at >= text.size() || separators.find(text[at]) == std::string_view::npos) return std::nullopt;
  ++at;
  if (!digits(f.second) || at != text.size()) return std::nullopt;
  return f;
}

std::string twoDigitText(int value) {
  return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::optional<std::string> typedDateText(std::string_view typed) {
  // February has its 29th: the date carries no year.
  constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const std::optional<TwoFields> f = twoFields(typed, "-/.");
  if (!f || f->first < 1 || f->first > 12) return std::nullopt;
  if (f->second < 1 || f->second > kDaysIn[f->first - 1]) return std::nullopt;
  return twoDigitText(f->first) + "-" + twoDigitText(f->second);
}

std::optional<std::string> typedTimeText(std::string_view typed) {
  const std::optional<TwoFields> f = twoFields(typed, ":.");
  if (!f || f->first > 23 || f->second > 59) return std::nullopt;
  return twoDigitText(f->first) + ":" + twoDigitText(f->second);
}

bool timeTextInRange(std::string_view timeText) {
  const float hour = numberAtCharacter(timeText, 1);
  const float minute = numberAtCharacter(timeText, 4);
  return hour >= 0.0f && hour <= 23.0f && minute >= 0.0f && minute <= 59.0f;
}

}  // namespace quorix
