#include "platform/clock_text.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace quorix {
namespace {

std::tm localParts(double epochSeconds) {
  const auto t = static_cast<std::time_t>(std::floor(epochSeconds));
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

std::string localDateText(double epochSeconds) {
  const std::tm tm = localParts(epochSeconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, (tm.tm_year + 1900) % 10000);
  return buf;
}

std::string localTimeText(double epochSeconds) {
  const std::tm tm = localParts(epochSeconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

bool parseLocalClock(const std::string& text, double& epochSeconds) {
  int mo, d, y, h, mi, s;
  char tail = 0;
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%2d-%2d-%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6)
    return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1 || h < 0 || mi < 0 || s < 0)
    return false;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) || tm.tm_mday != d || tm.tm_mon != mo - 1) return false;  // 02-30 etc.
  epochSeconds = static_cast<double>(t);
  return true;
}

}  // namespace quorix
