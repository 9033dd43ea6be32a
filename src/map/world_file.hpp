#pragma once
// The map vector file WORLD.ALL: 6-byte little-endian records (int16 code,
// latitude and longitude in minutes of arc, longitude east-positive) and
// the collection of its points into lines, with the rules that cut a line
// where it jumps or crosses the map edge.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_file_names.hpp"
#include "core/records.hpp"

namespace quorix {

// Millions of points; a larger file is refused before it is read.
inline constexpr std::size_t kWorldFileMaxBytes = std::size_t{64} << 20;

struct WorldRecord {
  std::int16_t code = 0;  // >= 1000: first point of a line in layer code / 1000
  std::int16_t lat = 0;   // minutes, north-positive
  std::int16_t lon = 0;   // minutes, east-positive
};

// Records of the file in order.  A trailing partial record (a file whose
// length is not a multiple of 6) is left out rather than read past the end.
std::vector<WorldRecord> decodeWorldRecords(std::string_view bytes);
std::string encodeWorldRecords(const std::vector<WorldRecord>& records);

// At least one record begins a line of a drawn layer (1 to 7) at a point
// on the globe: an empty or garbage file (text, say) holds none.
bool holdsUsableRecord(const std::vector<WorldRecord>& records);

// Collects the points of the file into the point buffer and hands each
// finished line to `flush` (colour, number of points in the buffer, record
// number).  The colour is the collector's own: a change `flush` makes to it
// holds for the rest of the line, until the next line takes its layer's
// colour.  colours are the mode's layerColours; a line whose layer is
// outside 1..7 is collected but handed over with colour -1 (not drawn).
// A line longer than the buffer is flushed when the buffer is full and
// continued from its last point, so it stays joined.
class WorldLineCollector {
 public:
  using Flush = std::function<void(int& colour, int n, int record)>;
  WorldLineCollector(PointBuffer& buffer, float homeLon, const std::array<int, 8>& colours, Flush flush);

  void add(const WorldRecord& rec, int recordNumber);  // recordNumber from 1
  void finish(int lastRecord);                         // flush what is left
  int size() const { return n_; }

 private:
  void flushBuffer(int record);
  void append(float x, float lat, int record);
  int layerColour(int code) const;

  PointBuffer& buf_;
  float homeLon_;
  std::array<int, 8> colours_;
  Flush flush_;
  int n_ = 0;
  int colour_;
};

}  // namespace quorix
