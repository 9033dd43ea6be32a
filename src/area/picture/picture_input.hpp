#pragma once
// What an area picture is drawn from and where its parts lie: the values
// the picture's parts (the cell image, the geometry) share with the picture.
#include <span>
#include <string_view>

#include "area/area_prediction.hpp"
#include "area/picture/map_projection.hpp"
#include "area/signal_classes.hpp"
#include "map/world_file.hpp"

namespace quorix {

struct AreaPictureInput {
  const AreaJob& job;
  const AreaResult& result;  // of job, on a world grid
  AreaQuantity quantity = AreaQuantity::signal;
  int band = 0;  // index into job.bands (signal only)
  Projection projection = Projection::plate;
  std::span<const WorldRecord> world;  // WORLD.ALL's records; empty: no outlines
  int threads = 0;                     // for the cell image (0: one per core); the bytes do not depend on it
  std::string_view call;               // the home station's call sign for the title; empty: none
};

// Where things are on the picture, in pixels from the top left.
struct PictureLayout {
  int width = 0, height = 0;
  double mapLeft = 0, mapTop = 0, mapWidth = 0, mapHeight = 0;  // the map's box (azimuthal: the disc's)
  double legendTop = 0, legendHeight = 0;
};

}  // namespace quorix
