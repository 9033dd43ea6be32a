#include "shell/band_map.hpp"

#include "prediction/time_rules.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "area/area_bands.hpp"
#include "area/signal_classes.hpp"
#include "core/numeric.hpp"
#include "core/typed_answer.hpp"
#include "platform/input_panel.hpp"
#include "platform/platform.hpp"
#include "shell/program_context.hpp"

namespace quorix {

namespace {

// Dark to bright as the pictures' ramp runs, in the 16-colour palette:
// closed above the MUF light grey, below the LUF dark grey; below -20 dB
// black (as the unshaded map); then blue, light blue, cyan, green, light
// green and white.  Yellow stays the coasts' and the terminator's colour,
// light magenta the path's.  A marginal block is hatched with black.
constexpr std::array<int, 9> kClassColours = {7, 8, 0, 1, 9, 3, 2, 10, 15};
// The SNR classes the same way: the closed greys, short of the need black
// and blue, open cyan, light green and white.
constexpr std::array<int, 7> kSnrClassColours = {7, 8, 0, 1, 3, 10, 15};
constexpr int kMarginalHatchColour = 0;
constexpr int kMarginalHatchPeriod = 4;  // pixels, diagonal stripes one pixel wide

// What the map composition paints as ground: the cleared land (0), the sea
// fill (1) and the sunlit side's tile (4 and 12).  Lines keep their colours.
bool isGround(int colour) { return colour == 0 || colour == 1 || colour == 4 || colour == 12; }

// Coasts, borders and the grid stay on top of the shading and readable: a
// light line (light cyan coasts, white where the sunlit tile brightened
// them, light grey, yellow) over a light class is drawn black instead.
bool isLight(int colour) { return colour == 7 || colour == 10 || colour == 11 || colour == 14 || colour == 15; }
int lineOver(int classColour, int line) { return isLight(classColour) && isLight(line) ? 0 : line; }

constexpr int kBlockPixels = 4;  // one prediction per 4 x 4 pixels

bool sixteenColours(const ProgramContext& ctx) { return ctx.run.mode.colourFill; }

}  // namespace

std::optional<BandMapAnswer> readBandMapAnswer(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t end = line.size();
  while (end > 0 && blank(line[end - 1])) --end;
  std::size_t split = end;
  while (split > 0 && !blank(line[split - 1])) --split;
  BandMapAnswer answer;
  // A last word that is no number is the mode.
  const std::string_view last = line.substr(split, end - split);
  if (split > 0 && !last.empty() && !readNumberAnswer(last)) {
    std::string name(last);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    answer.mode = findMode(name);
    if (!answer.mode) return std::nullopt;
    line = line.substr(0, split);
  }
  const std::optional<float> frequency = readNumberAnswer(line);
  if (!frequency) return std::nullopt;
  answer.frequency = *frequency;
  return answer;
}

int bandMapSnrColour(int snrClass) {
  if (snrClass < 0 || snrClass >= static_cast<int>(kSnrClassColours.size())) return -1;
  return kSnrClassColours[static_cast<std::size_t>(snrClass)];
}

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
  BandMapAnswer answer;
  try {
    // Escape leaves the band map as it is.
    EscapeLeavesPrompts escape(p);
    for (;;) {
      p.printLine(kBandMapPrompt);
      p.printLine(kBandMapModeHint);
      p.printLine(kBandMapModeHint2);
      const std::optional<BandMapAnswer> read = readBandMapAnswer(p.inputText(""));
      clearInputPanel(ctx.platform, ctx.run.mode.textRows);
      if (!read) continue;  // neither a number nor a number and a mode: asked again
      answer = *read;
      // 0 turns it off; else a band of the table, or any frequency 1..30 MHz.
      if (answer.frequency == 0.0f || (answer.frequency > 0.0f && areaBand(ctx.settings, answer.frequency))) break;
    }
  } catch (const PromptEscaped&) {
    clearInputPanel(ctx.platform, ctx.run.mode.textRows);
    return;
  }
  frequency_ = answer.frequency;
  mode_ = answer.mode;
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
  takeStation(job, ctx.settings);
  job.month = ctx.run.monthIndex + 1;
  job.day = ctx.run.dayOfMonth;
  job.utcHours = runUtcHours(ctx.run, ctx.settings.home.lon);
  job.longPath = ctx.run.longPath;
  job.bands = {*band};
  job.grid = bandOverlayGrid(ctx.settings.home.lon, cols, rows);
  job.seaLand = sea;
  if (mode_) job.signals = areaSignals(SignalRule{NoiseSetting{}, *mode_}, job.bands);
  overlay_ = predictBandOverlay(job, cols, rows, 0, mode_ ? AreaQuantity::snr : AreaQuantity::signal);
  shadedUtcHours_ = job.utcHours;

