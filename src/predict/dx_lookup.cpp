#include "predict/dx_lookup.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "atlas/atlas_file.hpp"
#include "core/data_file_names.hpp"
#include "atlas/atlas_matching.hpp"
#include "atlas/lookup_pages.hpp"
#include "atlas/upcase_ascii.hpp"
#include "host/file_store.hpp"

namespace quorix {

namespace {

std::string_view withoutOuterBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The one place among the candidates that all of them, or all of those
// passing `keep`, are; -1 when there is none or more than one.
template <typename Keep>
int onlyPlace(const std::vector<Candidate>& candidates, Keep keep) {
  int found = -1;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!keep(candidates[i])) continue;
    if (found < 0) {
      found = static_cast<int>(i);
    } else if (!samePlace(candidates[static_cast<std::size_t>(found)], candidates[i])) {
      return -1;
    }
  }
  return found;
}

DxLookup choose(DxLookup result, std::size_t index) {
  result.outcome = DxLookup::Outcome::chosen;
  result.chosen = result.candidates[index];
  result.chosen.lon = -result.chosen.lon;
  return result;
}

// The atlas file's text, or why not: a folder, a FIFO or a device is refused
// before it is read.
std::optional<std::string> readAtlasText(const std::filesystem::path& path, std::string& error) {
  DataFileRead file = readDataFile(path.string(), kAtlasFileMaxBytes);
  if (file.problem == DataFileProblem::notRegular || file.problem == DataFileProblem::tooLarge) {
    error = path.string() + " is " + dataFileProblemText(file.problem, kAtlasFileMaxBytes);
    return std::nullopt;
  }
  if (!file.bytes) error = "cannot read " + path.string();
  return std::move(file.bytes);
}

std::string degrees(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  return buffer;
}

std::string padded(std::string text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

}  // namespace

DxLookup lookupDx(const DxAtlas& atlas, DxLookupBy by, std::string_view text, std::optional<int> pick) {
  const std::string_view typed = withoutOuterBlanks(text);
  DxLookup result;
  result.candidates = by == DxLookupBy::prefix ? findByPrefix(atlas, typed) : findByCountry(atlas, typed);
  if (result.candidates.empty()) return result;
  if (pick) {
    if (*pick < 1 || static_cast<std::size_t>(*pick) > result.candidates.size()) {
      result.outcome = DxLookup::Outcome::pickBeyondList;
      return result;
    }
    return choose(std::move(result), static_cast<std::size_t>(*pick - 1));
  }
  int index = onlyPlace(result.candidates, [](const Candidate&) { return true; });
  // Typing a whole name means that place, as an operator typing "england"
  // means England and not New England.
  if (index < 0 && by == DxLookupBy::country) {
    const std::string wanted = upcasedAscii(typed);
    index = onlyPlace(result.candidates, [&](const Candidate& c) { return upcasedAscii(c.name) == wanted; });
  }
  if (index < 0) {
    result.outcome = DxLookup::Outcome::ambiguous;
    return result;
  }
  return choose(std::move(result), static_cast<std::size_t>(index));
}

std::string candidateTable(const std::vector<Candidate>& candidates, std::string_view typed) {
  std::size_t prefixWidth = 6;
  std::size_t nameWidth = 4;
  for (const Candidate& c : candidates) {
    prefixWidth = std::max(prefixWidth, c.prefix.size());
    nameWidth = std::max(nameWidth, c.name.size());
  }
  auto line = [&](std::string number, std::string prefix, std::string name, std::string lat, std::string lon,
                  std::string_view note = {}) {
    std::string row = padded(std::move(number), 3, true) + "  " + padded(std::move(prefix), prefixWidth, false) + "  " +
                      padded(std::move(name), nameWidth, false) + "  " + padded(std::move(lat), 7, true) + "  " +
                      padded(std::move(lon), 8, true) + (note.empty() ? "" : "  ") + std::string(note);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row + "\n";
  };
  std::string table = line("No", "Prefix", "Name", "Lat", "Lon(W)");
  int number = 0;
  for (const Candidate& c : candidates)
    table += line(std::to_string(++number), c.prefix, c.name, degrees(c.lat), degrees(c.lon),
                  positionIsEntityCentre(c, upcasedAscii(typed)) ? kEntityCentreNote : std::string_view());
  return table;
}

std::optional<DxAtlas> readAtlasFiles(const std::string& dir, std::string& error, std::vector<std::string>& notes) {
  const std::filesystem::path base(dir.empty() ? "." : dir);
  auto records = [&](const char* name) -> std::optional<AtlasFileRecords> {
    const std::filesystem::path path = base / name;
    std::optional<std::string> text = readAtlasText(path, error);
    if (!text) return std::nullopt;
    AtlasFileRecords file = parseAtlasRecords(std::move(*text));
    if (!holdsUsableRecord(file)) {
      error = path.string() + " holds no records";
      return std::nullopt;
    }
    for (const std::string& note : atlasFileNotes(name, file)) notes.emplace_back(withoutOuterBlanks(note));
    return file;
  };
  const std::optional<AtlasFileRecords> entries = records(kAtlasFileName);
  if (!entries) return std::nullopt;
  const std::optional<AtlasFileRecords> ranges = records(kRangeFileName);
  if (!ranges) return std::nullopt;
  DxAtlas atlas;
  atlas.entries = entries->records;
  atlas.ranges = rangesFrom(*ranges);
  return atlas;
}

}  // namespace quorix
