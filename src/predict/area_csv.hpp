#pragma once
// The CSV of an area prediction: a header row, then one row per point and
// hour (utc,lat,lon,range_km,azimuth,hops,fmuf,fluf,fecof, and per band
// p<MHz>,ok<MHz>,state<MHz>, and snr<MHz> when the job has signals).  Fields of a point the engine refused are left
// empty.
#include <iosfwd>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "area/area_prediction.hpp"

namespace quorix {

// A band's name in column headers and file names: its MHz, shortest form ("14", "3.5").
std::string bandName(float frequency);

// With signals (a job judged for a mode) each band also has snr<MHz>, and
// ok<MHz> means open for the mode.
std::string areaCsvHeader(const std::vector<BandEntry>& bands, bool signals = false);

// Rows of one hour, appended to out.
void appendAreaCsvRows(std::string& out, const AreaJob& job, const AreaResult& result);

// The same rows written to out, made on `threads` workers (0: one per
// core), the same bytes on any number; false when out failed.
bool writeAreaCsvRows(std::ostream& out, const AreaJob& job, const AreaResult& result, int threads);

// The rows of grid row `row` at the hour whose text is utc (utcText),
// appended to out.
void appendAreaCsvGridRow(std::string& out, const AreaJob& job, const AreaResult& result, int row,
                          std::string_view utc);
// Grid rows made so, written in order; false when out failed.
bool writeAreaCsvText(std::ostream& out, std::span<const std::string> rows);

}  // namespace quorix
