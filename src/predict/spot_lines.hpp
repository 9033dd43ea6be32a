#pragma once
// A judged spot as one JSON line for scripts: when, who spotted whom on
// what frequency, where the DX is, and what the path from home gives in
// the spot's mode.  Longitudes east-positive; LF line end.
#include <string>

#include "cluster/spot_judge.hpp"

namespace quorix {

// {"time", "spotter", "freq_khz", "dx", "comment", "band", "mode", "place",
// "prefix", "lat", "lon", "entity_centre", "range_km", "azimuth", "hops",
// "fmuf", "fluf", "prcv", "snr", "s_meter", "s_units", "open"}; a spot that
// could not be predicted has "problem" in place of the path's fields.
std::string judgedSpotJson(const JudgedSpot& spot);

}  // namespace quorix
