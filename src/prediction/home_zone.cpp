#include "prediction/home_zone.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>

namespace quorix {

namespace {

// The C library reads the zone from TZ, which a request naming its own zone
// changes for a moment; every reading of a zone here holds this lock, so
// the threads answering requests never see it half changed.
std::mutex& zoneLock() {
  static std::mutex lock;
  return lock;
}

std::tm tmOf(const ZoneReading& r, int isDst) {
  std::tm tm{};
  tm.tm_year = r.year - 1900;
  tm.tm_mon = r.month - 1;
  tm.tm_mday = r.day;
  tm.tm_hour = r.hour;
  tm.tm_min = r.minute;
  tm.tm_sec = r.second;
  tm.tm_isdst = isDst;
  return tm;
}

bool readsAs(const std::tm& tm, const ZoneReading& r) {
  return tm.tm_hour == r.hour && tm.tm_min == r.minute && tm.tm_mday == r.day && tm.tm_mon == r.month - 1;
}

// The instant of a reading, the lock held.
double epochOfReadingLocked(const ZoneReading& reading) {
  // Both readings asked of the C library: the one it keeps as it was given
  // is the instant; when both keep it (the repeated hour) or neither does
  // (the skipped hour), standard time decides, so the answer does not hang
  // on the library's guess.  A standard reading that holds decides alone,
  // so the daylight one is asked only when it does not: in a zone or a
  // season without daylight time the library searches years for one (some
  // 760 conversions, most of a one-circuit report's work).
  std::tm standard = tmOf(reading, 0);
  const std::time_t s = std::mktime(&standard);
  const bool standardHolds = readsAs(standard, reading) && standard.tm_isdst == 0;
  if (standardHolds) return static_cast<double>(s);
  std::tm daylight = tmOf(reading, 1);
  const std::time_t d = std::mktime(&daylight);
  const bool daylightHolds = readsAs(daylight, reading) && daylight.tm_isdst > 0;
  if (daylightHolds) return static_cast<double>(d);
  if (s != static_cast<std::time_t>(-1)) return static_cast<double>(s);
  std::tm any = tmOf(reading, -1);
  return static_cast<double>(std::mktime(&any));
}

}  // namespace

namespace {
ZoneReading readingOf(const std::tm& tm) {
  ZoneReading r;
  r.year = tm.tm_year + 1900;
  r.month = tm.tm_mon + 1;
  r.day = tm.tm_mday;
  r.hour = tm.tm_hour;
  r.minute = tm.tm_min;
  r.second = tm.tm_sec;
  r.offsetHours = static_cast<double>(tm.tm_gmtoff) / 3600.0;
  return r;
}
}  // namespace

ZoneReading zoneReadingAt(double epochSeconds) {
  const std::lock_guard<std::mutex> hold(zoneLock());
  const auto t = static_cast<std::time_t>(std::floor(epochSeconds));
  std::tm tm{};
  localtime_r(&t, &tm);
  return readingOf(tm);
}

ZoneReading utcReadingAt(double epochSeconds) {
  const auto t = static_cast<std::time_t>(std::floor(epochSeconds));
  std::tm tm{};
  gmtime_r(&t, &tm);
  return readingOf(tm);
}

double epochOfZoneReading(const ZoneReading& reading) {
  const std::lock_guard<std::mutex> hold(zoneLock());
  return epochOfReadingLocked(reading);
}

double epochOfZoneReadingIn(const std::string& zone, const ZoneReading& reading) {
  const char* before = std::getenv("TZ");
  const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
  const std::lock_guard<std::mutex> hold(zoneLock());
  ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
  const double instant = epochOfReadingLocked(reading);
  if (kept) ::setenv("TZ", kept->c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
  return instant;
}

double epochOfUtc(int year, int month, int day, double utcHours) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  return static_cast<double>(timegm(&tm)) + std::round(utcHours * 3600.0);
}

std::string utcText(double epochSeconds) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto t = static_cast<std::time_t>(std::floor(epochSeconds));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d %s %02d:%02d UTC", tm.tm_mday, kMonths[tm.tm_mon % 12], tm.tm_hour,
                tm.tm_min);
  return buffer;
}

float utcHoursOf(double epochSeconds) {
  const double secondOfDay = epochSeconds - 86400.0 * std::floor(epochSeconds / 86400.0);
  return static_cast<float>(secondOfDay / 3600.0);
}

bool zoneKeepsMeanTime(double offsetHours, float homeLonEast) {
  return std::fabs(offsetHours - static_cast<double>(homeLonEast) / 15.0) * 3600.0 < 0.5;
}

}  // namespace quorix
