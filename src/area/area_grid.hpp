#pragma once
// The points of an area prediction: a rectangular grid given by its row
// latitudes and column longitudes.  The world grids hold cell centres
// (step 2: latitudes 89, 87, ..., -89 and longitudes -179, ..., 179).
#include <vector>

namespace quorix {

struct AreaGrid {
  std::vector<float> lats;  // one per row, north first
  std::vector<float> lons;  // one per column, degrees east-positive, west first

  int rows() const { return static_cast<int>(lats.size()); }
  int cols() const { return static_cast<int>(lons.size()); }
  int points() const { return rows() * cols(); }
};

// The steps a world grid may use: 1, 2, 3, 5 or 10 degrees (each divides
// 180, so the cells tile the globe).
bool validWorldStep(int stepDegrees);

// Cell centres of the whole world at stepDegrees (a valid step).
AreaGrid worldGrid(int stepDegrees);

// An east-positive longitude brought into -180 <= lon < 180.
float wrappedLongitude(float lonEast);

}  // namespace quorix
