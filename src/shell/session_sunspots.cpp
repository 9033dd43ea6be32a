#include "shell/session_sunspots.hpp"

#include <cstdio>

namespace quorix {

void SessionSunspots::apply(ProgramSettings& settings, const RunState& run) {
  if (!source_) return;
  if (settings.sunspotLabel.empty()) {
    // A number other than the one the file gave was typed in the menu.
    if (typed_ && settings.sunspotNumber != *typed_) {
      source_.reset();
      fault_.clear();
      return;
    }
    typed_ = settings.sunspotNumber;
  }
  fault_.clear();
  const YearMonth month = predictionMonth(monthAt(now_), run.monthIndex + 1);
  if (const std::optional<SunspotPick> pick = pickSunspot(*source_, indices_, month, fault_)) {
    settings.sunspotNumber = pick->ssn;
    settings.sunspotLabel = pick->label;
  } else {
    settings.sunspotNumber = typed_.value_or(settings.sunspotNumber);
    settings.sunspotLabel.clear();
  }
}

void SessionSunspots::beforeMenu(ProgramSettings& settings) const {
  if (!source_ || settings.sunspotLabel.empty()) return;
  if (typed_) settings.sunspotNumber = *typed_;
  settings.sunspotLabel.clear();
}

std::string SessionSunspots::titleText(const ProgramSettings& settings) const {
  if (!source_) return {};
  if (!settings.sunspotLabel.empty()) return sunspotTitle(settings.sunspotNumber, settings.sunspotLabel);
  return sunspotTitle(settings.sunspotNumber, "typed") + (fault_.empty() ? "" : " (" + fault_ + ")");
}

}  // namespace quorix
