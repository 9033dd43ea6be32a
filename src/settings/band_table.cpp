/*
 * Converts antenna heights between feet and metres, formats a band row and puts the band table in
 * order. The re-sort works in three passes that depend on each other: unused rows get a huge
 * frequency, the sort carries them to the end, and the last pass clears them while counting the
 * rest.
 */
#include "settings/band_table.hpp"

#include <utility>

#include "core/text_format.hpp"

namespace quorix {

namespace {
constexpr std::string_view kRowTemplate =
    " ##    ##.#               ###.#  \\   \\  ###.#             ###.#  \\   \\  ###.#";
constexpr float kFreeRowMarker = 1000000.0f;

// The seven stored columns; the derived ones belong to the row position.
void exchangeStoredColumns(BandEntry& a, BandEntry& b) {
  // A stored column added to BandEntry must be swapped here too, or a sort would leave its value
  // behind with another band.
  std::swap(a.frequency, b.frequency);
  std::swap(a.homeHeight, b.homeHeight);
  std::swap(a.homePol, b.homePol);
  std::swap(a.homeGain, b.homeGain);
  std::swap(a.dxHeight, b.dxHeight);
  std::swap(a.dxPol, b.dxPol);
  std::swap(a.dxGain, b.dxGain);
}
}  // namespace

float metresFromFeet(float feet) { return feet / kFeetPerMetre; }
float feetFromMetres(float metres) { return metres * kFeetPerMetre; }

std::string polarisationFromAnswer(std::string_view answer) {
  if (!answer.empty() && (answer.front() == 'H' || answer.front() == 'h')) return "Hor";
  return "Vert";
}

// The eight values must follow the order of the template's fields. Heights are stored in metres
// and shown in feet, so 10 m appears as 32.8.
std::string bandRowLine(int row, const BandEntry& band) {
  return formatUsing(kRowTemplate, {static_cast<double>(row), static_cast<double>(band.frequency),
                                    static_cast<double>(feetFromMetres(band.homeHeight)), band.homePol,
                                    static_cast<double>(band.homeGain),
                                    static_cast<double>(feetFromMetres(band.dxHeight)), band.dxPol,
                                    static_cast<double>(band.dxGain)});
}

void resortBands(ProgramSettings& settings) {
  for (int row = 1; row <= kBandRows; ++row) {
    // Without the marker a deleted band, frequency 0, would sort to the front instead of behind
    // the rows in use.
    if (settings.band(row).frequency < kLowestBandMHz) settings.band(row).frequency = kFreeRowMarker;
  }
  for (int i = 1; i <= kBandRows; ++i) {
    // After each pass row i holds the lowest frequency of rows i to the end.
    for (int j = i; j <= kBandRows; ++j) {
      if (settings.band(i).frequency > settings.band(j).frequency) {
        exchangeStoredColumns(settings.band(i), settings.band(j));
      }
    }
  }
  settings.bandCount = 0;
  for (int row = 1; row <= kBandRows; ++row) {
    // Catches the marker and entered values alike: 144 MHz is freed, exactly 100 stays.
    if (settings.band(row).frequency > kHighestBandMHz) {
      settings.band(row).frequency = 0.0f;
    } else {
      ++settings.bandCount;
    }
  }
}

}  // namespace quorix
