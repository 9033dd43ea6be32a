#include "platform/terminal/sixel.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quorix {
namespace {

TEST(Sixel, DeviceAttributesAnswerTellsWhetherSixelIsOffered) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t begin, length;
    bool sixel;
  };
  const auto none = std::string_view::npos;
  const Case cases[] = {
      {"VT340-like with sixel", "\x1b[?63;1;2;4;6;9;15;22c", 0, 22, true},
      {"xterm without sixel", "\x1b[?1;2c", 0, 7, false},
      {"14 is not 4", "\x1b[?62;14c", 0, 9, false},
      {"keys typed before the answer", "ab\x1b[?64;4c", 2, 8, true},
      {"unfinished", "\x1b[?62;4", none, 0, false},
      {"a key sequence is no answer", "\x1bOP", none, 0, false},
  };
  for (const Case& c : cases) {
    const DeviceAttributesReply r = findDeviceAttributesReply(c.bytes);
    EXPECT_EQ(r.begin, c.begin) << c.what;
    EXPECT_EQ(r.length, c.length) << c.what;
    EXPECT_EQ(r.sixel, c.sixel) << c.what;
  }
}

std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

std::string body(const std::string& sixel) {
  // Past the header and the 16 palette entries, before the terminator.
  const std::size_t start = sixel.find("#15;2;100;100;100") + std::string("#15;2;100;100;100").size();
  return sixel.substr(start, sixel.size() - 2 - start);
}

TEST(Sixel, EncodesBandsColoursAndRuns) {
  // 8 x 7: colour 4 on the left five columns, 14 on the right three; the
  // seventh row is all colour 1 and starts a second band.
  std::vector<std::uint8_t> px(8 * 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = y == 6 ? 1 : (x < 5 ? 4 : 14);
  const std::string s = encodeSixel(px.data(), 8, 7, 8, kPalette, 8, 7);
  EXPECT_EQ(s.substr(0, 3), "\x1bPq");
  EXPECT_NE(s.find("\"1;1;8;7"), std::string::npos);
  EXPECT_NE(s.find("#4;2;67;0;0"), std::string::npos) << "palette in percent";
  EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
  // '~' is all six rows set, '@' only the top one, '?' none; runs over 3 are "!n".
  EXPECT_EQ(body(s), "#4!5~$#14!5?~~~-#1!8@");
}

TEST(Sixel, ResamplesByNearestPixel) {
  // 2 x 1 (colours 2 and 9) doubled to 4 x 2.
  const std::uint8_t px[2] = {2, 9};
  const std::string s = encodeSixel(px, 2, 1, 2, kPalette, 4, 2);
  EXPECT_EQ(body(s), "#2BB$#9??BB");
}

}  // namespace
}  // namespace quorix
