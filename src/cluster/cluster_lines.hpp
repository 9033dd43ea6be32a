#pragma once
// The lines a DX cluster node sends its users, read into values.  Nodes of
// every make send a spot as
//   "DX de SPOTTER:     FREQ_KHZ  DXCALL       COMMENT                        HHMMZ"
// (spotter and colon from column 6, the frequency right-aligned to column
// 24, the call from column 26 in 12 columns, 30 columns of comment from
// column 39, the time at column 70; some nodes add the spotter's locator
// after the time), and the solar announcement as
//   "WWV de REPORTER <HH>:   SFI=139, A=9, K=2, No Storms -> No Storms".
// The columns are a habit, not a promise (long calls and frequencies push
// them), so the fields are read as words: the spotter up to the colon, then
// the frequency, the DX call, and the time as the last "HHMMZ" word.
// Pure: no I/O.  A line that is neither kind, or one that breaks the form
// (control bytes, an overlong line, a frequency that is not a number), is
// no value at all.
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

struct ClusterSpot {
  std::string spotter;   // upper case, the trailing colon removed ("-#" skimmer marks kept)
  double freqKhz = 0.0;  // as spotted, in kHz
  std::string dxCall;    // upper case
  std::string comment;   // blanks around it trimmed; may be empty
  int minuteOfDay = -1;  // UTC, from "HHMMZ"; -1 when the line has no time
};

struct WwvAnnouncement {
  std::string reporter;
  double solarFlux = 0.0;  // SFI, 10.7 cm flux in solar flux units
  double aIndex = 0.0;
  double kIndex = 0.0;
  int hourUtc = -1;  // the "<HH>" of the announcement, -1 when missing
};

// The longest line a cluster user is sent is about 80 characters; anything
// longer than this is not a line of the protocol.
inline constexpr std::size_t kMaxClusterLineLength = 256;

std::optional<ClusterSpot> parseSpotLine(std::string_view line);
std::optional<WwvAnnouncement> parseWwvLine(std::string_view line);

}  // namespace quorix
