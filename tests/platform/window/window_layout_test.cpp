/*
 * Checks the arithmetic that places a screen in a window: the largest whole step of a 4:3 picture,
 * centred, with whole stretch factors for both directions. Fixed cases give exact results, and a
 * sweep over screen and window sizes checks the rules that must hold for each pair.
 */
#include "platform/window/window_layout.hpp"

#include <gtest/gtest.h>

namespace quorix {
namespace {

struct LayoutCase {
  const char* what;
  int screenW, screenH, windowW, windowH;
  WindowLayout expected;
};

TEST(WindowLayout, PlacesEachScreenAsA43PictureByWholeSteps) {
  // Each expected value is the picture, the two stretch factors and whether smoothing is needed,
  // which is when the stretched size differs from the picture. For CGA, 960 / 200 = 4.8 is rounded
  // up to 5; the 1000 lines are then smoothed down to 960. An odd margin rounds down: (1919 -
  // 1280) / 2 gives 319.
  const LayoutCase cases[] = {
      {"VGA at one step: square pixels, nothing to smooth", 640, 480, 640, 480, {{0, 0, 640, 480}, 1, 1, false}},
      {"EGA 350 lines stretched upright to 480", 640, 350, 640, 480, {{0, 0, 640, 480}, 1, 2, true}},
      {"CGA 200 lines at two steps", 640, 200, 1280, 960, {{0, 0, 1280, 960}, 2, 5, true}},
      {"text screen 400 lines", 640, 400, 1280, 960, {{0, 0, 1280, 960}, 2, 3, true}},
      {"Hercules is 720 wide: its 4:3 step is 720 x 540", 720, 348, 1440, 1080, {{0, 0, 1440, 1080}, 2, 4, true}},
      {"a larger window centres the picture, black around", 640, 480, 1300, 1000, {{10, 20, 1280, 960}, 2, 2, false}},
      {"the smaller side limits the step", 640, 480, 1919, 1080, {{319, 60, 1280, 960}, 2, 2, false}},
      {"below one step the picture shrinks and stays 4:3", 640, 400, 320, 480, {{0, 120, 320, 240}, 1, 1, true}},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(layoutScreen(c.screenW, c.screenH, c.windowW, c.windowH), c.expected) << c.what;
  }
}

TEST(WindowLayout, StretchNeverFallsShortOfThePictureForAnyMode) {
  const int screens[][2] = {{640, 400}, {640, 200}, {720, 348}, {640, 350}, {640, 480}};
  const int windows[][2] = {{640, 480}, {800, 600}, {1366, 768}, {1920, 1080}, {2560, 1600}, {3840, 2160}};
  for (const auto& s : screens) {
    for (const auto& w : windows) {
      const WindowLayout l = layoutScreen(s[0], s[1], w[0], w[1]);
      SCOPED_TRACE(testing::Message() << s[0] << "x" << s[1] << " in " << w[0] << "x" << w[1]);
      EXPECT_LE(l.picture.x + l.picture.w, w[0]);
      EXPECT_LE(l.picture.y + l.picture.h, w[1]);
      EXPECT_GE(l.picture.x, 0);
      EXPECT_GE(l.picture.y, 0);
      EXPECT_EQ(l.picture.w * 3, l.picture.h * 4);  // 640 and 720 both give whole 4:3 sizes
      // Stretch factors are rounded up, so smoothing has to shrink the image and not enlarge it.
      EXPECT_GE(s[0] * l.stretchX, l.picture.w);
      EXPECT_GE(s[1] * l.stretchY, l.picture.h);
      // Less than one extra whole step: the smoothing only ever shrinks a little.
      EXPECT_LT(s[1] * (l.stretchY - 1), l.picture.h);
    }
  }
}

// A zero on either side must give the empty rectangle instead of reaching a division by zero.
TEST(WindowLayout, EmptySizesGiveAnEmptyPicture) {
  EXPECT_EQ(layoutScreen(640, 480, 0, 0).picture, (WindowRect{}));
  EXPECT_EQ(layoutScreen(0, 0, 640, 480).picture, (WindowRect{}));
}

TEST(WindowLayout, FittingScaleIsTheLargestWholeStepAndAtLeastOne) {
  // 1904 / 640 is 2.97 and counts as 2. In the last case not even one step fits, and the result is
  // still 1.
  EXPECT_EQ(fittingScale(640, 1904, 1016), 2);
  EXPECT_EQ(fittingScale(640, 1920, 1440), 3);
  EXPECT_EQ(fittingScale(640, 600, 400), 1);
}

}  // namespace
}  // namespace quorix
