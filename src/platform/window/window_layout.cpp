#include "platform/window/window_layout.hpp"

#include <algorithm>

namespace quorix {

WindowRect pictureSize(int screenWidth) {
  return {0, 0, screenWidth, (screenWidth * 3 + 2) / 4};
}

int fittingScale(int screenWidth, int areaWidth, int areaHeight) {
  const WindowRect base = pictureSize(screenWidth);
  return std::max(1, std::min(areaWidth / base.w, areaHeight / base.h));
}

WindowLayout layoutScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  WindowLayout layout;
  if (screenWidth <= 0 || screenHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return layout;
  const WindowRect base = pictureSize(screenWidth);
  const int zoom = std::min(windowWidth / base.w, windowHeight / base.h);
  int w, h;
  if (zoom >= 1) {
    w = base.w * zoom;
    h = base.h * zoom;
  } else {
    // A window smaller than one step: shrink, still 4:3.
    if (static_cast<long>(windowWidth) * base.h <= static_cast<long>(windowHeight) * base.w) {
      w = windowWidth;
      h = std::max(1, static_cast<int>(static_cast<long>(windowWidth) * base.h / base.w));
    } else {
      h = windowHeight;
      w = std::max(1, static_cast<int>(static_cast<long>(windowHeight) * base.w / base.h));
    }
  }
  layout.picture = {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
  // Enlarge by whole factors to at least the picture (never below 1), so the
  // smooth scale, when one is needed, only shrinks a little.
  layout.stretchX = std::max(1, (w + screenWidth - 1) / screenWidth);
  layout.stretchY = std::max(1, (h + screenHeight - 1) / screenHeight);
  layout.needsSmoothing = screenWidth * layout.stretchX != w || screenHeight * layout.stretchY != h;
  return layout;
}

}  // namespace quorix
