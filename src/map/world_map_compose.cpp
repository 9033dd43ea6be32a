// Composing the map picture from the cached halves.
#include <array>

#include "map/map_window.hpp"
#include "map/terminator.hpp"
#include "map/world_map.hpp"
#include "platform/platform.hpp"

namespace quorix {

namespace {

// Seeds along the oceans and in the enclosed seas, in fill order.  A sea
// that the map closes off at its scale and no seed reaches stays unfilled.
constexpr std::array<SeaSeed, 43> kSeaSeeds{{
    {6, 0},      {45, -5},    {60, 0},    {75, 0},     {90, 0},    {105, -15}, {120, -15}, {135, 15},
    {150, 0},    {180, 88},   {90, 88},   {0, 88},     {-90, 88},  {-180, 88}, {165, 0},   {180, 0},
    {-165, 0},   {-150, 0},   {-135, 0},  {-120, 0},   {-105, 0},  {-90, 0},   {-45, 5},   {-30, 0},
    {-15, 0},    {58, -5},    {-124, 34}, {-70, 32},   {5, 40},    {51, 40},   {31, 43},   {50, 28},
    {59, 24},    {37, 23},    {40, 18},   {138, 40},   {133, 36},  {-4, 54},   {-90, 60},  {20, 58},
    {20, 62.5f}, {7, 55},     {-90, 23},
}};

}  // namespace

std::span<const SeaSeed> seaSeeds() { return kSeaSeeds; }

void paintSeas(const MapView& view) {
  const GraphicsModeParams& m = view.mode;
  if (!m.colourFill) return;
  for (const SeaSeed& seed : kSeaSeeds) {
    const float x = clampedMapX(seed.lonEast, view.home.lon, m.mapRightX - m.mapLeftX);
    // Nothing on the map is drawn in colour 1 but the sea fill itself: a
    // seed already in colour 1 lies in a sea filled from an earlier seed,
    // and filling it again would change no pixel.
    if (view.platform.pointColour(x, seed.lat) == 1) continue;
    view.platform.paint(x, seed.lat, 1, m.layerColours[1]);
  }
}

void drawGrid(Platform& p) {
  constexpr int kGridColour = 6;
  for (float lat = -90.0f; lat <= 90.0f; lat += 30.0f) p.line(-180.0f, lat, 180.0f, lat, kGridColour);
  for (float x = -180.0f; x <= 180.0f; x += 60.0f) p.line(x, -90.0f, x, 90.0f, kGridColour);
}

void drawMapBackground(const MapView& view, const RunState& run, float sunspotNumber) {
  view.platform.clearViewport();
  drawTerminator(view, run, sunspotNumber);
}

void overlayMapHalves(const MapView& view, const RunState& run) {
  Platform& p = view.platform;
  p.putImageOr(-180.0f, -90.0f, run.westHalf);
  p.putImageOr(0.0f, -90.0f, run.eastHalf);
  paintSeas(view);
  drawGrid(p);
}

void composeMap(const MapView& view, const RunState& run, float sunspotNumber) {
  drawMapBackground(view, run, sunspotNumber);
  overlayMapHalves(view, run);
}

}  // namespace quorix
