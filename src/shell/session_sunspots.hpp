#pragma once
// The interactive session's sunspot number from the published solar
// indices (quorix87 --ssn now|predicted).  The indices are had once, at
// the start; the number is laid over the settings each time the map is
// composed (for "predicted" the month is the map's), so the status line,
// the predictions and the band map all use it.  QUORIX.DEF keeps the
// typed number: the options menu reads and saves that one, and a number
// the operator types there (another than the file held) ends the
// session's source.
#include <cstdint>
#include <optional>
#include <string>

#include "core/records.hpp"
#include "solar/solar_indices.hpp"
#include "solar/sunspot_choice.hpp"

namespace quorix {

class SessionSunspots {
 public:
  SessionSunspots() = default;  // the typed number all session
  SessionSunspots(SunspotSource source, SolarIndices indices, std::int64_t now)
      : source_(source), indices_(std::move(indices)), now_(now) {}

  // Lays the session's number over settings for the run's month; with no
  // source, or when the number cannot be had, settings keep the typed one.
  void apply(ProgramSettings& settings, const RunState& run);

  // Before the options menu: the settings hold the typed number again
  // (the menu shows and saves it).
  void beforeMenu(ProgramSettings& settings) const;

  // What the window title says of the number: "SSN 137, observed in Dec
  // 2026"; "SSN 100, typed (the predicted solar cycle could not be had)";
  // empty while the session has no source.
  std::string titleText(const ProgramSettings& settings) const;

 private:
  std::optional<SunspotSource> source_;
  SolarIndices indices_;
  std::int64_t now_ = 0;
  std::optional<float> typed_;  // the number QUORIX.DEF or the menu gave
  std::string fault_;           // why the number could not be had, at the last apply
};

}  // namespace quorix
