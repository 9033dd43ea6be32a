#pragma once
// Which atlas entries and ranges a typed text finds.  The typed text is
// already upper-cased (upcaseAscii); stored texts are compared as stored.
// Comparisons are byte by byte, a text that is the leading part of a longer
// one being the smaller.
#include <string>
#include <string_view>

#include "atlas/dx_atlas.hpp"
#include "core/records.hpp"

namespace quorix {

// <0, 0, >0 as a sorts before, equal to or after b, bytes taken unsigned.
int compareBytes(std::string_view a, std::string_view b);

// An exact-call record: "=" and one whole call ("=3Y0J", a station the
// country file places apart from what its prefix says) or a pattern in
// which "?" stands for one letter ("=KG4??": KG4 with a two-letter suffix).
// It matches a whole call only, never as a prefix.
inline constexpr char kExactCallMark = '=';
bool isExactCallRecord(const AtlasEntry& entry);

// Makes atlas.callIndex from its entries.
void indexAtlasCalls(DxAtlas& atlas);

// The stored prefix begins with the whole typed text (empty finds all).
// Exact-call records are no prefixes.
bool prefixMatches(const AtlasEntry& entry, std::string_view typed);

// The typed text begins with the whole stored prefix, as a full call sign
// begins with its prefix ("EA8ABC" with "EA8").  An empty prefix, or an
// exact-call record, begins nothing.
bool prefixBegins(const AtlasEntry& entry, std::string_view typed);

// The exact-call record stands for the whole call: equal to it, a "?" of a
// pattern taking any one letter A-Z.
bool exactCallMatches(const AtlasEntry& entry, std::string_view call);

// The call without the parts after a stroke that leave its place as it is
// (the portable marks below): "3Y0J/P" gives "3Y0J", "KC4/FT5YK/P"
// "KC4/FT5YK".  The first part always stays.
std::string callWithoutPortableMarks(std::string_view call);

// The part of a typed call sign that tells its place.  Without a "/" the
// text itself.  Otherwise the parts between the strokes, less the empty
// ones and the portable marks (P, M, MM, AM, QRP, A, a single digit); of
// those left the shortest, the first of equal ones, since a prefix written
// beside a call is shorter than the call: "EA8/G4ABC" and "G4ABC/EA8" give
// "EA8", "G4ABC/P" gives "G4ABC".  A text of nothing but marks stays as it is.
std::string callSignPlaceText(std::string_view typed);

// The call says the station moves (maritime or aeronautical mobile, /MM or
// /AM): its place is only the country's.
bool movingStationCall(std::string_view typed);

// The listed position is only its entity's centre, not where a station of it
// is: the country file stands Antarctica at the South Pole (no station but
// the pole's own is there; that one is listed a little off it).
bool atEntityCentre(const Candidate& candidate);
inline constexpr std::string_view kEntityCentreNote = "position is the entity centre";
// Either of the two above: what the candidate lists say of a place.
inline bool positionIsEntityCentre(const Candidate& candidate, std::string_view typed) {
  return atEntityCentre(candidate) || movingStationCall(typed);
}

// low <= typed <= high: a typed text equal to the high bound is inside, a
// longer one that begins with it is above.
bool rangeContains(const PrefixRange& range, std::string_view typed);

// The typed text, cut to the name's length when longer, occurs in the
// upper-cased name.  An entry without a name is never found.
bool countryMatches(const AtlasEntry& entry, std::string_view typed);

// Same name and position: one place, listed once however many prefixes
// stand for it.
bool samePlace(const Candidate& a, const Candidate& b);

// Candidates as listed: longitude still west-positive.  An exact-call
// record is listed under its call, without the mark.
Candidate candidateFrom(const AtlasEntry& entry);
Candidate candidateFrom(const PrefixRange& range);  // prefix "low-high"

// "## " with the number, then the first 20 characters of prefix, two
// blanks and name.
std::string candidateLine(int number, const Candidate& candidate);

}  // namespace quorix