  // The viewport hands over window coordinates; the hatch counts pixels.
  const double pxPerX = (m.mapRightX - m.mapLeftX) / 360.0, pxPerLat = (m.mapTop - m.mapBottom) / 180.0;
  const bool bySnr = mode_.has_value();
  ctx.platform.recolourViewport([this, pxPerX, pxPerLat, bySnr](float x, float lat, int colour) {
    const BandOverlay::Block block = overlay_.blockAt(x, lat);
    const int c = bySnr ? bandMapSnrColour(block.signalClass) : bandMapColour(block.signalClass);
    if (c < 0) return colour;
    if (!isGround(colour)) return lineOver(c, colour);
    if (block.marginal) {
      const auto px = static_cast<long>(std::lround((static_cast<double>(x) + 180.0) * pxPerX));
      const auto py = static_cast<long>(std::lround((90.0 - static_cast<double>(lat)) * pxPerLat));
      if ((px + py) % kMarginalHatchPeriod == 0) return kMarginalHatchColour;
    }
    return c;
  });
}

void BandMap::showLegend(ProgramContext& ctx) const {
  if (!on() || !sixteenColours(ctx)) return;
  Platform& p = ctx.platform;
  // Two rows: the closed and marginal blocks, then a block of each power
  // class with the class limits between them: below -20 | -20 .. -10 |
  // ... | 30 dB and up (or the mode's SNR classes).
  const auto block = [&p](int colour, const char* glyph, const char* label) {
    p.setTextColour(colour, 0);
    p.print(glyph);
    p.setTextColour(15, 0);
    p.print(label);
  };
  // Above them, where the mode's rows leave room beside the longest signal
  // table (30-row modes), the hop rule the signal follows and the UTC it is
  // for (the status line gives the home clock's time).
  if (ctx.run.mode.textRows >= 30) {
    p.locate(ctx.run.mode.textRows - 3, 1);
    p.setTextColour(15, 0);
    const long minutes = std::lround(static_cast<double>(shadedUtcHours_) * 60.0) % (24L * 60);
    char utc[16];
    std::snprintf(utc, sizeof utc, " at %02ld:%02ld UTC", minutes / 60, minutes % 60);
    p.print(std::string(kBandMapHopRule) + utc);
  }
  p.locate(ctx.run.mode.textRows - 2, 1);
  block(kClassColours[kSignalAboveMuf], "\xDB", ">MUF ");
  block(kClassColours[kSignalBelowLuf], "\xDB", "<LUF ");
  block(kClassColours[kSignalFirstOpen + 2], "\xB1", "marginal");
  p.locate(ctx.run.mode.textRows - 1, 1);
  if (mode_) {
    // The mode's name, then the SNR classes with their margins over its need between them.
    std::string name = mode_->name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    p.setTextColour(15, 0);
    p.print(name + " ");
    static const std::array<const char*, 5> kMargins = {"-10", "0", "+10", "+20", "dB"};
    for (std::size_t c = kSignalBelowMinus20; c < kSnrClassColours.size(); ++c)
      block(kSnrClassColours[c], "\xDB", kMargins[c - kSignalBelowMinus20]);
  } else {
    static const std::array<const char*, 7> kLimits = {"-20", "-10", "0", "10", "20", "30", "dB"};
    for (std::size_t c = kSignalBelowMinus20; c < kClassColours.size(); ++c)
      block(kClassColours[c], "\xDB", kLimits[c - kSignalBelowMinus20]);  // below -20 dB: black, as the unshaded map
  }
  p.setTextColour(14, 0);
}

}  // namespace quorix
