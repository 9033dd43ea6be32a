#pragma once
// The world map: built from WORLD.ALL into the two cached half images, or
// loaded from them, and composed on screen with terminator, seas and grid.
#include <array>
#include <span>

#include "core/data_file_names.hpp"
#include "core/records.hpp"
#include "map/map_window.hpp"

namespace quorix {

class Platform;

// Draws every line of WORLD.ALL (the "RECORD" line shows the progress),
// captures and saves both halves, and in the sea-map configuration (VGA,
// home 0 N 180 W) fills the seas and writes SEA-MAP.DAT.
void buildWorldMap(const MapView& view, RunState& run);

// Both cached halves into the run's half images, west then east, each
// after the missing-file prompt has made sure it is there.  False when
// either is not one whole saved block of the expected size: the map must
// then be built again.
bool loadMapHalves(Platform& platform, RunState& run);

// Cleared viewport, terminator (for the run's parsed date and time, with
// the sunspot number on its status line), halves OR-combined, seas, grid:
// the background, then the halves over it.
void composeMap(const MapView& view, const RunState& run, float sunspotNumber);
// What the map shows under the halves: the cleared viewport and the terminator.
void drawMapBackground(const MapView& view, const RunState& run, float sunspotNumber);
// The run's halves OR-combined over what is on screen, then the seas and the grid.
void overlayMapHalves(const MapView& view, const RunState& run);

struct SeaSeed {
  float lonEast;
  float lat;
};
// The fill seeds of the open seas, in fill order.
std::span<const SeaSeed> seaSeeds();

void paintSeas(const MapView& view);
void drawGrid(Platform& platform);

// The terminator line for the run's parsed date and time (the caller parses
// them first), the outline box, the shading and the status line.
void drawTerminator(const MapView& view, const RunState& run, float sunspotNumber);

// Erases the previous path (when one was drawn), then draws the great
// circle to the DX (the run's short or long way) in colour 13.  The points
// stay in the run's point buffer.
void drawPath(const MapView& view, RunState& run, float dxLat, float dxLonEast);

// Samples every whole-degree point of the freshly built map (home 180 W, so
// west longitude c = 180 - x) and saves SEA-MAP.DAT; a pixel in the sea
// fill colour 1 is sea, anything else (coast, land) is land.
void buildSeaMap(Platform& platform);

}  // namespace quorix
