// Area pictures: the size of each projection, the home marker, the legend
// and a known sea cell where they belong, SVG from the same drawing, and
// the projections' own geometry.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "area/picture/area_picture.hpp"
#include "area_job.hpp"
#include "core/grid_index.hpp"
#include "support/file_text.hpp"

namespace quorix {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

struct PngReader {
  const std::string& bytes;
  std::size_t at = 0;
};
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes.data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

Surface decodePng(const std::string& bytes) {
  PngReader reader{bytes};
  return Surface(cairo_image_surface_create_from_png_stream(readPng, &reader), cairo_surface_destroy);
}

std::uint32_t pixel(cairo_surface_t* s, double x, double y) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const auto* row = reinterpret_cast<const std::uint32_t*>(data + gridIndex(static_cast<int>(y), 0, stride));
  return row[static_cast<int>(x)] & 0xffffff;
}

std::string pictureBytes(const AreaPictureInput& in, PictureFormat format) {
  std::string error;
  std::string bytes = renderAreaPicture(in, format, error);
  EXPECT_EQ(error, "");
  return bytes;
}

std::vector<WorldRecord> shippedWorld() {
  return decodeWorldRecords(test::slurp(std::filesystem::path(QUORIX_SOURCE_DIR) / "data" / "WORLD.ALL"));
}

class AreaPicture : public testing::Test {
 protected:
  void TearDown() override { releasePictureCaches(); }
  ConstantSeaLand sea{true};
  // 22 UTC on 21 March: the sun stands over the Pacific at about 150 W.
  AreaJob job = test::smallAreaJob(sea, {14.0f}, 10, 22.0f);
  AreaResult result = predictArea(job, 0);
  std::vector<WorldRecord> world = shippedWorld();
};

TEST_F(AreaPicture, PlateShowsHomeLegendAndASeaCellWhereTheyBelong) {
  const AreaPictureInput in{job, result, AreaQuantity::signal, 0, Projection::plate, world, 2, {}};
  const std::string png = pictureBytes(in, PictureFormat::png);
  const Surface image = decodePng(png);
  ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
  const PictureLayout layout = areaPictureLayout(Projection::plate);
  EXPECT_EQ(cairo_image_surface_get_width(image.get()), layout.width);
  EXPECT_EQ(cairo_image_surface_get_height(image.get()), layout.height);
  EXPECT_EQ(layout.width, 1200);

  const MapProjection proj(Projection::plate, job.home);
  const PlanePoint home = picturePoint(layout, proj, static_cast<double>(job.home.lat),
                                       static_cast<double>(job.home.lon));
  // Centred on the home longitude.
  EXPECT_NEAR(home.x, layout.mapLeft + layout.mapWidth / 2, 0.5);
  EXPECT_EQ(pixel(image.get(), home.x, home.y), kHomeMarkerRgb);  // the red home marker

  for (int cls : {kSignalAboveMuf, kSignalBelowLuf, kSignalBelowMinus20, 8}) {
    const PlanePoint swatch = legendSwatchCentre(layout, AreaQuantity::signal, cls);
    EXPECT_EQ(pixel(image.get(), swatch.x, swatch.y), packedRgb(classColour(AreaQuantity::signal, cls))) << cls;
  }

  // Open Pacific at 5 S 145 W, in daylight (no shade): its cell's colour.
  const PlanePoint pacific = picturePoint(layout, proj, -5.0, -145.0);
  const int cls = areaClass(AreaQuantity::signal, result.at(9, 3), 0);
  ASSERT_FLOAT_EQ(result.at(9, 3).lat, -5.0f);
  ASSERT_FLOAT_EQ(result.at(9, 3).lon, -145.0f);
  EXPECT_EQ(pixel(image.get(), pacific.x, pacific.y), packedRgb(classColour(AreaQuantity::signal, cls)));
}

