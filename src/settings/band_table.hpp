#pragma once
// The band and antenna table's own rules: feet on screen and metres in
// store, the polarisation answers, the row line, and the re-sort that puts
// the rows in use first in ascending frequency.
#include <string>
#include <string_view>

#include "core/records.hpp"

namespace quorix {

inline constexpr float kFeetPerMetre = 3.28f;

// Frequencies the table keeps in use (MHz); the re-sort frees the rest.
inline constexpr float kLowestBandMHz = 1.0f;
inline constexpr float kHighestBandMHz = 100.0f;

// The screen takes any antenna height and gain; values given from outside
// (batch options, requests) are kept to these so the results stay real
// figures in their fields: the tallest masts are some 600 m, and no HF
// antenna comes near 40 dBi.
inline constexpr float kHighestAntennaMetres = 1000.0f;
inline constexpr float kAntennaGainLimitDbi = 40.0f;  // -40 to 40 dBi

float metresFromFeet(float feet);
float feetFromMetres(float metres);

// "Hor" when the answer begins with H or h, "Vert" for anything else
// (an empty answer too).
std::string polarisationFromAnswer(std::string_view answer);

// The row line shared by the table view and the row page.
std::string bandRowLine(int row, const BandEntry& band);

// Rows below 1 MHz are marked free, all ten rows are sorted by frequency
// (whole rows exchanged), rows above 100 MHz are freed (frequency 0) and
// bandCount counts the rest.  The antenna columns of a freed row stay.
void resortBands(ProgramSettings& settings);

}  // namespace quorix
