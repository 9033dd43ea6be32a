#pragma once
// Where a spotted call is, by the atlas rules of the prefix lookup: the
// call's exact-call record, its region or its prefix.  A call that the
// atlas places in more than one place has none: a spot names no place to
// choose among.
#include <optional>
#include <string_view>

#include "atlas/dx_atlas.hpp"
#include "cluster/spot_judge.hpp"

namespace quorix {

std::optional<SpotPlace> placeOfCall(const DxAtlas& atlas, std::string_view call);

}  // namespace quorix