TEST_F(AreaPicture, AzimuthalIsCentredOnHomeAndTheSameDrawingMakesSvg) {
  const AreaPictureInput in{job, result, AreaQuantity::muf, 0, Projection::azimuthal, world, 1, {}};
  const Surface image = decodePng(pictureBytes(in, PictureFormat::png));
  const PictureLayout layout = areaPictureLayout(Projection::azimuthal);
  ASSERT_EQ(cairo_image_surface_get_width(image.get()), layout.width);
  ASSERT_EQ(cairo_image_surface_get_height(image.get()), layout.height);
  const double cx = layout.mapLeft + layout.mapWidth / 2, cy = layout.mapTop + layout.mapHeight / 2;
  EXPECT_EQ(pixel(image.get(), cx, cy), kHomeMarkerRgb);
  // Outside the disc is the white page.
  EXPECT_EQ(pixel(image.get(), layout.mapLeft + 5, layout.mapTop + 5), 0xffffffu);

  AreaPictureInput called = in;
  called.call = "W0XYZ";
  const std::string svg = pictureBytes(called, PictureFormat::svg);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  // Cairo keeps text as glyph outlines; the title is there as text once.
  EXPECT_NE(svg.find("<title>W0XYZ  DN70ia  Mar 21  22:00 UTC  MUF"), std::string::npos) << svg.substr(0, 400);
  EXPECT_NE(svg.find("width=\"960\""), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

// Judged for FT8, the same cells take the colours of their SNR classes and
// the legend says against what.
TEST_F(AreaPicture, ASnrMapColoursEachCellByItsMarginOverTheModesNeed) {
  AreaJob ft8 = job;
  SignalRule rule;
  rule.mode = *findMode("ft8");
  ft8.signals = areaSignals(rule, ft8.bands);
  const AreaPictureInput in{ft8, result, AreaQuantity::snr, 0, Projection::plate, world, 2, {}};
  const Surface image = decodePng(pictureBytes(in, PictureFormat::png));
  ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
  const PictureLayout layout = areaPictureLayout(Projection::plate);
  const MapProjection proj(Projection::plate, job.home);
  const PlanePoint pacific = picturePoint(layout, proj, -5.0, -145.0);
  const int cls = areaClass(AreaQuantity::snr, result.at(9, 3), 0, &*ft8.signals);
  ASSERT_GE(cls, 0);
  EXPECT_EQ(pixel(image.get(), pacific.x, pacific.y), packedRgb(classColour(AreaQuantity::snr, cls)));
  for (int c = 0; c < areaClassCount(AreaQuantity::snr); ++c) {
    const PlanePoint swatch = legendSwatchCentre(layout, AreaQuantity::snr, c);
    EXPECT_EQ(pixel(image.get(), swatch.x, swatch.y), packedRgb(classColour(AreaQuantity::snr, c))) << c;
  }
  EXPECT_NE(areaPictureTitle(ft8, AreaQuantity::snr, 0).find("FT8 (-21 dB in 2500 Hz), residential noise"),
            std::string::npos);
}

TEST_F(AreaPicture, ThreadsDoNotChangeTheBytes) {
  const AreaPictureInput one{job, result, AreaQuantity::signal, 0, Projection::azimuthal, world, 1, {}};
  const AreaPictureInput many{job, result, AreaQuantity::signal, 0, Projection::azimuthal, world, 6, {}};
  EXPECT_EQ(pictureBytes(one, PictureFormat::png), pictureBytes(many, PictureFormat::png));
}

// A hand-made MUF grid: 15 MHz + latitude / 10, so the 15 MHz isoline runs
// along the equator (between the cell centres at 5 S and 5 N).  Without
// outlines nothing else on the map is drawn in the isolines' colour.
TEST(AreaPictureContours, TheFifteenMegahertzLineLiesOnTheEquator) {
  ConstantSeaLand sea(true);
  AreaJob job = test::smallAreaJob(sea, {14.0f}, 10, 22.0f);
  AreaResult result;
  result.rows = job.grid.rows();
  result.cols = job.grid.cols();
  for (float lat : job.grid.lats) {
    for (float lon : job.grid.lons) {
      AreaPoint p;
      p.lat = lat;
      p.lon = lon;
      p.predicted = true;
      p.Fmuf = 15.0f + lat / 10.0f;
      p.Fluf = 2.0f;
      p.hops = 1;
      result.points.push_back(p);
    }
  }
  const auto contourPixelsNear = [&](AreaQuantity q, Projection proj, double lat, int& columns) {
    const AreaPictureInput in{job, result, q, 0, proj, {}, 1, {}};
    const Surface image = decodePng(pictureBytes(in, PictureFormat::png));
    const PictureLayout l = areaPictureLayout(proj);
    const MapProjection mp(proj, job.home);
    int found = 0;
    columns = 0;
    for (double lon = -175; lon <= 175; lon += 10) {
      const PlanePoint px = picturePoint(l, mp, lat, lon);
      if (px.x < l.mapLeft + 2 || px.x > l.mapLeft + l.mapWidth - 2) continue;
      ++columns;
      bool hit = false;
      for (int dy = -1; dy <= 1; ++dy) hit = hit || pixel(image.get(), px.x, px.y + dy) == kMufContourRgb;
      found += hit;
    }
    return found;
  };
  int columns = 0;
  const int onLine = contourPixelsNear(AreaQuantity::muf, Projection::plate, 0.0, columns);
  EXPECT_GE(onLine, columns - 3) << "the line, but for the odd place a label or the terminator covers";
  EXPECT_EQ(contourPixelsNear(AreaQuantity::muf, Projection::plate, 2.5, columns), 0) << "between the lines";
  EXPECT_EQ(contourPixelsNear(AreaQuantity::signal, Projection::plate, 0.0, columns), 0) << "only the MUF map";
  const int onDisc = contourPixelsNear(AreaQuantity::muf, Projection::azimuthal, 0.0, columns);
  EXPECT_GE(onDisc, columns - 6) << "the azimuthal map too";
}

TEST(MapProjection, AzimuthalKeepsBearingsStraightAndRangesTrue) {
  const Location home{40.0f, -105.3f};
  const MapProjection az(Projection::azimuthal, home);
  const PlanePoint centre = az.forward(static_cast<double>(home.lat), static_cast<double>(home.lon));
  EXPECT_NEAR(centre.x, 0, 1e-6);
  EXPECT_NEAR(centre.y, 0, 1e-6);
  // Due north of home along the meridian: straight up, 10 degrees of arc.
  const PlanePoint north = az.forward(50.0, -105.3);
  EXPECT_NEAR(north.x, 0, 1e-6);
  EXPECT_NEAR(north.y, 10.0 * std::acos(-1.0) / 180.0, 1e-6);
  // The antipode lies on the rim; beyond it is off the map.
  const PlanePoint antipode = az.forward(-40.0, 74.7);
  EXPECT_NEAR(std::hypot(antipode.x, antipode.y), std::acos(-1.0), 1e-3);
  EXPECT_FALSE(az.inverse({4.0, 0.0}));
  // inverse undoes forward.
  for (const auto& [lat, lon] : {std::pair{51.5, -0.1}, std::pair{-33.9, 151.2}, std::pair{35.7, 139.7}}) {
    const auto back = az.inverse(az.forward(lat, lon));
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->lat, lat, 1e-3);
    EXPECT_NEAR(back->lon, lon, 1e-3);
  }
  const MapProjection plate(Projection::plate, home);
  EXPECT_NEAR(std::fabs(plate.forward(0, 74.7).x), 180.0, 1e-3);  // the edge opposite home
  EXPECT_TRUE(plate.jumps(plate.forward(0, 74.6), plate.forward(0, 74.8)));
}

TEST(AreaPictureTitle, NamesDateTimeBandAndSettings) {
  ConstantSeaLand sea(true);
  AreaJob job = test::smallAreaJob(sea, {14.0f}, 10, 7.5f);
  EXPECT_EQ(areaPictureTitle(job, AreaQuantity::signal, 0, "W0XYZ"),
            "W0XYZ  DN70ia  Mar 21  07:30 UTC  14 MHz  SSN 100  MaxiMUF, all hops  100 W  short path");
  job.methodCode = -2;
  job.longPath = true;
  EXPECT_EQ(areaPictureTitle(job, AreaQuantity::muf, 0),
            "DN70ia  Mar 21  07:30 UTC  MUF  SSN 100  MiniMUF, path ends  100 W  long path");
  // A number from the solar indices says where it came from.
  job.sunspotNumber = 133;
  job.sunspotLabel = "predicted for Mar 2027";
  EXPECT_EQ(areaPictureTitle(job, AreaQuantity::muf, 0),
            "DN70ia  Mar 21  07:30 UTC  MUF  SSN 133, predicted for Mar 2027  MiniMUF, path ends  100 W  long path");
}

}  // namespace
}  // namespace quorix
