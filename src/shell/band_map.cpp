#include "shell/band_map.hpp"

#include <array>
#include <optional>
#include <string>

#include "area/area_bands.hpp"
#include "area/signal_classes.hpp"
#include "core/numeric.hpp"
#include "platform/input_panel.hpp"
#include "platform/platform.hpp"
#include "shell/program_context.hpp"

namespace quorix {

namespace {

// Dark to bright as the pictures' ramp runs, in the 16-colour palette:
// closed dark grey; below -20 dB black (as the unshaded map); then blue,
// light blue, cyan, green, light green and white.  Yellow stays the coasts'
// and the terminator's colour, light magenta the path's.
constexpr std::array<int, 8> kClassColours = {8, 0, 1, 9, 3, 2, 10, 15};

// What the map composition paints as ground: the cleared land (0), the sea
// fill (1) and the sunlit side's tile (4 and 12).  Lines keep their colours.
bool isGround(int colour) { return colour == 0 || colour == 1 || colour == 4 || colour == 12; }

constexpr int kBlockPixels = 4;  // one prediction per 4 x 4 pixels

bool sixteenColours(const ProgramContext& ctx) { return ctx.run.mode.colourFill; }

}  // namespace

int bandMapColour(int signalClass) {
  if (signalClass < 0 || signalClass >= static_cast<int>(kClassColours.size())) return -1;
  return kClassColours[static_cast<std::size_t>(signalClass)];
}

void BandMap::ask(ProgramContext& ctx, const std::function<void()>& recompose) {
  Platform& p = ctx.platform;
  clearInputPanel(ctx.platform, ctx.run.mode.textRows);
  if (!sixteenColours(ctx)) {
    p.printLine(kBandMapNeedsColour);
    return;
  }
  float frequency = 0.0f;
  for (;;) {
    p.printLine(kBandMapPrompt);
    frequency = p.inputNumber("");
    clearInputPanel(ctx.platform, ctx.run.mode.textRows);
    // 0 turns it off; else a band of the table, or any frequency 1..30 MHz.
    if (frequency == 0.0f || (frequency > 0.0f && areaBand(ctx.settings, frequency))) break;
  }
  frequency_ = frequency;
  if (!on()) overlay_ = {};
  if (recompose) recompose();
}

void BandMap::shade(ProgramContext& ctx) {
  if (!on() || !sixteenColours(ctx)) return;
  const std::optional<BandEntry> band = areaBand(ctx.settings, frequency_);
  SeaLandQuery* sea = seaLand_ ? seaLand_() : nullptr;
  if (!band || sea == nullptr) return;
  const GraphicsModeParams& m = ctx.run.mode;
  const int cols = (m.mapRightX - m.mapLeftX + kBlockPixels) / kBlockPixels;
  const int rows = (m.mapTop - m.mapBottom + kBlockPixels) / kBlockPixels;

  AreaJob job;
  job.home = ctx.settings.home;
  job.methodCode = ctx.settings.methodCode;
  job.sunspotNumber = ctx.settings.sunspotNumber;
  job.transmitterPower = ctx.settings.transmitterPower;
  job.minElevation = ctx.settings.minElevation;
  job.month = ctx.run.monthIndex + 1;
  job.day = ctx.run.dayOfMonth;
  job.utcHours = positiveMod(ctx.run.localHours - ctx.settings.home.lon / 15.0f, 24.0f);
  job.longPath = ctx.run.longPath;
  job.bands = {*band};
  job.grid = bandOverlayGrid(ctx.settings.home.lon, cols, rows);
  job.seaLand = sea;
  overlay_ = predictBandOverlay(job, cols, rows, 0);

  ctx.platform.recolourViewport([this](float x, float lat, int colour) {
    if (!isGround(colour)) return colour;
    const int c = bandMapColour(overlay_.classAt(x, lat));
    return c >= 0 ? c : colour;
  });
}

void BandMap::showLegend(ProgramContext& ctx) const {
  if (!on() || !sixteenColours(ctx)) return;
  Platform& p = ctx.platform;
  // A block of each class, the class limits between them:
  // closed, then below -20 | -20 .. -10 | ... | 30 dB and up.
  static const std::array<const char*, 8> kLimits = {" ", "-20", "-10", "0", "10", "20", "30", "dB"};
  p.locate(ctx.run.mode.textRows - 1, 1);
  for (std::size_t c = 0; c < kClassColours.size(); ++c) {
    p.setTextColour(kClassColours[c], 0);  // below -20 dB: a black block, as the unshaded map
    p.print(c == 0 ? "\xB1" : "\xDB");
    p.setTextColour(15, 0);
    p.print(kLimits[c]);
  }
  p.setTextColour(14, 0);
}

}  // namespace quorix
