/*
 * Builds world grids of cell centres and wraps longitudes.
 */
#include "area/area_grid.hpp"

#include <cmath>

namespace quorix {

bool validWorldStep(int stepDegrees) {
  return stepDegrees == 1 || stepDegrees == 2 || stepDegrees == 3 || stepDegrees == 5 || stepDegrees == 10;
}

AreaGrid worldGrid(int stepDegrees) {
  AreaGrid g;
  const double step = stepDegrees;
  // Whole division: a step that does not divide 180 would leave part of the globe uncovered.
  const int rows = 180 / stepDegrees;
  const int cols = 360 / stepDegrees;
  // From whole numbers each time, so a centre never drifts with the count.
  for (int r = 0; r < rows; ++r) g.lats.push_back(static_cast<float>(90.0 - step * (r + 0.5)));
  for (int c = 0; c < cols; ++c) g.lons.push_back(static_cast<float>(-180.0 + step * (c + 0.5)));
  return g;
}

float wrappedLongitude(float lonEast) {
  // fmod keeps the sign, hence the correction below: -190 gives -10, then 350, then 170.
  double x = std::fmod(static_cast<double>(lonEast) + 180.0, 360.0);
  if (x < 0) x += 360.0;
  return static_cast<float>(x - 180.0);
}

}  // namespace quorix
