#include "solar/solar_indices.hpp"

#include <algorithm>

namespace quorix {

std::string monthText(YearMonth m) {
  static constexpr const char* kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (m.month < 1 || m.month > 12) return std::to_string(m.year);
  return std::string(kNames[m.month - 1]) + " " + std::to_string(m.year);
}

const ObservedMonth* latestObservedSunspots(const SolarIndices& indices) {
  for (auto it = indices.observed.rbegin(); it != indices.observed.rend(); ++it)
    if (it->ssn) return &*it;
  return nullptr;
}

const PredictedMonth* predictedFor(const SolarIndices& indices, YearMonth m) {
  const auto it = std::find_if(indices.predicted.begin(), indices.predicted.end(),
                               [m](const PredictedMonth& p) { return p.month == m; });
  return it == indices.predicted.end() ? nullptr : &*it;
}

}  // namespace quorix
