#pragma once
// Plain records shared by the subsystems.  Stored reals are float (single
// precision); longitudes inside the program are east-positive.  Tables that
// the operator numbers from 1 keep a 1-based accessor beside the array.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorix {

struct Location {
  float lat = 0.0f;  // degrees, north-positive
  float lon = 0.0f;  // degrees, EAST-positive inside the program
};

inline constexpr int kBandRows = 10;

struct BandEntry {
  float frequency = 0.0f;   // MHz; 0 marks a free row
  float homeHeight = 0.0f;  // metres (shown and typed in feet, factor 3.28)
  std::string homePol;      // "Hor" or "Vert" once edited
  float homeGain = 0.0f;    // dBi
  float dxHeight = 0.0f;    // metres
  std::string dxPol;
  float dxGain = 0.0f;
  // Derived, never saved.
  float wavelength = 0.0f;  // 300 / frequency, metres
  bool homeVertical = false;
  bool dxVertical = false;
};

// Per-band results of the last prediction, in dB as the engine stores them
// (TX.LOSS, RX.LOSS, REF.LOSS, ABSORB, PR).
struct BandSignal {
  float Ltx = 0.0f;
  float Lrx = 0.0f;
  float Lref = 0.0f;
  float Labs = 0.0f;
  float Prcv = 0.0f;
};

struct ProgramSettings {
  std::string graphicsModeName;  // "VGA", "EGA", "MCGA", "CGA", "HERC", "EGA-MONOCHROME"
  Location home;
  float sunspotNumber = 0.0f;
  // Where the sunspot number came from when it was not typed ("predicted
  // for Mar 2027", "observed in Dec 2026"); empty for a typed number.
  // Never saved.
  std::string sunspotLabel;
  float redrawMinutes = 20.0f;  // 20 until the defaults file is read
  std::array<BandEntry, kBandRows> bands{};
  int bandCount = 0;
  float transmitterPower = 0.0f;  // W
  float minElevation = 0.0f;      // degrees
  int methodCode = 1;  // |1| MaxiMUF, else MiniMUF; > 0 all hops, <= 0 path ends

  BandEntry& band(int row) { return bands.at(static_cast<std::size_t>(row - 1)); }
  const BandEntry& band(int row) const { return bands.at(static_cast<std::size_t>(row - 1)); }
};

// The 8 x 8 shading tile: colour number of each pixel, row-major.
using ShadingTile = std::array<std::array<std::uint8_t, 8>, 8>;

struct GraphicsModeParams {
  int textRows = 25;  // also menuRow, the row of the function-key bar
  int bottomPixelRow = 0;
  int mapLeftX = 0;
  int mapRightX = 0;
  int mapBottom = 0;  // pixels above bottomPixelRow
  int mapTop = 0;
  bool colourFill = false;
  std::array<int, 8> layerColours{};  // index 0..7
  ShadingTile tile{};
};

struct Candidate {
  std::string prefix;
  std::string name;
  float lat = 0.0f;
  float lon = 0.0f;  // west-positive while listed, east-positive once chosen
};

inline constexpr int kCandidateSlots = 30;

struct CandidateList {
  std::array<Candidate, kCandidateSlots> slots{};
  Candidate& operator[](int n) { return slots.at(static_cast<std::size_t>(n - 1)); }
  const Candidate& operator[](int n) const { return slots.at(static_cast<std::size_t>(n - 1)); }
};

inline constexpr int kMapHalfWords = 32501;     // index 0..32500
inline constexpr int kMapHalfFileBytes = 65000;  // bytes saved per half
inline constexpr int kPointBufferSize = 1000;     // points 1..1000

struct PointBuffer {
  std::array<float, kPointBufferSize + 1> x{};  // point 0 is never written
  std::array<float, kPointBufferSize + 1> y{};
};

// Where the run's time came from: set by hand as the home's local mean
// time (the engine's own input), read off the home clock (the zone's rules
// place it), or given as UTC.
enum class MomentSource { meanTime, homeClock, utc };

struct RunState {
  int screenMode = 0;
  GraphicsModeParams mode;
  bool mapRebuildNeeded = false;
  int selectedOption = 0;
  bool printToggle = false;
  bool diagnosticMode = false;
  bool longPath = false;
  int rememberedDx = 0;
  bool pathDrawn = false;
  bool videoModeError = false;
  bool autoRedrawArmed = false;  // the redraw interval armed the timer at the last accept
  std::string dateText;
  std::string timeText;
  int monthIndex = 0;
  float dayOfMonth = 0.0f;
  float localHours = 0.0f;
  std::string dayDigits, hourDigits, minuteDigits;  // the home clock's, on the status line
  // The moment the texts name, placed by the home zone's rules when they
  // are parsed: its UTC hour, the zone's offset then, and the home clock's
  // month (the date of the prediction is monthIndex and dayOfMonth).
  MomentSource momentSource = MomentSource::meanTime;
  float utcHours = 0.0f;
  double momentSeconds = 0.0;    // the instant, seconds since the epoch
  double zoneOffsetHours = 0.0;  // home clock less UTC
  int localMonthIndex = 0;       // read only when the time was given as UTC
  int clockYear = 2000;          // the year of a date text that has none
  CandidateList candidates;
  // The map halves, kMapHalfWords words each once the map is first built
  // or loaded (mapHalvesMade); empty before, as good as all zeros (nothing
  // to draw), so a run without a map (the batch tool's) carries none.
  std::vector<std::uint16_t> westHalf;
  std::vector<std::uint16_t> eastHalf;
  PointBuffer points;

  // The halves at their full size, their words kept.
  void mapHalvesMade() {
    westHalf.resize(kMapHalfWords);
    eastHalf.resize(kMapHalfWords);
  }

  // The home clock's month for the status line: the date's own, unless a
  // UTC time put the home clock on another day.
  int homeClockMonthIndex() const { return momentSource == MomentSource::utc ? localMonthIndex : monthIndex; }
};

}  // namespace quorix
