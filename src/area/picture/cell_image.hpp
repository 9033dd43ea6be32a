#pragma once
// The area picture's bottom layer: every pixel of the map's box in the
// colour of the class of the grid cell under it, darkened on the night
// side, as one image (clear outside the azimuthal disc).
#include <memory>

#include "area/picture/picture_input.hpp"
#include "area/picture/map_projection.hpp"
#include "host/drawing.hpp"

namespace quorix {

// The image of the map's box, for drawing; its rows are shared out over
// in.threads worker threads (the pixels do not depend on how many).
std::unique_ptr<Image> cellImage(const Drawing& drawing, const AreaPictureInput& in, const PictureLayout& l,
                                 const MapProjection& proj);

}  // namespace quorix
