// Dates and times as the operator types them at F4 and to the batch tool:
// which texts are a date or a time, the two-digit form they are kept in, and
// how the kept (or the system clock's) texts read by character position.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "prediction/date_time_text.hpp"

namespace quorix {
namespace {

TEST(TypedDateText, OneOrTwoDigitsWithAnyOfThreeSeparators) {
  struct Case {
    const char* typed;
    std::optional<std::string> kept;
  };
  const std::optional<std::string> no;
  const Case cases[] = {
      {"06-21", "06-21"}, {"6-21", "06-21"},  {"06/21", "06-21"},   {"6.21", "06-21"},
      {"6-1", "06-01"},   {"12-31", "12-31"}, {" 12-31 ", "12-31"}, {"1/1", "01-01"},
      {"02-29", "02-29"},  // no year: February's 29th is a day
      {"02-30", no},      {"02-31", no},      {"04-31", no},        {"06-31", no},
      {"09-31", no},      {"11-31", no},      {"13-01", no},        {"00-10", no},
      {"01-00", no},      {"01-32", no},      {"abc", no},          {"", no},
      {"0621", no},       {"6", no},          {"6-", no},           {"-21", no},
      {"06-21-2026", no}, {"06--21", no},     {"006-21", no},       {"06-210", no},
      {"06 21", no},      {"+6-21", no},      {"6:21", no},  // the time's separator
  };
  for (const Case& c : cases) EXPECT_EQ(typedDateText(c.typed), c.kept) << '"' << c.typed << '"';
}

TEST(TypedTimeText, OneOrTwoDigitsWithColonOrPoint) {
  struct Case {
    const char* typed;
    std::optional<std::string> kept;
  };
  const std::optional<std::string> no;
  const Case cases[] = {
      {"07:30", "07:30"}, {"7:30", "07:30"},  {"7.30", "07:30"}, {"07.30", "07:30"},
      {"0:0", "00:00"},   {"23:59", "23:59"}, {"9:5", "09:05"},  {" 12:00", "12:00"},
      {"24:00", no},      {"07:60", no},      {"-1:30", no},     {"abc", no},
      {"", no},           {"0730", no},       {"7", no},         {"7:", no},
      {"07:30:15", no},   {"7-30", no},       {"07:3x", no},
  };
  for (const Case& c : cases) EXPECT_EQ(typedTimeText(c.typed), c.kept) << '"' << c.typed << '"';
}

// The kept form reads as the typed values, where the typed form itself
// would not ("7.30" is 7.3 hours and 30 minutes by character position).
TEST(TypedDateTime, KeptFormParsesToTheTypedValues) {
  RunState run;
  run.dateText = *typedDateText("6-21");
  run.timeText = *typedTimeText("7.30");
  parseDateTime(run);
  EXPECT_EQ(run.monthIndex, 5);
  EXPECT_EQ(run.dayOfMonth, 21.0f);
  EXPECT_EQ(run.localHours, 7.5f);
  EXPECT_EQ(run.dayDigits, "21");
  EXPECT_EQ(run.minuteDigits, "30");
}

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

TEST(NumberAtCharacter, StopsAtTheFirstCharacterThatIsNotPartOfANumber) {
  struct Case {
    const char* text;
    std::size_t pos;
    float value;
  };
  const Case cases[] = {
      {"12-31", 1, 12.0f}, {"12-31", 4, 31.0f}, {"12-31", 3, -31.0f}, {"12", 4, 0.0f}, {"  7.5x", 1, 7.5f},
      {"1.2.3", 1, 1.2f},  {"-", 1, 0.0f},      {"ab", 1, 0.0f},      {"+4", 1, 4.0f}, {"", 1, 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(numberAtCharacter(c.text, c.pos), c.value) << c.text << " @" << c.pos;
}

TEST(DateTimeRanges, RefuseWhatTheMonthTableAndTheClockDoNotCover) {
  struct Case {
    const char* text;
    bool date, time;
  };
  const Case cases[] = {
      {"12-31", true, true},   {"00-10", false, true},  {"13-01", false, true},     {"01-00", false, true},
      {"01-32", false, true},  {"5-21", true, true},    {"06-21-1991", true, true}, {"23:59", false, true},
      {"24:00", false, false}, {"07:60", false, false}, {"00:00", false, true},     {"-1:30", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dateTextInRange(c.text), c.date) << c.text;
    EXPECT_EQ(timeTextInRange(c.text), c.time) << c.text;
  }
}

TEST(DateTimeTexts, TextsParseFromCharactersOneAndFour) {
  struct Case {
    const char* date;
    const char* time;
    int month;
    float day;
    float hours;
    const char *dayText, *hourText, *minuteText;
  } cases[] = {
      {"12-31", "23:59", 11, 31, 23.983334f, "31", "23", "59"},
      {"5-21", "12:00", 4, 1, 12, "01", "12", "00"},  // one-digit month: character 4 is the 1
      {"06-21", "7:30", 5, 21, 7, "21", "07", "00"},  // one-digit hour: minutes read from "0"
      {"05-15", "14:07", 4, 15, 14.116667f, "15", "14", "07"},
      {"01-01-2027", "09:05:59", 0, 1, 9.083333f, "01", "09", "05"},  // system forms
      {"", "", -1, 0, 0, "00", "00", "00"},
      {" 3- 9", " 8: 5", 2, 9, 8.083333f, "09", "08", "05"},  // blanks before a number are skipped
  };
  for (const Case& c : cases) {
    const ParsedDateTime t = parseDateTimeTexts(c.date, c.time);
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    EXPECT_EQ(t.monthIndex, c.month);
    EXPECT_FLOAT_EQ(t.dayOfMonth, c.day);
    EXPECT_NEAR(t.localHours, c.hours, 1e-5);
    EXPECT_EQ(t.dayDigits, c.dayText);
    EXPECT_EQ(t.hourDigits, c.hourText);
    EXPECT_EQ(t.minuteDigits, c.minuteText);
  }
}

TEST(DateTimeTexts, NumberReaderStopsAtTheFirstOtherCharacterAndStaysFinite) {
  EXPECT_FLOAT_EQ(numberAtCharacter("-12.5x", 1), -12.5f);
  EXPECT_FLOAT_EQ(numberAtCharacter("1.2.3", 1), 1.2f);
  EXPECT_FLOAT_EQ(numberAtCharacter("ab", 1), 0.0f);
  EXPECT_FLOAT_EQ(numberAtCharacter("12", 9), 0.0f);
  EXPECT_TRUE(std::isfinite(numberAtCharacter(std::string(60, '9'), 1)));
}

}  // namespace
}  // namespace quorix
