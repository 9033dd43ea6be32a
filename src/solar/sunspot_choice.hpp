#pragma once
// Which sunspot number a prediction uses: the one typed (QUORIX.DEF, the
// options menu, --ssn N), today's ("now": the monthly mean sunspot number
// of the latest month the observed indices give), or the predicted
// smoothed number for the prediction's month ("predicted").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solar/solar_indices.hpp"

namespace quorix {

enum class SunspotSource { typed, now, predicted };

// "now" or "predicted"; nothing for any other text.
std::optional<SunspotSource> sunspotSourceNamed(std::string_view text);

// The products a source needs (none for a typed number).
std::vector<SolarProduct> productsFor(SunspotSource source);

struct SunspotPick {
  float ssn = 0.0f;   // rounded to a whole number, as the options menu shows it
  std::string label;  // "observed in Dec 2026", "predicted for Mar 2027"
};

// The number for `month` (the prediction's), or nothing with `fault` set
// ("the predicted solar cycle has no value for Mar 2041 (it runs from
// Jan 2025 to Dec 2040)").
std::optional<SunspotPick> pickSunspot(SunspotSource source, const SolarIndices& indices, YearMonth month,
                                       std::string& fault);

// The month a prediction dated `month` (1..12, no year) is for, seen from
// `today`: this year's from today's month on, else next year's (the dates
// the programs take are ahead, never behind).
YearMonth predictionMonth(YearMonth today, int month);

// The UTC month of a time.
YearMonth monthAt(std::int64_t utcSeconds);

// "SSN 143, predicted for Mar 2027"; "SSN 100" for a typed number (no label).
std::string sunspotTitle(float ssn, const std::string& label);

}  // namespace quorix
