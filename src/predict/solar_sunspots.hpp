#pragma once
// The batch tool's use of the solar indices: the sunspot number --ssn now
// or --ssn predicted (or a request's "ssn": "now") takes from them, and the
// indices as --solar shows them.  The cache is the data folder's
// solar-indices.json; the tool's messages go to standard error.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/records.hpp"
#include "solar/solar_update.hpp"
#include "solar/sunspot_choice.hpp"

namespace quorix {

// The indices a run needs, obtained (fetched, or from the cache) the first
// time any part of the run asks, once, whatever thread asks; the notes of
// that one fetch are written to err then.
class SolarIndicesOnce {
 public:
  SolarIndicesOnce(std::optional<std::string> base, std::vector<SolarProduct> products, std::ostream& err);
  const SolarIndices& indices();
  std::int64_t now() const { return now_; }

 private:
  std::optional<std::string> base_;
  std::vector<SolarProduct> products_;
  std::ostream& err_;
  std::int64_t now_;
  std::once_flag once_;
  SolarIndices indices_;
};

// The indices of the given products for the run that starts now.
SolarOutcome obtainToolSolarIndices(const std::vector<SolarProduct>& products, const std::optional<std::string>& base,
                                    std::int64_t now);

// settings' sunspot number (and its label) from `source` for the
// prediction's month (1..12, no year).  When it cannot be had, says why on
// err and leaves the typed number; returns false then.
bool takeSolarSunspots(SunspotSource source, SolarIndicesOnce& solar, int month, ProgramSettings& settings,
                       std::ostream& err);

// --solar: the indices, their dates and where they came from, as text or
// (json) one JSON document, to out or (outputFile) that file; returns
// kExitDone, or kExitFailure when a product could not be had at all or the
// file could not be written.
int showSolarIndices(const std::optional<std::string>& base, bool json, const std::string& outputFile,
                     std::ostream& out, std::ostream& err);

}  // namespace quorix
