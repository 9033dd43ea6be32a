#pragma once
// The four published products: their file names, their published
// addresses, and reading each one's JSON layout into SolarIndices.
//
//   observed-solar-cycle-indices.json  [{"time-tag":"2026-12","ssn":..,"smoothed_ssn":..,"f10.7":..,...}]
//   predicted-solar-cycle.json         [{"time-tag":"2027-03","predicted_ssn":..,"high_ssn":..,"low_ssn":..,
//                                         "predicted_f10.7":..,...}]
//   f107_cm_flux.json                  [{"time_tag":"2027-01-03T20:00:00","flux":..,...}]
//   planetary_k_index_1m.json          [{"time_tag":"2027-01-04T12:00:00","kp_index":3,"estimated_kp":3.33,...}]
//
// A value given as -1 is "not known" in these products.  A product is read
// whole or not at all: a fault anywhere (not JSON, not an array of
// objects, a missing or non-numeric field, a sunspot number outside 0..400)
// refuses it with a message naming the entry.
#include <string>
#include <string_view>

#include "solar/solar_indices.hpp"

namespace quorix {

// "observed-solar-cycle-indices.json", ...
std::string_view productFileName(SolarProduct p);

// Where the product is published.
std::string_view publishedAddress(SolarProduct p);

// A short description for listings ("observed monthly indices").
std::string_view productDescription(SolarProduct p);

// The product whose file name is `name`, if any.
std::optional<SolarProduct> productNamed(std::string_view name);

// Reads the product's JSON into `into` (its part only, replaced whole).
// Returns the fault ("entry 12 (2026-11): \"ssn\" is not a number"), or
// empty when the product was read.
std::string readProduct(SolarProduct p, std::string_view json, SolarIndices& into);

// The product's part of `indices` written back in the product's own
// layout (the fields read, nothing else), so readProduct reads it again.
std::string productJson(SolarProduct p, const SolarIndices& indices);

// Observed months kept of the product's whole history.
inline constexpr std::size_t kObservedMonthsKept = 36;

}  // namespace quorix
