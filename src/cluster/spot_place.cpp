#include "cluster/spot_place.hpp"

#include <algorithm>
#include <string>

#include "atlas/atlas_matching.hpp"
#include "atlas/lookup_pages.hpp"
#include "atlas/upcase_ascii.hpp"

namespace quorix {

std::optional<SpotPlace> placeOfCall(const DxAtlas& atlas, std::string_view call) {
  const std::vector<Candidate> found = findByPrefix(atlas, call);
  if (found.empty()) return std::nullopt;
  const Candidate& first = found.front();
  if (!std::all_of(found.begin(), found.end(), [&first](const Candidate& c) { return samePlace(first, c); }))
    return std::nullopt;
  return SpotPlace{first.prefix, first.name, chosenLocation(first),
                   positionIsEntityCentre(first, upcasedAscii(call))};
}

}  // namespace quorix
