#pragma once
// The world map: built from WORLD.ALL into the two cached half images, or
// loaded from them, and composed on screen with terminator, seas and grid.
#include <array>
#include <span>

namespace quorix {

struct ProgramContext;

inline constexpr const char* kWestHalfFileName = "QUORIX1.SCR";
inline constexpr const char* kEastHalfFileName = "QUORIX2.SCR";

// Draws every line of WORLD.ALL (the "RECORD" line shows the progress),
// captures and saves both halves, and in the sea-map configuration (VGA,
// home 0 N 180 W) fills the seas and writes SEA-MAP.DAT.
void buildWorldMap(ProgramContext& ctx);

// Both cached halves into the run's half images, west then east, each
// after the missing-file prompt has made sure it is there.
void loadMapHalves(ProgramContext& ctx);

// Cleared viewport, terminator, halves OR-combined, seas, grid.
void composeMap(ProgramContext& ctx);

struct SeaSeed {
  float lonEast;
  float lat;
};
// The fill seeds of the open seas, in fill order.
std::span<const SeaSeed> seaSeeds();

void paintSeas(ProgramContext& ctx);
void drawGrid(ProgramContext& ctx);

// The map steps wired into the context's hooks.
void installMapHooks(ProgramContext& ctx);

}  // namespace quorix
