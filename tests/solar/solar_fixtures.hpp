#pragma once
// The fixture products (tests/solar/fixtures), made in the published
// layouts: observed months Jan 2025 to Dec 2026 (the latest 137.4), the
// predicted cycle Jul 2026 to Dec 2040 (140 - 10 x (year - 2026) + month),
// daily flux (latest 162 sfu) and the K index (latest 2.67).
#include <filesystem>
#include <string>

#include "support/file_text.hpp"

namespace quorix::test {

inline std::filesystem::path solarFixtures() { return QUORIX_SOLAR_FIXTURES; }

inline std::string solarFixture(const std::string& name) { return slurp(solarFixtures() / name); }

// The fixture's predicted smoothed sunspot number of a month.
inline float fixturePredictedSsn(int year, int month) { return static_cast<float>(140 - 10 * (year - 2026) + month); }

}  // namespace quorix::test
