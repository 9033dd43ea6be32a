#pragma once
// The bands an area prediction is made for: rows of the band table, or a
// frequency that is in no row, which borrows the antennas of the row
// nearest to it in frequency (the first row when the table is empty).
#include <optional>
#include <span>
#include <vector>

#include "core/records.hpp"

namespace quorix {

inline constexpr float kAreaMinFrequency = 1.0f;   // MHz
inline constexpr float kAreaMaxFrequency = 30.0f;

// The band-table rows in use, lowest row first.
std::vector<BandEntry> tableBands(const ProgramSettings& settings);

// The row to predict frequency MHz with: the table row of that frequency,
// else a copy of the nearest row with this frequency and its wavelength.
// Nothing when the frequency is not a band of the table and lies outside
// 1..30 MHz.
std::optional<BandEntry> areaBand(const ProgramSettings& settings, float frequency);

}  // namespace quorix
