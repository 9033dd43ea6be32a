#include "cluster/band_plan.hpp"

#include <array>
#include <cctype>
#include <string>

namespace quorix {
namespace {

struct Segment {
  double fromKhz;
  double toKhz;
  std::string_view mode;
};

constexpr std::array<AmateurBand, 11> kBands{{
    {"160m", 1800.0, 2000.0},
    {"80m", 3500.0, 4000.0},
    {"60m", 5250.0, 5450.0},
    {"40m", 7000.0, 7300.0},
    {"30m", 10100.0, 10150.0},
    {"20m", 14000.0, 14350.0},
    {"17m", 18068.0, 18168.0},
    {"15m", 21000.0, 21450.0},
    {"12m", 24890.0, 24990.0},
    {"10m", 28000.0, 29700.0},
    {"6m", 50000.0, 54000.0},
}};

// Dial frequencies in kHz; the audio passband reaches 3 kHz above.
constexpr std::array<double, 11> kFt8Dials{1840.0,  3573.0,  5357.0,  7074.0,  10136.0, 14074.0,
                                           18100.0, 21074.0, 24915.0, 28074.0, 50313.0};
constexpr std::array<double, 9> kFt4Dials{3575.0, 7047.5, 10140.0, 14080.0, 18104.0, 21140.0, 24919.0, 28180.0, 50318.0};

// The shared shape of the HF plans: CW at the bottom, the narrow digital
// modes above it, phone above those.  30 m carries no phone.
constexpr std::array<Segment, 30> kSegments{{
    {1800.0, 1838.0, "cw"},    {1838.0, 1843.0, "rtty"},  {1843.0, 2000.0, "ssb"},
    {3500.0, 3570.0, "cw"},    {3570.0, 3600.0, "rtty"},  {3600.0, 4000.0, "ssb"},
    {5250.0, 5354.0, "cw"},    {5354.0, 5450.0, "ssb"},   {7000.0, 7040.0, "cw"},
    {7040.0, 7060.0, "rtty"},  {7060.0, 7300.0, "ssb"},   {10100.0, 10130.0, "cw"},
    {10130.0, 10150.0, "rtty"}, {14000.0, 14070.0, "cw"}, {14070.0, 14101.0, "rtty"},
    {14101.0, 14350.0, "ssb"}, {18068.0, 18095.0, "cw"},  {18095.0, 18111.0, "rtty"},
    {18111.0, 18168.0, "ssb"}, {21000.0, 21070.0, "cw"},  {21070.0, 21151.0, "rtty"},
    {21151.0, 21450.0, "ssb"}, {24890.0, 24915.0, "cw"},  {24915.0, 24931.0, "rtty"},
    {24931.0, 24990.0, "ssb"}, {28000.0, 28070.0, "cw"},  {28070.0, 28225.0, "rtty"},
    {28225.0, 29700.0, "ssb"}, {50000.0, 50100.0, "cw"},  {50100.0, 54000.0, "ssb"},
}};

template <std::size_t N>
bool nearDial(const std::array<double, N>& dials, double freqKhz) {
  for (const double dial : dials) {
    if (freqKhz >= dial && freqKhz <= dial + 3.0) return true;
  }
  return false;
}

std::string upperWord(std::string_view word) {
  std::string out;
  for (const char c : word) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Comment words and the mode they name.  PSK and the other narrow keyboard
// modes are judged as RTTY, the nearest mode of the signal rules.
std::optional<std::string_view> modeOfWord(const std::string& word) {
  if (word == "FT8") return "ft8";
  if (word == "FT4") return "ft4";
  if (word == "CW") return "cw";
  if (word == "RTTY" || word == "PSK" || word == "PSK31" || word == "PSK63" || word == "BPSK31") return "rtty";
  if (word == "SSB" || word == "USB" || word == "LSB") return "ssb";
  if (word == "AM") return "am";
  if (word == "WSPR") return "wspr";
  return std::nullopt;
}

std::optional<std::string_view> bandPlanMode(double freqKhz) {
  if (!amateurBandOf(freqKhz)) return std::nullopt;
  if (nearDial(kFt8Dials, freqKhz)) return "ft8";
  if (nearDial(kFt4Dials, freqKhz)) return "ft4";
  for (const Segment& segment : kSegments) {
    if (freqKhz >= segment.fromKhz && freqKhz < segment.toKhz) return segment.mode;
  }
  return "ssb";  // the top edge of a band
}

std::optional<std::string_view> commentMode(std::string_view comment) {
  std::size_t at = 0;
  while (at < comment.size()) {
    while (at < comment.size() && !std::isalnum(static_cast<unsigned char>(comment[at]))) ++at;
    std::size_t end = at;
    while (end < comment.size() && std::isalnum(static_cast<unsigned char>(comment[end]))) ++end;
    if (end > at) {
      if (const auto mode = modeOfWord(upperWord(comment.substr(at, end - at)))) return mode;
    }
    at = end;
  }
  return std::nullopt;
}

}  // namespace

std::optional<AmateurBand> amateurBandOf(double freqKhz) {
  for (const AmateurBand& band : kBands) {
    if (freqKhz >= band.lowKhz && freqKhz <= band.highKhz) return band;
  }
  return std::nullopt;
}

std::optional<std::string_view> spotMode(std::string_view comment, double freqKhz) {
  if (const auto mode = commentMode(comment)) return mode;
  return bandPlanMode(freqKhz);
}

}  // namespace quorix
