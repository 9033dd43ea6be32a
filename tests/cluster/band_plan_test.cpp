#include "cluster/band_plan.hpp"

#include <gtest/gtest.h>

namespace quorix {
namespace {

TEST(BandPlan, ModeFromTheCommentBeforeTheSegment) {
  struct Case {
    const char* comment;
    double freqKhz;
    const char* mode;  // nullptr: none
  } const cases[] = {
      {"FT8 -12dB", 14030.0, "ft8"},     // the comment wins over the CW segment
      {"cw 22 wpm", 14200.0, "cw"},      // ... and over the phone segment
      {"tnx usb 59", 7100.0, "ssb"},
      {"psk31", 14072.0, "rtty"},
      {"", 14074.5, "ft8"},              // a dial window
      {"", 7047.9, "ft4"},
      {"", 14025.0, "cw"},               // the segments
      {"", 14085.0, "rtty"},
      {"", 14250.0, "ssb"},
      {"", 10120.0, "cw"},
      {"", 3750.0, "ssb"},
      {"", 28500.0, "ssb"},
      {"", 14350.0, "ssb"},              // the top edge
      {"nice sig", 144300.0, nullptr},   // no band of ours
      {"", 12000.0, nullptr},
      {"QRX 5 cwx", 14200.0, "ssb"},     // "cwx" is no mode word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.comment << " " << c.freqKhz);
    const auto mode = spotMode(c.comment, c.freqKhz);
    if (c.mode == nullptr) {
      EXPECT_FALSE(mode.has_value());
    } else {
      ASSERT_TRUE(mode.has_value());
      EXPECT_EQ(*mode, c.mode);
    }
  }
}

TEST(BandPlan, BandsByFrequency) {
  EXPECT_EQ(amateurBandOf(1840.0)->name, "160m");
  EXPECT_EQ(amateurBandOf(14074.0)->name, "20m");
  EXPECT_EQ(amateurBandOf(29600.0)->name, "10m");
  EXPECT_EQ(amateurBandOf(50313.0)->name, "6m");
  EXPECT_FALSE(amateurBandOf(14351.0).has_value());
  EXPECT_FALSE(amateurBandOf(0.0).has_value());
}

}  // namespace
}  // namespace quorix
