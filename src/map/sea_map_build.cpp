// Sampling the painted map into SEA-MAP.DAT.
#include <algorithm>

#include "map/sea_map_image.hpp"
#include "platform/platform.hpp"
#include "map/world_map.hpp"

namespace quorix {

void buildSeaMap(Platform& p) {
  SeaMapImage grid;
  for (int lat = -90; lat <= 90; ++lat) {
    for (int x = 180; x >= -180; --x) {
      // With x falling, columns rise from 0 to 360: x = 180 gives column 0, x = -180 column 360,
      // and latitude -90 row 0. The clamps change nothing here.
      const int c = std::clamp(180 - x, 0, 360);
      const int y = std::clamp(lat + 90, 0, 180);
      if (p.pointColour(static_cast<float>(x), static_cast<float>(lat)) == 1) grid.set(c, y);
    }
  }
  p.saveBlock(kSeaMapFileName, grid.data(), kSeaMapBytes);
}

}  // namespace quorix
