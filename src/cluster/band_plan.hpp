#pragma once
// Which amateur band a frequency is in, and which mode a spot there is
// most likely in, from the IARU HF band plans (the CW, narrow-digital and
// phone segments that the three regions share, Region 1 edges where they
// differ) and the published FT8 and FT4 dial frequencies (a signal lies 0
// to 3 kHz above its dial).  Pure.
#include <optional>
#include <string_view>

namespace quorix {

struct AmateurBand {
  std::string_view name;  // "20m"
  double lowKhz = 0.0;
  double highKhz = 0.0;
};

// The band holding the frequency, or none outside the HF bands and 6 m.
std::optional<AmateurBand> amateurBandOf(double freqKhz);

// The mode a spot at this frequency is most likely in, as one of "cw",
// "ft8", "ft4", "rtty", "ssb" (lower case); none outside the bands.
std::optional<std::string_view> bandPlanMode(double freqKhz);

// The mode a spot's comment names ("FT8 -12dB", "cw 22 wpm", "USB"), as a
// whole word of either case; none when it names no mode.
std::optional<std::string_view> commentMode(std::string_view comment);

// The comment's mode, else the band plan's.
std::optional<std::string_view> spotMode(std::string_view comment, double freqKhz);

}  // namespace quorix
