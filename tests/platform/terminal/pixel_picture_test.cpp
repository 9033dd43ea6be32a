/*
 * Checks the escape sequences that carry a picture to the terminal in the sixel, kitty and iTerm2
 * forms. A small striped screen is turned into an image string, whose opening, sizes and colours
 * are looked for as text. The last test covers the wrapping that lets such a string pass through
 * tmux.
 */
#include "platform/terminal/pixel_picture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid_index.hpp"

namespace quorix {
namespace {

// A 4 x 2 cell screen of 8 x 16 pixels: vertical stripes two pixels wide.
struct Screen {
  // The view points into this object's own vectors, so they must not be resized while it is in
  // use. Columns 0 and 1 get colour 10, columns 2 and 3 colour 12, and so on.
  Screen() : pixels(gridSize(32, 32)), isText(8, 0) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) pixels[gridIndex(y, x, 32)] = (x / 2) % 2 ? 12 : 10;
    view.width = 32;
    view.height = 32;
    view.textRows = 2;
    view.textCols = 4;
    view.pixels = pixels.data();
    view.cellIsText = isText.data();
    view.palette[10] = 0x55FF55;
    view.palette[12] = 0xFF5555;
  }
  ScreenView view;
  std::vector<std::uint8_t> pixels, isText;
};

TEST(PixelPicture, SixelFillsTheCellsInWholeBandsWithTheExactColours) {
  Screen s;
  PixelPicture sixel(TerminalGraphics::Sixel);
  EXPECT_FALSE(sixel.usable(0, 0)) << "sixel needs the cell size";
  ASSERT_TRUE(sixel.usable(10, 17));
  const std::string image = sixel.image(s.view, {0, 0, 2, 4}, 10, 17);
  ASSERT_EQ(image.rfind("\x1bP", 0), 0u) << image.substr(0, 20);
  // 4 cells of 10 pixels across; 2 rows of 17 (34) taken down to 30, whole bands of six.
  EXPECT_NE(image.find("\"1;1;40;30"), std::string::npos) << image.substr(0, 40);
  // Sixel gives colours in percent: 0x55 is 85 of 255, or 33, and 0xFF is 100.
  EXPECT_NE(image.find(";2;100;33;33"), std::string::npos) << "light red exactly";
  EXPECT_NE(image.find(";2;33;100;33"), std::string::npos) << "light green exactly";
  EXPECT_EQ(image.substr(image.size() - 2), "\x1b\\");
  EXPECT_TRUE(sixel.removeAll().empty());
}

TEST(PixelPicture, KittyAndItermGetTheEmulatedPixelsAndTheCellCount) {
  Screen s;
  PixelPicture kitty(TerminalGraphics::Kitty);
  EXPECT_TRUE(kitty.usable(0, 0)) << "the terminal scales the image to the cells itself";
  const std::string k = kitty.image(s.view, {0, 0, 2, 4}, 0, 0);
  EXPECT_EQ(k.rfind("\x1b_G", 0), 0u) << k.substr(0, 40);
  // The s and v keys are the size in pixels, c and r the size in cells.
  EXPECT_NE(k.find("s=32,v=32,c=4,r=2"), std::string::npos) << k.substr(0, 60);
  EXPECT_EQ(kitty.removeAll(), "\x1b_Ga=d,d=A\x1b\\");

  PixelPicture iterm(TerminalGraphics::Iterm);
  const std::string i = iterm.image(s.view, {0, 0, 2, 4}, 0, 0);
  EXPECT_EQ(i.rfind("\x1b]1337;File=", 0), 0u) << i.substr(0, 40);
  EXPECT_NE(i.find("width=4"), std::string::npos) << i.substr(0, 80);
  EXPECT_NE(i.find("height=2"), std::string::npos) << i.substr(0, 80);
}

TEST(PixelPicture, TmuxPassesOnWhatIsWrappedWithEveryEscapeDoubled) {
  // The two escapes inside become four; the wrapper's own opening and closing escapes stay single.
  EXPECT_EQ(wrapForTmux("\x1bPq#1\x1b\\"), "\x1bPtmux;\x1b\x1bPq#1\x1b\x1b\\\x1b\\");
}

}  // namespace
}  // namespace quorix
