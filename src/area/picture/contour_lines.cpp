#include "area/picture/contour_lines.hpp"

#include "core/grid_index.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace quorix {

namespace {

struct Corner {
  double lat, lon;
  float v;
};

// The point on the edge between two corners where the level lies.
void crossing(const Corner& a, const Corner& b, float level, double& lat, double& lon) {
  const double t = std::clamp(static_cast<double>(level - a.v) / static_cast<double>(b.v - a.v), 0.0, 1.0);
  lat = a.lat + (b.lat - a.lat) * t;
  lon = a.lon + (b.lon - a.lon) * t;
}

enum Edge { top, right, bottom, left };

// Which edges each corner pattern joins (bits: top-left 8, top-right 4,
// bottom-right 2, bottom-left 1 at or above the level); -1 ends a list.
// The two saddles (5 and 10) are settled by the square's mean below.
constexpr std::array<std::array<int, 4>, 16> kEdges = {{
    {-1, -1, -1, -1},            // 0
    {left, bottom, -1, -1},      // 1
    {bottom, right, -1, -1},     // 2
    {left, right, -1, -1},       // 3
    {top, right, -1, -1},        // 4
    {top, right, left, bottom},  // 5: mean below (round the two high corners)
    {top, bottom, -1, -1},       // 6
    {left, top, -1, -1},         // 7
    {left, top, -1, -1},         // 8
    {top, bottom, -1, -1},       // 9
    {left, top, bottom, right},  // 10: mean below (round the two high corners)
    {top, right, -1, -1},        // 11
    {left, right, -1, -1},       // 12
    {bottom, right, -1, -1},     // 13
    {left, bottom, -1, -1},      // 14
    {-1, -1, -1, -1},            // 15
}};

}  // namespace

std::vector<ContourSegment> contourSegments(const AreaGrid& grid, const std::vector<float>& values, float first,
                                            float step, bool wrapColumns) {
  std::vector<ContourSegment> out;
  const int rows = grid.rows(), cols = grid.cols();
  if (rows < 2 || cols < 2 || !(step > 0) || values.size() != gridSize(rows, cols)) return out;
  float highest = -INFINITY;
  for (float v : values)
    if (std::isfinite(v)) highest = std::max(highest, v);
  const auto at = [&](int r, int c) {
    const int wrapped = c % cols;
    double lon = static_cast<double>(grid.lons[static_cast<std::size_t>(wrapped)]);
    if (c >= cols) lon += 360.0;
    return Corner{static_cast<double>(grid.lats[static_cast<std::size_t>(r)]), lon,
                  values[gridIndex(r, wrapped, cols)]};
  };
  const int squareCols = wrapColumns ? cols : cols - 1;
  for (float level = first; level <= highest; level += step) {
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c < squareCols; ++c) {
        const std::array<Corner, 4> k = {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)};
        if (!std::all_of(k.begin(), k.end(), [](const Corner& x) { return std::isfinite(x.v); })) continue;
        int pattern = 0;
        for (int i = 0; i < 4; ++i) pattern |= (k[static_cast<std::size_t>(i)].v >= level ? 8 >> i : 0);
        std::array<int, 4> edges = kEdges[static_cast<std::size_t>(pattern)];
        if (pattern == 5 || pattern == 10) {
          const float mean = (k[0].v + k[1].v + k[2].v + k[3].v) / 4;
          // Above: the high corners join through the middle, the lines go round the low ones.
          if (mean >= level)
            edges = pattern == 5 ? std::array<int, 4>{left, top, bottom, right}
                                 : std::array<int, 4>{top, right, left, bottom};
        }
        for (std::size_t e = 0; e + 1 < edges.size() && edges[e] >= 0; e += 2) {
          ContourSegment s;
          s.level = level;
          const auto point = [&](int edge, double& lat, double& lon) {
            const Corner& a = k[static_cast<std::size_t>(edge)];
            const Corner& b = k[static_cast<std::size_t>((edge + 1) % 4)];
            crossing(a, b, level, lat, lon);
          };
          point(edges[e], s.lat1, s.lon1);
          point(edges[e + 1], s.lat2, s.lon2);
          out.push_back(s);
        }
      }
    }
  }
  return out;
}

}  // namespace quorix
