#pragma once
// Where the emulated screen goes in the window.  Every mode is shown as a
// 4:3 picture, as a PC monitor showed it: 640 x 480 keeps square pixels,
// the 200-, 348-, 350- and 400-line screens are stretched upright.  The
// picture grows by whole steps of its 4:3 size (640 x 480, 1280 x 960, ...)
// so that pixels stay the same size across the screen.
namespace quorix {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};

struct WindowLayout {
  WindowRect picture;  // where the screen is drawn, centred, black around it
  // Whole-number enlargement (nearest pixel) of the emulated screen before a
  // smooth final scale to `picture`; equal to picture / screen when no final
  // scale is needed.
  int stretchX = 1, stretchY = 1;
  bool needsSmoothing = false;  // the stretched screen is not exactly `picture`
  bool operator==(const WindowLayout&) const = default;
};

// The 4:3 size of a screen `screenWidth` pixels wide (640 -> 640 x 480, 720 -> 720 x 540).
WindowRect pictureSize(int screenWidth);

// The layout of a screen of screenWidth x screenHeight pixels in a window
// (drawable area) of windowWidth x windowHeight.
WindowLayout layoutScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// The whole-number zoom of the 4:3 picture that fits an area (at least 1).
int fittingScale(int screenWidth, int areaWidth, int areaHeight);

}  // namespace quorix
