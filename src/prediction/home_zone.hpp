#pragma once
// The home station's time zone: its clock at an instant and the instant of
// a clock reading, by the rules of the zone the process runs in (TZ, or the
// machine's zone when TZ is unset), daylight saving included.  Instants are
// seconds since the epoch, which count UTC.
#include <string>

namespace quorix {

// What a wall clock of the home zone shows.
struct ZoneReading {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  double offsetHours = 0.0;  // the zone's clock less UTC at that instant

  float hours() const { return static_cast<float>(hour) + static_cast<float>(minute) / 60.0f; }
};

ZoneReading zoneReadingAt(double epochSeconds);

// The UTC clock at an instant (offset 0).
ZoneReading utcReadingAt(double epochSeconds);

// The instant the home clock shows `reading` (its offset is not read).  A
// reading that the clock skips when it springs forward, or shows twice when
// it falls back, is read as standard time: 02:30 on the spring day is 03:30
// daylight time, and 01:30 on the autumn day is the second 01:30.
double epochOfZoneReading(const ZoneReading& reading);

// The same on the clock of `zone` (a TZ value) instead of the home's; the
// home zone is the process's again afterwards.
double epochOfZoneReadingIn(const std::string& zone, const ZoneReading& reading);

// The instant of a UTC date (month 1..12) and hour of day (0..24).
double epochOfUtc(int year, int month, int day, double utcHours);

// An instant as the operator reads it in UTC: "21 Jun 18:00 UTC".
std::string utcText(double epochSeconds);

// The hour of day of an instant in UTC, 0 <= hours < 24.
float utcHoursOf(double epochSeconds);

// True when the zone's offset is the home's mean solar time (longitude /
// 15) to within half a second: the clock then reads local mean time.
bool zoneKeepsMeanTime(double offsetHours, float homeLonEast);

}  // namespace quorix
