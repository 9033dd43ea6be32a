#pragma once
// Where the area picture's layers meet: the map box's pixels against the
// projection's plane, and the sun's place for the night shade and the
// terminator.
#include "area/area_prediction.hpp"
#include "area/picture/picture_input.hpp"
#include "area/picture/map_projection.hpp"

namespace quorix {

struct Vector3 {
  double x, y, z;
};

// The sub-solar point at a UTC hour as a unit vector (x towards 0 N 0 E,
// z to the north pole).  The program's terminator reads a home clock that
// keeps summer time from April to October; UTC does not.
Vector3 subSolarPoint(const AreaJob& job);

// The place at a great-circle range (km, on the engine's earth radius) and
// bearing (degrees from north) from a place; longitudes east-positive.
Location placeAtRange(Location from, double bearingDegrees, double rangeKm);

// The projection plane's point under a pixel of the map's box, and the
// pixel of a plane point.
PlanePoint toPlane(const PictureLayout& l, const MapProjection& p, PlanePoint pixel);
PlanePoint toPixel(const PictureLayout& l, const MapProjection& p, PlanePoint plane);

}  // namespace quorix
