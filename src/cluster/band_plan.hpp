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

// The mode of a spot (lower case): the one its comment names as a whole
// word of either case ("FT8 -12dB", "cw 22 wpm", "USB"), else the one a
// spot at its frequency is most likely in by the band plan ("cw", "ft8",
// "ft4", "rtty", "ssb"); none outside the bands.
std::optional<std::string_view> spotMode(std::string_view comment, double freqKhz);

}  // namespace quorix
