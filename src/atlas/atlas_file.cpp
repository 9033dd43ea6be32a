#include "atlas/atlas_file.hpp"

#include <cmath>
#include <utility>

#include "atlas/atlas_matching.hpp"
#include "core/text_item_reader.hpp"

namespace quorix {
namespace {

float readNumberOrZero(TextItemReader& reader) {
  try {
    return reader.readNumber();
  } catch (const ItemReadError& e) {
    if (e.kind() != ItemReadError::Kind::NotANumber) throw;
    return 0.0f;  // the item has been consumed; reading goes on after it
  }
}

std::string cut(std::string_view text, std::size_t from, std::size_t count) {
  if (from >= text.size()) return {};
  return std::string(text.substr(from, count));
}

}  // namespace

AtlasFileRecords parseAtlasRecords(std::string contents, int capacity) {
  AtlasFileRecords file;
  TextItemReader reader(std::move(contents));
  while (!reader.atEnd()) {
    if (static_cast<int>(file.records.size()) >= capacity) {
      file.excessIgnored = true;
      break;
    }
    AtlasEntry record;
    try {
      record.prefix = reader.readText();
      record.lat = readNumberOrZero(reader);
      record.lon = readNumberOrZero(reader);
      record.name = reader.readText();
    } catch (const ItemReadError& e) {
      if (e.kind() != ItemReadError::Kind::PastEnd) throw;
      file.lastRecordCutShort = true;
      break;
    }
    file.records.push_back(std::move(record));
  }
  return file;
}

bool holdsUsableRecord(const AtlasFileRecords& file) {
  const auto named = [](const std::string& t) { return t.find_first_not_of(" \t") != std::string::npos; };
  for (const AtlasEntry& r : file.records) {
    if (named(r.prefix) && named(r.name) && std::fabs(r.lat) <= 90.0f && std::fabs(r.lon) <= 360.0f) return true;
  }
  return false;
}

RangeBounds cutRangeText(std::string_view text) { return {cut(text, 0, 2), cut(text, 4, 2)}; }

PrefixRange rangeFromRecord(const AtlasEntry& record) {
  RangeBounds bounds = cutRangeText(record.prefix);
  return {std::move(bounds.low), std::move(bounds.high), record.lat, record.lon, record.name};
}

std::vector<PrefixRange> rangesFrom(const AtlasFileRecords& file) {
  std::vector<PrefixRange> ranges;
  ranges.reserve(file.records.size());
  for (const AtlasEntry& record : file.records) ranges.push_back(rangeFromRecord(record));
  return ranges;
}

DxAtlas dxAtlasFromText(std::string atlasText, std::string rangeText) {
  DxAtlas atlas;
  atlas.entries = parseAtlasRecords(std::move(atlasText)).records;
  atlas.ranges = rangesFrom(parseAtlasRecords(std::move(rangeText)));
  indexAtlasCalls(atlas);
  return atlas;
}

std::vector<std::string> atlasFileNotes(const std::string& fileName, const AtlasFileRecords& file,
                                        int capacity) {
  const std::string indent(13, ' ');
  std::vector<std::string> notes;
  if (file.excessIgnored) {
    notes.push_back(indent + fileName + ": records after the " + std::to_string(capacity) + "th ignored");
  }
  if (file.lastRecordCutShort) notes.push_back(indent + fileName + ": incomplete last record ignored");
  return notes;
}

}  // namespace quorix
