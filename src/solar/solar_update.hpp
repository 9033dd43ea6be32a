#pragma once
// Getting the indices a run asked for: from the cache while it is fresh,
// else fetched anew (and cached); when a fetch fails, the cached copy is
// used as it is, with one line saying how old it is.  Nothing is fetched
// unless a caller asks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solar/solar_fetch.hpp"
#include "solar/solar_indices.hpp"

namespace quorix {

// A cached product younger than this is used without asking the network.
inline constexpr std::int64_t kSolarCacheFreshSeconds = std::int64_t{3} * 3600;

struct SolarRequest {
  std::vector<SolarProduct> products;  // those the run needs
  std::optional<std::string> base;     // --solar-source; empty: the published addresses
  std::int64_t now = 0;                // seconds since 1970, UTC
  std::int64_t freshSeconds = kSolarCacheFreshSeconds;
  FetchLimits limits;
  std::string cacheFile;  // path of the cache (the data folder's solar-indices.json)
};

struct SolarOutcome {
  SolarIndices indices;            // every product that could be had, fetched or cached
  std::vector<std::string> notes;  // one line each, for standard error or the status line
};

SolarOutcome obtainSolarIndices(const SolarRequest& request);

// "2027-01-04 09:12 UTC".
std::string utcTimeText(std::int64_t seconds);

// "25 minutes", "6 hours", "3 days": how long ago `then` was at `now`.
std::string ageText(std::int64_t then, std::int64_t now);

}  // namespace quorix
