#include <gtest/gtest.h>

#include "prediction/path_request.hpp"

namespace quorix {
namespace {

TEST(PathRequestFor, CarriesTheSummaryInputs) {
  ProgramSettings s;
  s.methodCode = -2;
  s.home = {40.0f, -75.0f};
  s.sunspotNumber = 100.0f;
  RunState run;
  run.longPath = true;
  run.monthIndex = 2;
  run.dayOfMonth = 21.0f;
  const PathRequest q = pathRequestFor(s, run, Candidate{"G", "England", 51.0f, 0.0f}, 7.5f);
  EXPECT_EQ(q.methodCode, -2);
  EXPECT_EQ(q.month, 3);
  EXPECT_EQ(q.day, 21.0f);
  EXPECT_EQ(q.localTime, 7.5f);
  EXPECT_TRUE(q.longPath);
  EXPECT_EQ(q.dx.lat, 51.0f);
  EXPECT_EQ(q.home.lon, -75.0f);
  EXPECT_EQ(q.SSN, 100.0f);
  EXPECT_EQ(q.extraHops, 0);
}

}  // namespace
}  // namespace quorix
