#pragma once
// The band map (F11): the map viewport's land and sea shaded by the signal
// class one band has there from the home station, at the map's date and
// time, in the 16-colour modes.  Once on it is drawn again after every
// composition of the map (auto redraws, F4, F5) until F11 with 0 turns it
// off; paths, the terminator and the key bar draw over it.  Off, nothing
// on the screen changes.  A mode after the frequency ("14 ft8") shades by
// the SNR against the mode's need instead, at residential noise.
#include <functional>

#include <optional>
#include <string_view>

#include "area/band_overlay.hpp"
#include "prediction/signal_modes.hpp"

namespace quorix {

struct ProgramContext;
class SeaLandQuery;

inline constexpr const char* kBandMapPrompt = "Band map MHz (0 = off)";
// Shown under the prompt: a mode may follow the frequency ("14 ft8").
inline constexpr const char* kBandMapModeHint = "MHz mode: wspr ft8 ft4";
inline constexpr const char* kBandMapModeHint2 = "rtty cw ssb am";
inline constexpr const char* kBandMapNeedsColour = "Band map needs a colour mode";
// The legend's first row in the 30-row modes: the hop rule, then the UTC the
// shading is for ("n, n+1 hops at 18:30 UTC").
inline constexpr const char* kBandMapHopRule = "n, n+1 hops";

// The palette colour of each signal class (above the MUF, below the LUF,
// below -20 dB, ... 30 dB up).
int bandMapColour(int signalClass);

// An F11 answer: a frequency, and the mode after it when one is given
// ("14", "14 ft8", "7 CW").  Empty when it is neither.
struct BandMapAnswer {
  float frequency = 0;
  std::optional<ModeRequirement> mode;
};
std::optional<BandMapAnswer> readBandMapAnswer(std::string_view line);

// The palette colour of each SNR class (above the MUF, below the LUF, 10 dB
// or more short of the mode's need, ... 20 dB and more over it).
int bandMapSnrColour(int snrClass);

class BandMap {
 public:
  // Where the engine's ground bounces are answered (read at each use).
  explicit BandMap(std::function<SeaLandQuery*()> seaLand) : seaLand_(std::move(seaLand)) {}

  // The F11 option: the prompt in the input panel, then the map composed
  // again through recompose (which shades it when on).
  void ask(ProgramContext& ctx, const std::function<void()>& recompose);
  // After the map is composed: the shading, when on.
  void shade(ProgramContext& ctx);
  // The one-row legend at the foot of the side text area, when on.
  void showLegend(ProgramContext& ctx) const;

  bool on() const { return frequency_ > 0.0f; }
  float frequency() const { return frequency_; }
  // The mode the map is judged for (SNR against its need, residential
  // noise); empty: shaded by the received power.
  const std::optional<ModeRequirement>& mode() const { return mode_; }
  const BandOverlay& overlay() const { return overlay_; }

 private:
  std::function<SeaLandQuery*()> seaLand_;
  float frequency_ = 0.0f;
  std::optional<ModeRequirement> mode_;
  BandOverlay overlay_;
  float shadedUtcHours_ = 0.0f;  // the moment of the last shading
};

}  // namespace quorix
