// The two front ends over the shipped atlas: the calls operators meet lead
// to their place, and a text that is a prefix of several places lists the
// same places in F1's panel as in the batch tool's candidate table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "atlas/atlas_matching.hpp"
#include "atlas/lookup_dialogue.hpp"
#include "platform/platform.hpp"
#include "predict/dx_lookup.hpp"
#include "scripted_backend.hpp"

namespace quorix {
namespace {

const DxAtlas& shippedAtlas() {
  static const DxAtlas atlas = [] {
    std::string error;
    std::vector<std::string> notes;
    std::optional<DxAtlas> read = readAtlasFiles(std::string(QUORIX_SOURCE_DIR) + "/data", error, notes);
    if (!read) throw std::runtime_error(error);
    return *read;
  }();
  return atlas;
}

// F1 as the operator runs it: the text, Enter, then Enter again at
// "Select one (*1)" (or the first page's "<CR> for More", which pages on).
struct F1Result {
  std::vector<std::string> names;  // of the first page
  bool noteShown = false;
  Candidate chosen;
};

F1Result runF1(const std::string& typed) {
  auto backend = std::make_unique<test::ScriptedBackend>();
  test::ScriptedBackend* keys = backend.get();
  Platform platform(std::move(backend), PlatformOptions{});
  platform.enterMode(12);  // VGA: 30 text rows, 21 candidates a page
  keys->type(typed + "\r1\r");
  CandidateList candidates;
  const int chosen = lookupByPrefix(platform, platform.textRows(), candidates, shippedAtlas());
  F1Result r;
  const test::ScreenRows& page = keys->screenAtKey(typed.size() + 1);  // the page, as the choice is typed
  for (int k = 1; k <= 21; ++k) {
    const std::string& row = page.at(4 + static_cast<std::size_t>(k));
    if (row.size() < 3 || row.substr(0, 3) != (k < 10 ? " " : "") + std::to_string(k) + " ") break;
    r.names.push_back(candidates[k].name);
  }
  // The note wrapped at the panel's 24 columns.
  for (std::size_t row = 5; row + 1 < page.size(); ++row)
    r.noteShown = r.noteShown || (page[row] == "position is the entity" && page[row + 1] == "centre");
  if (chosen > 0) r.chosen = candidates[chosen];
  return r;
}

double arcDegrees(double lat1, double lon1, double lat2, double lon2) {
  const double rad = std::acos(-1.0) / 180.0;
  const double h = std::pow(std::sin((lat2 - lat1) * rad / 2), 2) +
                   std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::pow(std::sin((lon2 - lon1) * rad / 2), 2);
  return 2 * std::asin(std::sqrt(h)) / rad;
}

// Calls and prefixes an operator types, the one place each must be in both
// front ends, and an independent reference position (east-positive).
struct KnownCall {
  const char* typed;
  const char* name;
  double lat;
  double lonEast;
  double withinDegrees;
  bool entityCentre = false;  // known only by its entity's centre: both front ends say so
};

TEST(LookupFrontEnds, CallsOperatorsMeetFindTheirPlaceInBoth) {
  const KnownCall known[] = {
      // Wrong before the exact calls, regions and suffix rules.
      {"3Y0J", "Bouvet", -54.4, 3.4, 1},               // an exact call, not Antarctica's 3Y
      {"3Y0J/P", "Bouvet", -54.4, 3.4, 1},             // with a portable mark
      {"JD1BMM", "Minami Torishima", 24.3, 154.0, 1},  // not Ogasawara's JD1
      {"UA0ZZ", "Kamchatka, Russia", 53.0, 158.7, 1},  // Petropavlovsk-Kamchatsky
      {"UA0FA", "Sakhalin, Russia", 47.0, 142.7, 1},   // Yuzhno-Sakhalinsk
      {"UA9MA", "Omsk, Russia", 55.0, 73.4, 1},
      {"KG4ABC", "Southeast, USA", 34.5, -83.0, 3},  // three letters: a US call
      {"KG4AB", "Guantanamo Bay", 20.0, -75.0, 1},   // two letters: Guantanamo
      {"KG4AC", "Guantanamo Bay", 20.0, -75.0, 1},   // and its listed calls
      {"KH5K", "Kingman Reef", 6.4, -162.4, 1},
      {"RI1ANC", "Vostok Station, Antarctica", -78.5, 106.8, 1},
      {"KC4AAA", "Amundsen-Scott Station, Antarctica", -90.0, 0, 1},
      {"LU1ZV", "Antarctic Peninsula, Antarctica", -64.2, -56.6, 2},  // Marambio
      {"RI1ANQ", "Antarctica", -90.0, 0, 1, true},
      {"LU7XA", "Patagonia, Argentina", -46.0, -68.0, 8},  // LU7X[16], not Buenos Aires
      {"CE7ABC", "South, Chile", -41.5, -72.9,
       1},  // CE7[16], not Santiago                    // a Russian base, which one unknown
      {"G4ABC/MM", "England", 52.8, -1.5, 2, true},  // at sea
      // Right before and still.
      {"W6XYZ", "California, USA", 36.7, -119.8, 3},
      {"G4ABC", "England", 51.5, -0.1, 3},
      {"EA8/G4ABC", "Canary Islands", 28.1, -15.4, 3},
      {"JA1ABC", "Kanto, Japan", 35.7, 139.7, 2},
      {"VK9NS", "Norfolk Island", -29.0, 168.0, 1},
      {"VE3ABC", "Ontario, Canada", 43.7, -79.4, 3},
      {"DL1ABC", "Fed. Rep. of Germany", 51.3, 9.5, 3},
      {"PY2XX", "Sao Paulo, Brazil", -23.6, -46.6, 2},
      {"ZS6AB", "Gauteng-North, South Africa", -26.2, 28.0, 2},
  };
  for (const KnownCall& k : known) {
    SCOPED_TRACE(k.typed);
    const DxLookup batch = lookupDx(shippedAtlas(), DxLookupBy::prefix, k.typed, {});
    ASSERT_EQ(batch.outcome, DxLookup::Outcome::chosen) << candidateTable(batch.candidates);
    EXPECT_EQ(batch.chosen.name, k.name);
    EXPECT_LT(
        arcDegrees(static_cast<double>(batch.chosen.lat), static_cast<double>(batch.chosen.lon), k.lat, k.lonEast),
        k.withinDegrees)
        << batch.chosen.lat << " " << batch.chosen.lon;
    EXPECT_EQ(positionIsEntityCentre(batch.chosen, k.typed), k.entityCentre);
    const F1Result f1 = runF1(k.typed);
    EXPECT_EQ(f1.names, std::vector<std::string>{k.name});
    EXPECT_EQ(f1.chosen.lat, batch.chosen.lat);
    EXPECT_EQ(f1.chosen.lon, batch.chosen.lon);
    EXPECT_EQ(f1.noteShown, k.entityCentre);
  }
}

TEST(LookupFrontEnds, APrefixOfSeveralPlacesListsTheSamePlacesInBoth) {
  const std::pair<const char*, std::size_t> texts[] = {
      {"VK9", 6}, {"KH5", 2}, {"G", 7}, {"JA", 11}, {"UA0", 16}, {"3D2", 1}, {"FO/F6ABC", 1},
  };
  for (const auto& [typed, places] : texts) {
    SCOPED_TRACE(typed);
    const DxLookup batch = lookupDx(shippedAtlas(), DxLookupBy::prefix, typed, {});
    EXPECT_EQ(batch.candidates.size(), places);
    EXPECT_EQ(batch.outcome, places == 1 ? DxLookup::Outcome::chosen : DxLookup::Outcome::ambiguous);
    const F1Result f1 = runF1(typed);
    std::vector<std::string> batchNames;
    for (const Candidate& c : batch.candidates) batchNames.push_back(c.name);
    EXPECT_EQ(f1.names, batchNames);
  }
}

}  // namespace
}  // namespace quorix
