#pragma once
// Isolines of a quantity over an area grid, by marching squares between
// the cell centres: each square of four neighbouring centres that a level
// crosses gives a straight segment whose ends are interpolated linearly
// along the square's edges.  Only the lines' places are interpolated; the
// cells keep their own values.
#include <vector>

#include "area/area_grid.hpp"

namespace quorix {

struct ContourSegment {
  float level = 0;
  double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;  // longitudes east-positive, maybe beyond 180
};

// The segments of every level first, first + step, ... up to the highest
// value, over `values` (row-major as the grid, NaN where there is none; a
// square with a NaN corner gives nothing).  With wrapColumns the last
// column's squares reach round to the first (a world grid).
std::vector<ContourSegment> contourSegments(const AreaGrid& grid, const std::vector<float>& values, float first,
                                            float step, bool wrapColumns);

}  // namespace quorix
