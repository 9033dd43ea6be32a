/*
 * Turns the settings' band table into the rows an area prediction uses, by exact frequency or by
 * borrowing the nearest row.
 */
#include "area/area_bands.hpp"

#include <cmath>

namespace quorix {

std::vector<BandEntry> tableBands(const ProgramSettings& settings) {
  std::vector<BandEntry> bands;
  for (int row = 1; row <= settings.bandCount && row <= kBandRows; ++row) bands.push_back(settings.band(row));
  return bands;
}

std::optional<BandEntry> areaBand(const ProgramSettings& settings, float frequency) {
  if (!std::isfinite(frequency)) return std::nullopt;
  const std::vector<BandEntry> rows = tableBands(settings);
  const BandEntry* nearest = nullptr;
  for (const BandEntry& b : rows) {
    // Tested before the range limits, so a table row outside 1..30 MHz still matches.
    if (b.frequency == frequency) return b;
    // Strictly nearer, so a tie keeps the lower row: 10.5 between 7 and 14 takes 7.
    if (nearest == nullptr || std::fabs(b.frequency - frequency) < std::fabs(nearest->frequency - frequency))
      nearest = &b;
  }
  if (frequency < kAreaMinFrequency || frequency > kAreaMaxFrequency) return std::nullopt;
  BandEntry band = nearest != nullptr ? *nearest : BandEntry{};
  if (nearest == nullptr) {
    band.homePol = band.dxPol = "Hor";
  }
  band.frequency = frequency;
  band.wavelength = 300.0f / frequency;
  return band;
}

}  // namespace quorix
