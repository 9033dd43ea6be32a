#pragma once
// The batch tool's DX by call-sign prefix or country name: the places the
// interactive lookups would list for the same text, and the one the tool
// predicts for, if the text (or --pick) names one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/dx_atlas.hpp"
#include "core/records.hpp"

namespace quorix {

enum class DxLookupBy { prefix, country };

struct DxLookup {
  enum class Outcome {
    chosen,         // `chosen` holds the place
    ambiguous,      // several places match and nothing says which
    notFound,       // nothing matches
    pickBeyondList  // --pick names no listed candidate
  };
  Outcome outcome = Outcome::notFound;
  std::vector<Candidate> candidates;  // as the lookup lists them: longitude west-positive
  Candidate chosen;                   // longitude east-positive, as a chosen slot holds it
};

// The text is taken as the prompted input takes an answer (outer blanks
// dropped) and matched by the lookups' own rules (an exact call is its
// station; a full call sign finds its prefix; each place is listed once).
// One place is chosen when
//  - pick is given: candidate number pick of the list;
//  - every candidate is the same place (same name and position: "K6" and
//    "W6" both say California), as a whole call's candidates are;
//  - by country, exactly one place is named by the whole text ("england"
//    is England, not also "New England, USA").
// A prefix of several places stays ambiguous, as the interactive list
// shows them all ("VK9" lists Norfolk Island and the five other VK9
// islands; "G" England, GD, GI, ...).
DxLookup lookupDx(const DxAtlas& atlas, DxLookupBy by, std::string_view text, std::optional<int> pick);

// The candidates as numbered lines for the operator: number, prefix, name,
// latitude and longitude (west-positive, as the atlas files and the
// interactive list have them), under a heading line.  LF line ends.
// A place known only by its entity's centre (at the pole, or any place of
// a moving station's call: positionIsEntityCentre) says so at the end of
// its line.
std::string candidateTable(const std::vector<Candidate>& candidates, std::string_view typed = {});

// QUORIX.ATL and PREFIX.ATL from dir.  Empty with error set when either
// cannot be read; notes gets a line for each file outside the format.
std::optional<DxAtlas> readAtlasFiles(const std::string& dir, std::string& error, std::vector<std::string>& notes);

}  // namespace quorix
