/*
 * Pins down how a date and a time text become the month, day and clock figures of the run state,
 * and which texts are accepted. The parser, the reader of one number from a given character
 * position and the two range checks each have their own table. Numbers are expected at characters
 * 1 and 4 whatever stands there, which decides the results for the short forms.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/date_time.hpp"

namespace quorix {
namespace {

// Two texts and the figures expected from them; the month counts from 0 and the digit strings are
// padded to two characters.
struct ParseCase {
  const char* date;
  const char* time;
  int monthIndex;
  float day;
  float hours;
  const char* dayDigits;
  const char* hourDigits;
  const char* minuteDigits;
};

TEST(ParseDateTime, ReadsMonthDayAndClockTimeByCharacterPosition) {
  const ParseCase cases[] = {
      {"12-31", "23:59", 11, 31.0f, 23.0f + 59.0f / 60.0f, "31", "23", "59"},
      // A one-digit month shifts the day: character 4 is the "1" of "21".
      {"5-21", "12:00", 4, 1.0f, 12.0f, "01", "12", "00"},
      // A one-digit hour: character 4 is the "0" of "30".
      {"03-21", "7:30", 2, 21.0f, 7.0f, "21", "07", "00"},
      // The system forms: the year and the seconds are ignored.
      {"06-21-1991", "09:05:59", 5, 21.0f, 9.0f + 5.0f / 60.0f, "21", "09", "05"},
      {"01-01-2027", "14:07:00", 0, 1.0f, 14.0f + 7.0f / 60.0f, "01", "14", "07"},
      // Nothing readable reads as 0, so the month index is -1.
      {"", "", -1, 0.0f, 0.0f, "00", "00", "00"},
      {" 3- 9", " 8: 5", 2, 9.0f, 8.0f + 5.0f / 60.0f, "09", "08", "05"},
  };
  for (const ParseCase& c : cases) {
    RunState run;
    run.dateText = c.date;
    run.timeText = c.time;
    parseDateTime(run);
    EXPECT_EQ(run.monthIndex, c.monthIndex) << c.date;
    EXPECT_EQ(run.dayOfMonth, c.day) << c.date;
    EXPECT_FLOAT_EQ(run.localHours, c.hours) << c.time;
    EXPECT_EQ(run.dayDigits, c.dayDigits) << c.date;
    EXPECT_EQ(run.hourDigits, c.hourDigits) << c.time;
    EXPECT_EQ(run.minuteDigits, c.minuteDigits) << c.time;
  }
  RunState run;
  run.dateText = "12-31";
  run.timeText = "23:59";
  parseDateTime(run);
  EXPECT_NEAR(run.localHours, 23.9833f, 0.0001f);
}

TEST(DateTextNumberAt, StopsAtTheFirstCharacterThatIsNotPartOfANumber) {
  struct Case {
    const char* text;
    std::size_t pos;
    float value;
  };
  // A minus at the start position belongs to the number, so 12-31 gives -31 from position 3 but 31
  // from position 4. A start past the end, a lone sign or a letter gives 0.
  const Case cases[] = {
      {"12-31", 1, 12.0f}, {"12-31", 4, 31.0f}, {"12-31", 3, -31.0f}, {"12", 4, 0.0f},
      {"  7.5x", 1, 7.5f}, {"1.2.3", 1, 1.2f},  {"-", 1, 0.0f},       {"ab", 1, 0.0f},
      {"+4", 1, 4.0f},     {"", 1, 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(dateTextNumberAt(c.text, c.pos), c.value) << c.text << " @" << c.pos;
}

TEST(DateTimeRanges, RefuseWhatTheMonthTableAndTheClockDoNotCover) {
  struct Case {
    const char* text;
    bool date, time;
  };
  // Each text goes through both checks. 12-31 also passes as 12 hours 31 minutes, and 5-21 passes
  // as a date with its day read as 1.
  const Case cases[] = {
      {"12-31", true, true},
      {"00-10", false, true},  {"13-01", false, true}, {"01-00", false, true},
      {"01-32", false, true}, {"5-21", true, true},   {"06-21-1991", true, true},
      {"23:59", false, true},  {"24:00", false, false}, {"07:60", false, false},
      {"00:00", false, true},  {"-1:30", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dateTextInRange(c.text), c.date) << c.text;
    EXPECT_EQ(timeTextInRange(c.text), c.time) << c.text;
  }
}

}  // namespace
}  // namespace quorix
