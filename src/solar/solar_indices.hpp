#pragma once
// The solar indices the programs use, as read from the published products:
// the observed monthly means, the predicted smoothed sunspot numbers, the
// latest daily 10.7 cm flux and the latest planetary K index.  Each product
// remembers where it was read from and when.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorix {

struct YearMonth {
  int year = 0;
  int month = 0;  // 1..12
  auto operator<=>(const YearMonth&) const = default;
};

// "Mar 2027".
std::string monthText(YearMonth m);

// One month of the observed indices; a value the product gives as -1 (not
// yet known: the smoothed numbers lag six months) is empty.
struct ObservedMonth {
  YearMonth month;
  std::optional<float> ssn;          // monthly mean sunspot number
  std::optional<float> smoothedSsn;  // 13-month smoothed
  std::optional<float> flux;         // monthly mean 10.7 cm flux, sfu
};

// One month of the predicted cycle: the smoothed sunspot number expected
// for it and its range.
struct PredictedMonth {
  YearMonth month;
  float ssn = 0.0f;
  std::optional<float> highSsn, lowSsn;
  std::optional<float> flux;  // predicted 10.7 cm flux, sfu
};

struct FluxReading {
  std::string timeTag;  // as published, UTC ("2027-01-03T20:00:00")
  float flux = 0.0f;    // sfu
};

struct KIndexReading {
  std::string timeTag;  // as published, UTC
  float kp = 0.0f;      // 0..9
};

enum class SolarProduct { observed, predicted, dailyFlux, kIndex };
inline constexpr std::array<SolarProduct, 4> kSolarProducts = {SolarProduct::observed, SolarProduct::predicted,
                                                               SolarProduct::dailyFlux, SolarProduct::kIndex};

// Where and when a product was read.
struct ProductOrigin {
  std::string address;         // URL or file it came from
  std::int64_t fetchedAt = 0;  // seconds since 1970, UTC
};

struct SolarIndices {
  std::vector<ObservedMonth> observed;    // oldest first
  std::vector<PredictedMonth> predicted;  // oldest first
  std::optional<FluxReading> dailyFlux;
  std::optional<KIndexReading> kIndex;
  std::array<std::optional<ProductOrigin>, kSolarProducts.size()> origins;

  std::optional<ProductOrigin>& origin(SolarProduct p) { return origins.at(static_cast<std::size_t>(p)); }
  const std::optional<ProductOrigin>& origin(SolarProduct p) const { return origins.at(static_cast<std::size_t>(p)); }
  bool has(SolarProduct p) const { return origin(p).has_value(); }
};

// The latest observed month with a monthly mean sunspot number.
const ObservedMonth* latestObservedSunspots(const SolarIndices& indices);

// The predicted month `m`, or null when the prediction does not cover it.
const PredictedMonth* predictedFor(const SolarIndices& indices, YearMonth m);

}  // namespace quorix
