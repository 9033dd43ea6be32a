#pragma once
// The colours the pictures, the chart and the printed pages are drawn in,
// each with one name.  Channels are 0..1; how opaque a colour is laid on is
// the drawing's choice (Drawing::colour).
#include <cstdint>

namespace quorix {

struct Colour {
  double r = 0, g = 0, b = 0;
};

// 0xRRGGBB as a colour.
constexpr Colour colourOfRgb(std::uint32_t rgb) {
  return {static_cast<double>((rgb >> 16) & 0xffu) / 255.0, static_cast<double>((rgb >> 8) & 0xffu) / 255.0,
          static_cast<double>(rgb & 0xffu) / 255.0};
}

namespace colours {

inline constexpr Colour white{1, 1, 1};
inline constexpr Colour black{0, 0, 0};
// Text and lines, darkest first.
inline constexpr Colour coastInk{0.08, 0.08, 0.08};  // coasts and lakes
inline constexpr Colour ink{0.1, 0.1, 0.1};          // titles, labels, borders
inline constexpr Colour frameInk{0.15, 0.15, 0.15};  // frames round a plot or map, axis labels
inline constexpr Colour axisInk{0.2, 0.2, 0.2};      // axes and band names
inline constexpr Colour softInk{0.3, 0.3, 0.3};      // subtitles, notes, swatch edges
inline constexpr Colour captionInk{0.35, 0.35, 0.35};
inline constexpr Colour mutedInk{0.4, 0.4, 0.4};     // second lines of axis labels
inline constexpr Colour faintInk{0.55, 0.55, 0.55};  // a dash for "nothing"
// Pale areas.
inline constexpr Colour rule{0.86, 0.86, 0.86};       // grid lines, a band an hour does not carry
inline constexpr Colour emptyCell{0.93, 0.93, 0.93};  // a cell with nothing to show

}  // namespace colours

}  // namespace quorix
