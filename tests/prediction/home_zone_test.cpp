// The true hour: a time read off the home clock is placed by the zone's
// rules (daylight saving included), the engine gets the local mean time of
// that UTC, and the report's local column is the zone's clock again.
#include <gtest/gtest.h>

#include <string>

#include "prediction/date_time_text.hpp"
#include "prediction/home_zone.hpp"
#include "prediction/time_rules.hpp"
#include "../support/home_zone.hpp"

namespace quorix {
namespace {

struct ZoneCase {
  const char* what;
  const char* zone;
  float homeLonEast;
  const char* date;  // "MM-DD" of 2026
  const char* time;  // on the home clock
  float utcHours;    // the UTC it is
};

// Zones whose offset is not longitude / 15.
const ZoneCase kZones[] = {
    {"Denver in July (MDT)", "America/Denver", -105.0f, "07-01", "12:00", 18.0f},
    {"Denver in January (MST)", "America/Denver", -105.0f, "01-15", "12:00", 19.0f},
    {"Madrid in July (CEST, 3.7 W)", "Europe/Madrid", -3.7f, "07-01", "14:03", 12.05f},
    {"Kolkata (+5:30)", "Asia/Kolkata", 88.4f, "03-21", "12:00", 6.5f},
    {"Kathmandu (+5:45)", "Asia/Kathmandu", 85.3f, "03-21", "12:00", 6.25f},
    {"Lord Howe in January (+11, half-hour daylight saving)", "Australia/Lord_Howe", 159.1f, "01-15", "12:00", 1.0f},
    {"Urumqi on Beijing time (+8 at 87.6 E)", "Asia/Shanghai", 87.6f, "03-21", "12:00", 4.0f},
    // The two transition days of Denver in 2026: 02:30 is skipped in spring
    // and read as standard time (03:30 daylight time); 01:30 comes twice in
    // autumn and is the second, standard one.
    {"Denver spring day, before the change", "America/Denver", -105.0f, "03-08", "01:30", 8.5f},
    {"Denver spring day, in the skipped hour", "America/Denver", -105.0f, "03-08", "02:30", 9.5f},
    {"Denver spring day, after the change", "America/Denver", -105.0f, "03-08", "03:30", 9.5f},
    {"Denver autumn day, the repeated hour", "America/Denver", -105.0f, "11-01", "01:30", 8.5f},
    {"Denver autumn day, after the change", "America/Denver", -105.0f, "11-01", "02:30", 9.5f},
};

TEST(HomeZone, TypedTimesArePlacedByTheZonesRules) {
  for (const ZoneCase& c : kZones) {
    SCOPED_TRACE(c.what);
    const test::HomeZone zone(c.zone);
    RunState run;
    run.clockYear = 2026;
    run.dateText = c.date;
    run.timeText = c.time;
    parseDateTime(run);
    EXPECT_NEAR(run.utcHours, c.utcHours, 1e-5f);
    // The engine's GMT (local time less longitude / 15) is that UTC.
    const float local = engineLocalTime(run, c.homeLonEast);
    EXPECT_EQ(local, localTimeAtUtcHour(c.homeLonEast, run.utcHours));
    // The status line keeps the clock as typed.
    EXPECT_EQ(run.hourDigits + ":" + run.minuteDigits, c.time);
  }
}

TEST(HomeZone, TheReportsLocalColumnIsTheZonesClockAtEachUtcHour) {
  const test::HomeZone zone("America/Denver");
  struct Hour {
    int month, day;
    float utc, clock;
  } const hours[] = {
      {7, 1, 0.0f, 18.0f},   // MDT: 18 at 00 UTC
      {1, 15, 0.0f, 17.0f},  // MST
      {3, 8, 8.0f, 1.0f},    // the spring day: 01:00 MST, then
      {3, 8, 9.0f, 3.0f},    // 03:00 MDT an hour later
      {11, 1, 7.0f, 1.0f},   // the autumn day: 01:00 MDT and
      {11, 1, 8.0f, 1.0f},   // 01:00 MST again
  };
  for (const Hour& h : hours) {
    SCOPED_TRACE(testing::Message() << h.month << "-" << h.day << " " << h.utc << " UTC");
    EXPECT_EQ(homeClockAtUtcHour(2026, h.month, static_cast<float>(h.day), h.utc, -105.0f), h.clock);
  }
}

TEST(HomeZone, AZoneOnTheHomesMeanTimeHandsTheClockOnAsTheEnginesTime) {
  // 75 W on EST5 and 105.3 W on a rule of 7 h 01 min 12 s: the clock is the
  // home's mean time, as the engine took every typed time before.
  for (const auto& [zone, lon] : {std::pair{"EST5", -75.0f}, std::pair{"<-0701>7:01:12", -105.3f}}) {
    SCOPED_TRACE(zone);
    const test::HomeZone home(zone);
    RunState run;
    run.dateText = "03-21";
    run.timeText = "07:05";
    parseDateTime(run);
    EXPECT_EQ(engineLocalTime(run, lon), run.localHours);
    EXPECT_EQ(homeClockAtUtcHour(2000, 3, 21, 12.0f, lon), localTimeAtUtcHour(lon, 12.0f));
  }
}

TEST(HomeZone, AUtcTimeShowsTheHomeClockOfThatInstantWhichMayBeTheDayBefore) {
  // A home at 150 W (Hawaii's zone): 1 March 02:00 UTC is 28 February 16:00.
  const test::HomeZone zone("Pacific/Honolulu");
  RunState run;
  run.clockYear = 2027;
  run.dateText = "03-01";
  run.timeText = "00:00";
  parseDateTime(run);
  placeAtUtc(run, 2.0f);
  EXPECT_EQ(run.monthIndex, 2);  // the prediction's date stays the UTC date given
  EXPECT_EQ(run.dayOfMonth, 1.0f);
  EXPECT_EQ(run.homeClockMonthIndex(), 1);
  EXPECT_EQ(run.dayDigits + " " + run.hourDigits + ":" + run.minuteDigits, "28 16:00");
  EXPECT_EQ(engineLocalTime(run, -150.0f), localTimeAtUtcHour(-150.0f, 2.0f));
}

}  // namespace
}  // namespace quorix
