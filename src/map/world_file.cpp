#include "map/world_file.hpp"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/numeric.hpp"

namespace quorix {

namespace {

std::int16_t readInt16(std::string_view bytes, std::size_t at) {
  const auto lo = static_cast<std::uint8_t>(bytes[at]);
  const auto hi = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

void writeInt16(std::string& out, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

}  // namespace

std::vector<WorldRecord> decodeWorldRecords(std::string_view bytes) {
  std::vector<WorldRecord> records;
  records.reserve(bytes.size() / 6);
  for (std::size_t at = 0; at + 6 <= bytes.size(); at += 6) {
    records.push_back({readInt16(bytes, at), readInt16(bytes, at + 2), readInt16(bytes, at + 4)});
  }
  return records;
}

bool holdsUsableRecord(const std::vector<WorldRecord>& records) {
  for (const WorldRecord& r : records) {
    const int layer = r.code / 1000;
    if (layer >= 1 && layer <= 7 && std::abs(r.lat) <= 90 * 60 && std::abs(r.lon) <= 180 * 60) return true;
  }
  return false;
}

std::string encodeWorldRecords(const std::vector<WorldRecord>& records) {
  std::string out;
  out.reserve(records.size() * 6);
  for (const WorldRecord& r : records) {
    writeInt16(out, r.code);
    writeInt16(out, r.lat);
    writeInt16(out, r.lon);
  }
  return out;
}

WorldLineCollector::WorldLineCollector(PointBuffer& buffer, float homeLon, const std::array<int, 8>& colours,
                                       Flush flush)
    : buf_(buffer), homeLon_(homeLon), colours_(colours), flush_(std::move(flush)), colour_(colours[1]) {}

int WorldLineCollector::layerColour(int code) const {
  const int layer = code / 1000;
  return layer >= 1 && layer <= 7 ? colours_[static_cast<std::size_t>(layer)] : -1;
}

void WorldLineCollector::flushBuffer(int record) { flush_(colour_, n_, record); }

void WorldLineCollector::append(float x, float lat, int record) {
  if (n_ == kPointBufferSize) {
    // Full buffer: draw what is there and go on from its last point.
    flushBuffer(record);
    buf_.x[1] = buf_.x[static_cast<std::size_t>(n_)];
    buf_.y[1] = buf_.y[static_cast<std::size_t>(n_)];
    n_ = 1;
  }
  ++n_;
  buf_.x[static_cast<std::size_t>(n_)] = x;
  buf_.y[static_cast<std::size_t>(n_)] = lat;
}

void WorldLineCollector::add(const WorldRecord& rec, int r) {
  const float lat = static_cast<float>(rec.lat) / 60.0f;
  const float x = relativeLongitude(static_cast<float>(rec.lon) / 60.0f, homeLon_);
  // While the buffer is empty its point 0 reads as (0, 0).
  const float lastX = n_ > 0 ? buf_.x[static_cast<std::size_t>(n_)] : 0.0f;
  const float lastY = n_ > 0 ? buf_.y[static_cast<std::size_t>(n_)] : 0.0f;

  if (rec.code >= 1000) {
    const int newColour = layerColour(rec.code);
    if (r > 1) {
      flushBuffer(r);
      n_ = 0;
      colour_ = newColour;
      append(x, lat, r);
      return;
    }
    // The first line keeps the layer-1 colour and meets the jump tests.
  }
  // A jump in latitude, or one in longitude away from the map edge, starts
  // a new line.
  const bool jump = std::fabs(lat - lastY) > 20.0f || (std::fabs(x - lastX) > 20.0f && std::fabs(lastX) < 170.0f);
  if (jump) {
    flushBuffer(r);
    n_ = 0;
    append(x, lat, r);
  } else if (std::fabs(x - lastX) > 20.0f) {
    // Across the map edge: end at the edge, start again at the other edge.
    const float s = static_cast<float>(signOf(lastX));
    append(s * 181.0f, lat, r);
    flushBuffer(r);
    n_ = 0;
    append(-s * 181.0f, lat, r);
    append(x, lat, r);
  } else {
    append(x, lat, r);
  }
}

void WorldLineCollector::finish(int lastRecord) {
  if (n_ > 0) flushBuffer(lastRecord);
}

}  // namespace quorix
