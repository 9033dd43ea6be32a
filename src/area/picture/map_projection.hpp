#pragma once
// The two projections of an area picture, centred on the home station:
// plate carree (x the longitude relative to home, y the latitude, as the
// program's own map) and azimuthal equidistant (every bearing from home a
// straight line from the centre, the distance from the centre the range).
// Plane coordinates: x east, y north; plate in degrees, azimuthal in
// radians of arc (the antipode lies on the circle of radius pi).
#include <optional>

#include "core/records.hpp"

namespace quorix {

enum class Projection { plate, azimuthal };

struct PlanePoint {
  double x = 0, y = 0;
};

class MapProjection {
 public:
  MapProjection(Projection kind, Location home);

  Projection kind() const { return kind_; }
  PlanePoint forward(double lat, double lonEast) const;
  // Nothing for a plane point outside the map (beyond the antipode circle).
  std::optional<Location> inverse(PlanePoint p) const;
  // True when a line between two projected neighbours would cross the map
  // edge (the date line opposite home, or the antipode) and must be cut.
  bool jumps(PlanePoint a, PlanePoint b) const;
  double halfWidth() const;   // plane units from the centre to the left/right edge
  double halfHeight() const;  // ... and to the top/bottom edge

 private:
  Projection kind_;
  Location home_;
  double sinLat0_, cosLat0_;
};

}  // namespace quorix
