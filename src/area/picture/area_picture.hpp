#pragma once
// An area prediction as a picture: every grid cell coloured by its class,
// the night side shaded, the world's coasts and borders, the home station,
// a title line and a legend; plate carree or azimuthal equidistant.  The
// same drawing code makes PNG and SVG bytes; writing them is the caller's.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "area/area_prediction.hpp"
#include "area/picture/colour_ramp.hpp"
#include "area/picture/map_projection.hpp"
#include "area/picture/picture_input.hpp"
#include "area/signal_classes.hpp"
#include "map/world_file.hpp"

namespace quorix {

enum class PictureFormat { png, svg };

inline constexpr std::uint32_t kHomeMarkerRgb = 0xdc1428;  // the home station's dot
inline constexpr std::uint32_t kMufContourRgb = 0x000000;  // the MUF map's isolines
inline constexpr float kMufContourStep = 5.0f;             // MHz between them

PictureLayout areaPictureLayout(Projection projection);

// The picture pixel of a place (a plane point of the projection).
PlanePoint picturePoint(const PictureLayout& layout, const MapProjection& projection, double lat, double lonEast);

// Centre of the legend's swatch for class cls.
PlanePoint legendSwatchCentre(const PictureLayout& layout, AreaQuantity quantity, int cls);

// "W0XYZ  DM79mr  Mar 21  07:00 UTC  14 MHz  SSN 100  MaxiMUF, all hops  100 W  short path":
// the call (when given) and the home's locator, the date and UTC, what the
// map shows and the settings.
std::string areaPictureTitle(const AreaJob& job, AreaQuantity quantity, int band, std::string_view call = {});

// The picture's bytes in the chosen format; empty with error set when it
// cannot be drawn (cairo or libpng missing or failing).
std::string renderAreaPicture(const AreaPictureInput& input, PictureFormat format, std::string& error);

// Gives back what cairo and the font library keep between pictures (font
// caches), so a leak checker sees a clean exit.  Call when no picture is
// being drawn; a later picture sets them up again.
void releasePictureCaches();

}  // namespace quorix
