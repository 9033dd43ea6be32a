#include "predict/tool_clock.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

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

}  // namespace quorix
