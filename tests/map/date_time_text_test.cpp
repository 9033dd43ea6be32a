// Dates and times as the operator types them at F4 and to the batch tool:
// which texts are a date or a time, and the two-digit form they are kept in.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "map/date_time_text.hpp"

namespace quorix {
namespace {

TEST(TypedDateText, OneOrTwoDigitsWithAnyOfThreeSeparators) {
  struct Case {
    const char* typed;
    std::optional<std::string> kept;
  };
  const std::optional<std::string> no;
  const Case cases[] = {
      {"06-21", "06-21"}, {"6-21", "06-21"}, {"06/21", "06-21"}, {"6.21", "06-21"}, {"6-1", "06-01"},
      {"12-31", "12-31"}, {" 12-31 ", "12-31"}, {"1/1", "01-01"},
      {"02-29", "02-29"},  // no year: February's 29th is a day
      {"02-30", no},      {"02-31", no},     {"04-31", no},     {"06-31", no},   {"09-31", no}, {"11-31", no},
      {"13-01", no},      {"00-10", no},     {"01-00", no},     {"01-32", no},
      {"abc", no},        {"", no},          {"0621", no},      {"6", no},       {"6-", no},    {"-21", no},
      {"06-21-2026", no}, {"06--21", no},    {"006-21", no},    {"06-210", no},  {"06 21", no}, {"+6-21", no},
      {"6:21", no},       // the time's separator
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
      {"07:30", "07:30"}, {"7:30", "07:30"}, {"7.30", "07:30"}, {"07.30", "07:30"}, {"0:0", "00:00"},
      {"23:59", "23:59"}, {"9:5", "09:05"},  {" 12:00", "12:00"},
      {"24:00", no},      {"07:60", no},     {"-1:30", no},     {"abc", no},        {"", no},
      {"0730", no},       {"7", no},         {"7:", no},        {"07:30:15", no},   {"7-30", no},
      {"07:3x", no},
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

}  // namespace
}  // namespace quorix
