#pragma once
// The indices as last fetched, kept in the data folder so a prediction can
// use them when the network fails.  Each product is kept in its own
// published layout (only the fields read) with its address and the time it
// was fetched:
//   {"quorix87_solar_cache":1,"products":[
//     {"file":"predicted-solar-cycle.json","address":"https://...","fetched":1799056800,"entries":[...]}, ...]}
#include <string>
#include <string_view>

#include "solar/solar_indices.hpp"

namespace quorix {

inline constexpr const char* kSolarCacheFile = "solar-indices.json";
inline constexpr std::size_t kSolarCacheMaxBytes = std::size_t{1} << 20;

std::string solarCacheJson(const SolarIndices& indices);

// The products the cache holds; a product that cannot be read is left out.
// `fault` tells why the file (or a product in it) was not read whole.
SolarIndices readSolarCache(std::string_view json, std::string& fault);

}  // namespace quorix
