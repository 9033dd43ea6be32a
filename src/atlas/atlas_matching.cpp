#include "atlas/atlas_matching.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/text_format.hpp"

namespace quorix {

int compareBytes(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool isExactCallRecord(const AtlasEntry& entry) { return !entry.prefix.empty() && entry.prefix[0] == kExactCallMark; }

void indexAtlasCalls(DxAtlas& atlas) {
  AtlasCallIndex index;
  for (std::size_t i = 0; i < atlas.entries.size(); ++i) {
    const AtlasEntry& e = atlas.entries[i];
    if (e.prefix.empty()) continue;
    if (!isExactCallRecord(e)) {
      index.prefixesByText[e.prefix].push_back(i);
      for (std::size_t n = 1; n <= e.prefix.size(); ++n) index.prefixLeads.insert(e.prefix.substr(0, n));
    } else if (e.prefix.find('?') != std::string::npos) {
      index.exactPatterns.push_back(i);
    } else {
      index.exactByCall[e.prefix.substr(1)].push_back(i);
    }
  }
  index.entryCount = atlas.entries.size();
  atlas.callIndex = std::move(index);
}

bool prefixMatches(const AtlasEntry& entry, std::string_view typed) {
  return entry.prefix.size() >= typed.size() && std::string_view(entry.prefix).substr(0, typed.size()) == typed &&
         !isExactCallRecord(entry);
}

bool prefixBegins(const AtlasEntry& entry, std::string_view typed) {
  return !entry.prefix.empty() && typed.substr(0, entry.prefix.size()) == entry.prefix && !isExactCallRecord(entry);
}

bool exactCallMatches(const AtlasEntry& entry, std::string_view call) {
  if (!isExactCallRecord(entry)) return false;
  const std::string_view pattern = std::string_view(entry.prefix).substr(1);
  if (pattern.size() != call.size()) return false;
  for (std::size_t i = 0; i < call.size(); ++i) {
    const bool anyLetter = pattern[i] == '?' && call[i] >= 'A' && call[i] <= 'Z';
    if (!anyLetter && pattern[i] != call[i]) return false;
  }
  return true;
}

namespace {
bool portableMark(std::string_view part) {
  constexpr std::string_view kMarks[] = {"P", "M", "MM", "AM", "QRP", "A"};
  if (part.size() == 1 && part[0] >= '0' && part[0] <= '9') return true;
  for (std::string_view mark : kMarks)
    if (part == mark) return true;
  return false;
}
}  // namespace

namespace {
// The parts of a call between its strokes, empty ones included.
template <class Visit>
void forEachPart(std::string_view typed, Visit visit) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t stroke = typed.find('/', start);
    visit(typed.substr(start, stroke == std::string_view::npos ? stroke : stroke - start));
    if (stroke == std::string_view::npos) return;
    start = stroke + 1;
  }
}
}  // namespace

std::string callWithoutPortableMarks(std::string_view call) {
  std::string kept;
  bool first = true;
  forEachPart(call, [&](std::string_view part) {
    if (first) {
      kept = part;
      first = false;
    } else if (!part.empty() && !portableMark(part)) {
      kept.append("/").append(part);
    }
  });
  return kept;
}

bool movingStationCall(std::string_view typed) {
  bool moving = false;
  forEachPart(typed, [&](std::string_view part) { moving = moving || part == "MM" || part == "AM"; });
  return moving && typed.find('/') != std::string_view::npos;
}

bool atEntityCentre(const Candidate& candidate) { return std::fabs(candidate.lat) >= 90.0f; }

std::string callSignPlaceText(std::string_view typed) {
  if (typed.find('/') == std::string_view::npos) return std::string(typed);
  std::optional<std::string_view> best;
  forEachPart(typed, [&](std::string_view part) {
    if (!part.empty() && !portableMark(part) && (!best || part.size() < best->size())) best = part;
  });
  return std::string(best ? *best : typed);
}

bool rangeContains(const PrefixRange& range, std::string_view typed) {
  return compareBytes(range.low, typed) <= 0 && compareBytes(typed, range.high) <= 0;
}

bool countryMatches(const AtlasEntry& entry, std::string_view typed) {
  const std::string_view name = entry.name;
  if (name.empty()) return false;
  if (typed.size() > name.size()) typed = typed.substr(0, name.size());
  // The name upper-cased on the fly: the country search reads every entry.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t at = 0; at + typed.size() <= name.size(); ++at) {
    std::size_t i = 0;
    while (i < typed.size() && upper(name[at + i]) == typed[i]) ++i;
    if (i == typed.size()) return true;
  }
  return false;
}

bool samePlace(const Candidate& a, const Candidate& b) {
  return a.name == b.name && a.lat == b.lat && a.lon == b.lon;
}

Candidate candidateFrom(const AtlasEntry& entry) {
  const std::size_t mark = isExactCallRecord(entry) ? 1 : 0;
  return {entry.prefix.substr(mark), entry.name, entry.lat, entry.lon};
}

Candidate candidateFrom(const PrefixRange& range) {
  return {range.low + "-" + range.high, range.name, range.lat, range.lon};
}

std::string candidateLine(int number, const Candidate& candidate) {
  const std::string text = candidate.prefix + "  " + candidate.name;
  return formatUsing("## ", {static_cast<double>(number)}) + text.substr(0, 20);
}

}  // namespace quorix
