#include "predict/tool_clock.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "prediction/date_time_text.hpp"

namespace quorix {

double toolNowSeconds() {
  if (const char* frozen = std::getenv("QUORIX_TEST_NOW")) {
    long long seconds = 0;
    const char* end = frozen + std::strlen(frozen);
    const auto [at, ec] = std::from_chars(frozen, end, seconds);
    if (ec == std::errc() && at == end) return static_cast<double>(seconds);
  }
  return static_cast<double>(std::time(nullptr));
}

std::chrono::sys_seconds toolNow() {
  return std::chrono::sys_seconds{std::chrono::seconds{static_cast<long long>(std::floor(toolNowSeconds()))}};
}

ZoneReading homeClockNow() { return zoneReadingAt(toolNowSeconds()); }

ZoneReading utcNow() { return utcReadingAt(toolNowSeconds()); }

RunDay runDay(const std::string& dateOption, const ZoneReading& now) {
  if (dateOption.empty()) return {now.month, static_cast<float>(now.day)};
  const ParsedDateTime date = parseDateTimeTexts(dateOption, "00:00");
  return {date.monthIndex + 1, date.dayOfMonth};
}

}  // namespace quorix
