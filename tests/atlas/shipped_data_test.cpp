// Checks on the shipped atlas files: their form, their completeness against
// the country file they were made from, and that common prefixes lead to
// the right place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/atlas_file.hpp"
#include "atlas/lookup_pages.hpp"
#include "atlas/upcase_ascii.hpp"
#include "cty_file.hpp"
#include "core/text_item_reader.hpp"
#include "../support/file_text.hpp"

namespace quorix {
namespace {

std::string shippedText(const std::string& name) { return test::slurp(std::string(QUORIX_SOURCE_DIR) + "/data/" + name); }

const DxAtlas& shippedAtlas() {
  static const DxAtlas atlas = dxAtlasFromText(shippedText("QUORIX.ATL"), shippedText("PREFIX.ATL"));
  return atlas;
}

std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "data after the last CR LF: " << text.substr(start, 40);
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Degrees of arc between two positions (longitudes of the same sign convention).
double arcDegrees(double lat1, double lon1, double lat2, double lon2) {
  const double r = std::acos(-1.0) / 180.0;
  const double h = std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
  return 2 * std::asin(std::sqrt(h)) / r;
}

class ShippedFile : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedFile, EveryLineIsOneRecordOfFourItems) {
  const std::string text = shippedText(GetParam());
  ASSERT_FALSE(text.empty()) << GetParam();
  const std::vector<std::string> lines = crlfLines(text);
  for (const std::string& line : lines) {
    TextItemReader reader(line);
    try {
      const std::string first = reader.readText();
      const float lat = reader.readNumber();
      const float lon = reader.readNumber();
      const std::string name = reader.readText();
      EXPECT_TRUE(reader.atEnd()) << line;
      EXPECT_FALSE(first.empty()) << line;
      EXPECT_EQ(first, upcasedAscii(first)) << "only upper-case prefixes can be found: " << line;
      EXPECT_FALSE(name.empty()) << line;
      EXPECT_LE(std::fabs(lat), 90.0f) << line;
      EXPECT_LE(std::fabs(lon), 180.0f) << line;
    } catch (const ItemReadError& e) {
      ADD_FAILURE() << e.what() << " in: " << line;
    }
  }
  const AtlasFileRecords file = parseAtlasRecords(text);
  EXPECT_EQ(file.records.size(), lines.size()) << "a record spread over lines or shifted";
  EXPECT_TRUE(atlasFileNotes(GetParam(), file).empty());
}

INSTANTIATE_TEST_SUITE_P(AtlasFiles, ShippedFile, ::testing::Values("QUORIX.ATL", "PREFIX.ATL"));

TEST(ShippedPrefixFile, RangeTextsAreTwoOrderedBlocks) {
  const AtlasFileRecords file = parseAtlasRecords(shippedText("PREFIX.ATL"));
  for (const AtlasEntry& r : file.records) {
    ASSERT_EQ(r.prefix.size(), 7u) << r.prefix;
    EXPECT_EQ(r.prefix[3], '-') << r.prefix;
    EXPECT_LE(r.prefix.substr(0, 3), r.prefix.substr(4, 3)) << r.prefix;
  }
}

// An operator's typed prefix, the place it must lead to first, and an
// independent reference position (east-positive) near which it must lie.
struct KnownPrefix {
  const char* typed;
  const char* nameHas;
  double lat;
  double lonEast;
};

TEST(ShippedAtlas, WellKnownPrefixesLeadToTheirCountryFirst) {
  const KnownPrefix known[] = {
      {"G", "England", 51.5, -0.1},              // London
      {"F", "France", 48.9, 2.4},                // Paris
      {"DL", "Germany", 51.3, 9.5},              // Kassel, the middle of the country
      {"I", "Italy", 41.9, 12.5},                // Rome
      {"EA8", "Canary", 28.1, -15.4},            // Las Palmas
      {"SM", "Sweden", 59.3, 18.1},              // Stockholm
      {"OH", "Finland", 60.2, 24.9},             // Helsinki
      {"UA3", "Russia", 55.8, 37.6},             // Moscow
      {"UA9", "Asiatic Russia", 55.0, 82.9},     // Novosibirsk
      {"4X", "Israel", 32.1, 34.8},              // Tel Aviv
      {"JA1", "Kanto", 35.7, 139.7},             // Tokyo
      {"JA8", "Hokkaido", 43.1, 141.4},          // Sapporo
      {"BY1", "Beijing", 39.9, 116.4},
      {"9M2", "West Malaysia", 3.1, 101.7},      // Kuala Lumpur
      {"VU", "India", 22.0, 79.0},               // the middle of the country
      {"VK2", "New South Wales", -33.9, 151.2},  // Sydney
      {"VK6", "Western Australia", -32.0, 115.9},  // Perth
      {"ZL1", "New Zealand", -36.9, 174.8},      // Auckland
      {"KH6", "Hawaii", 21.3, -157.9},           // Honolulu
      {"KL", "Alaska", 61.2, -149.9},            // Anchorage
      {"W1", "New England", 42.4, -71.1},        // Boston
      {"W6", "California", 36.7, -119.8},        // Fresno, not Kansas
      {"N6", "California", 36.7, -119.8},
      {"VE3", "Ontario", 43.7, -79.4},           // Toronto
      {"VE7", "British Columbia", 49.3, -123.1},  // Vancouver
      {"VO1", "Newfoundland", 47.6, -52.7},      // St. John's
      {"PY1", "Rio de Janeiro", -22.9, -43.2},
      {"PY2", "Sao Paulo", -23.6, -46.6},
      {"LU", "Argentina", -34.6, -58.4},         // Buenos Aires
      {"CE", "Chile", -33.5, -70.7},             // Santiago
      {"ZS6", "South Africa", -26.2, 28.0},      // Johannesburg
      {"ZS1", "Western Cape", -33.9, 18.4},      // Cape Town
      // Prefixes no atlas entry begins with: the longest atlas prefix
      // beginning them.
      {"G4", "England", 51.5, -0.1},
      {"2E0", "England", 51.5, -0.1},
      {"F5", "France", 48.9, 2.4},
      {"DF1", "Germany", 51.3, 9.5},
      {"EA3", "Spain", 40.4, -3.7},              // Madrid
      {"RA3", "Russia", 55.8, 37.6},
      {"BV2", "Taiwan", 25.0, 121.5},            // Taipei
  };
  for (const KnownPrefix& k : known) {
    const std::vector<Candidate> found = findByPrefix(shippedAtlas(), k.typed);
    ASSERT_FALSE(found.empty()) << k.typed;
    const Candidate& first = found.front();
    EXPECT_NE(first.name.find(k.nameHas), std::string::npos) << k.typed << " gave " << first.name;
    const Location at = chosenLocation(first);
    EXPECT_LT(arcDegrees(static_cast<double>(at.lat), static_cast<double>(at.lon), k.lat, k.lonEast), 5.0)
        << k.typed << " at " << first.lat << ", " << first.lon << " (W+)";
  }
}

// Alias prefixes of the country file and whole call signs as operators type
// them, with an independent reference position and how far the atlas place
// may lie from it (a call area stands for a region).
struct KnownCall {
  const char* typed;
  const char* nameHas;
  double lat;
  double lonEast;
  double withinDegrees;
};

TEST(ShippedAtlas, AliasesAndWholeCallSignsLeadToTheirPlace) {
  const KnownCall known[] = {
      {"KL7", "Alaska", 61.2, -149.9, 5},
      {"NL7", "Alaska", 61.2, -149.9, 5},  // Anchorage
      {"WL7", "Alaska", 61.2, -149.9, 5},
      {"AL7", "Alaska", 61.2, -149.9, 5},
      {"WH6", "Hawaii", 21.3, -157.9, 5},
      {"NH6", "Hawaii", 21.3, -157.9, 5},  // Honolulu
      {"AH6", "Hawaii", 21.3, -157.9, 5},
      {"RA9", "Asiatic Russia", 55.0, 82.9, 5},  // Novosibirsk
      {"UA9P", "Novosibirsk", 55.0, 82.9, 1},
      {"UI8T", "Orenburg", 51.8, 55.1, 1},
      {"RA0", "Siberia", 52.3, 104.3, 15},     // Irkutsk
      {"RW0N", "Primorsky", 43.1, 131.9, 1},   // Vladivostok
      {"RA3ABC", "Russia", 55.8, 37.6, 5},     // Moscow; RA3 is no listed prefix, R is
      {"VA3", "Ontario", 43.7, -79.4, 3},      // Toronto
      {"7K1ABC", "Japan", 35.7, 139.7, 3},     // Tokyo; 7K is listed, 7K1 is not
      {"KA6", "California", 36.7, -119.8, 3},  // Fresno
      {"EA8ABC", "Canary", 28.1, -15.4, 3},    // Las Palmas
      {"UA9ABC", "Chelyabinsk", 55.2, 61.4, 1},
      {"W6XYZ", "California", 36.7, -119.8, 3},
      {"9A1A", "Croatia", 45.8, 16.0, 3},       // Zagreb
      {"S51A", "Slovenia", 46.1, 14.5, 2},      // Ljubljana
      {"HB9ABC", "Switzerland", 46.9, 7.4, 2},  // Bern
      {"4X1AB", "Israel", 32.1, 34.8, 2},       // Tel Aviv
      {"PY1ABC", "Rio de Janeiro", -22.9, -43.2, 2},
      {"5B4AB", "Cyprus", 35.2, 33.4, 2},  // Nicosia
      {"HL1AB", "Korea", 37.6, 127.0, 3},  // Seoul
      {"VP2EAB", "Anguilla", 18.2, -63.1, 1},
      {"KQ7ABC", "USA", 43.6, -116.2, 5},  // Boise: KQ7 is a listed prefix of the north-west
      {"G4ABC", "England", 51.5, -0.1, 3},
      {"JA1ABC", "Kanto", 35.7, 139.7, 2},
      {"EA8/G4ABC", "Canary", 28.1, -15.4, 3},
      {"G4ABC/EA8", "Canary", 28.1, -15.4, 3},
      {"G4ABC/P", "England", 51.5, -0.1, 3},
      {"w1aw/mm", "New England", 41.7, -72.7, 3},  // Newington
  };
  for (const KnownCall& k : known) {
    const std::vector<Candidate> found = findByPrefix(shippedAtlas(), k.typed);
    ASSERT_FALSE(found.empty()) << k.typed;
    const Candidate& first = found.front();
    EXPECT_NE(first.name.find(k.nameHas), std::string::npos) << k.typed << " gave " << first.name;
    const Location at = chosenLocation(first);
    EXPECT_LT(arcDegrees(static_cast<double>(at.lat), static_cast<double>(at.lon), k.lat, k.lonEast), k.withinDegrees)
        << k.typed << " at " << first.lat << ", " << first.lon << " (W+)";
  }
}

// Every alias prefix the country file lists for an entity (about 7,700)
// lists a record of that entity first: its own, or one of its call areas.
TEST(ShippedAtlas, EveryCountryFileAliasListsItsOwnEntityFirst) {
  const auto cty = test::CtyFile::load();
  if (!cty) GTEST_SKIP() << test::kCtyPath << " not installed";
  auto entityOf = [&](const Candidate& c) -> std::string {
    if (const test::CtyEntity* e = cty->byTypedPrimary(c.prefix); e && e->name == c.name) return e->name;
    const std::set<std::string> owners = cty->resolve(c.prefix);
    return owners.size() == 1 ? *owners.begin() : std::string();
  };
  std::size_t aliases = 0;
  std::vector<std::string> astray;
  for (const test::CtyEntity& entity : cty->entities()) {
    for (const std::string& alias : entity.aliases) {
      ++aliases;
      const std::vector<Candidate> found = findByPrefix(shippedAtlas(), alias);
      if (!found.empty() && (found.front().name == entity.name || entityOf(found.front()) == entity.name)) continue;
      astray.push_back(alias + " (" + entity.name + ") gave " +
                       (found.empty() ? std::string("nothing") : found.front().prefix + " " + found.front().name));
    }
  }
  EXPECT_GT(aliases, 7000u);
  EXPECT_TRUE(astray.empty()) << astray.size() << " astray, the first: " << astray.front();
}

TEST(ShippedAtlas, CountryNamesFindTheirPlaces) {
  const std::pair<const char*, const char*> known[] = {
      {"germany", "DL"}, {"japan", "JA"}, {"england", "G"}, {"brazil", "PY"}, {"california", "W6"},
  };
  for (const auto& [typed, prefix] : known) {
    const std::vector<Candidate> found = findByCountry(shippedAtlas(), typed);
    ASSERT_FALSE(found.empty()) << typed;
    EXPECT_EQ(found.front().prefix, prefix) << typed;
  }
}

// The prefix an operator types for a country-file entity: "*TA1" is TA1,
// "3D2/c" is 3D2C.
std::string typedPrefixFor(const std::string& primary) {
  std::string p;
  for (char c : primary) {
    if (c != '*' && c != '/') p += c;
  }
  return upcasedAscii(p);
}

// An entity whose primary prefix no call of it begins with (3Y/b Bouvet is
// 3YB, a prefix of Antarctica's 3Y) is found by its exact calls and by its
// name; every other entity by its own prefix.  Either way at its position.
TEST(ShippedAtlas, EveryCountryFileEntityIsPresentWithItsPosition) {
  const auto cty = test::CtyFile::load();
  if (!cty) GTEST_SKIP() << test::kCtyPath << " not installed";
  std::multimap<std::string, const AtlasEntry*> byPrefix;
  for (const AtlasEntry& e : shippedAtlas().entries) byPrefix.emplace(e.prefix, &e);
  ASSERT_GT(cty->entities().size(), 300u);
  int withoutOwnPrefix = 0;
  for (const test::CtyEntity& entity : cty->entities()) {
    const std::string prefix = typedPrefixFor(entity.primary);
    std::string key = prefix;
    const auto [first, last] = byPrefix.equal_range(prefix);
    const bool ownPrefix = std::any_of(first, last, [&](const auto& r) { return r.second->name == entity.name; });
    // Its own prefix is in the atlas exactly when the country file gives
    // the prefix to no other entity.
    const std::set<std::string> owners = cty->resolve(prefix);
    EXPECT_EQ(ownPrefix, owners.empty() || owners == std::set<std::string>{entity.name}) << prefix;
    if (!ownPrefix) {
      ++withoutOwnPrefix;
      ASSERT_FALSE(entity.exactCalls.empty() && entity.aliases.empty()) << entity.name;
      key = entity.exactCalls.empty() ? entity.aliases.front() : "=" + entity.exactCalls.front();
      const std::vector<Candidate> byName = findByCountry(shippedAtlas(), entity.name);
      EXPECT_TRUE(std::any_of(byName.begin(), byName.end(), [&](const Candidate& c) { return c.name == entity.name; }))
          << entity.name << " not found by name";
    }
    auto it = byPrefix.find(key);
    while (it != byPrefix.end() && it->first == key && it->second->name != entity.name) ++it;
    if (it == byPrefix.end() || it->first != key) {
      ADD_FAILURE() << entity.name << " (" << key << ") missing";
      continue;
    }
    EXPECT_FLOAT_EQ(it->second->lat, entity.lat) << key;
    EXPECT_FLOAT_EQ(it->second->lon, entity.lon) << key;
  }
  EXPECT_EQ(withoutOwnPrefix, 32);  // Bouvet, Peter 1, Conway Reef, Antarctica (CE9 is South Shetland's), ...
}

// Every exact call of the country file (some 18,600) is a record of the
// atlas and lists its own entity first: the whole call, ahead of any prefix.
TEST(ShippedAtlas, EveryCountryFileExactCallListsItsOwnEntityFirst) {
  const auto cty = test::CtyFile::load();
  if (!cty) GTEST_SKIP() << test::kCtyPath << " not installed";
  std::map<std::string, std::set<std::string>> namesOf;  // call -> every entity listing it
  for (const test::CtyEntity& entity : cty->entities())
    for (const std::string& call : entity.exactCalls) namesOf[call].insert(entity.name);
  std::size_t found = 0;
  std::vector<std::string> astray;
  for (const auto& entry : namesOf) {
    const std::string& call = entry.first;
    const std::set<std::string>& names = entry.second;  // a lambda below takes it (no structured binding)
    const std::vector<Candidate> listed = findByPrefix(shippedAtlas(), call);
    // Antarctic calls stand at their sector or base ("Queen Maud Land,
    // Antarctica"), Russian ones in their region ("Novosibirsk, Russia").
    const auto own = [&](const Candidate& c) {
      for (const std::string& n : names) {
        const std::string country = n.ends_with("Russia") ? "Russia" : n;
        if (c.name == n || c.name.ends_with(", " + country)) return true;
      }
      return false;
    };
    if (listed.size() == 1 && listed.front().prefix == call && own(listed.front())) {
      ++found;
    } else {
      astray.push_back(call + " gave " + (listed.empty() ? std::string("nothing") : listed.front().name));
    }
  }
  EXPECT_GT(found, 18000u);
  EXPECT_TRUE(astray.empty()) << astray.size() << " astray, the first: " << astray.front();
}

// Blocks whose two ends the country file does not give to one and the same
// entity although the block is one country's.
const std::set<std::string> kBlocksNotResolvedAlike = {
    // One country, several entities.
    "AAA-ALZ",  // AL is Alaska
    "CQA-CUZ",  // CU is the Azores
    "CYA-CZZ",  // CY is shared by Sable and St. Paul Islands
    "JWA-JXZ",  // Svalbard and Jan Mayen
    "R0A-RZZ",  // R0 is Asiatic Russia, RZ European Russia
    "VPA-VQZ",  // each overseas territory is its own entity
    "ZBA-ZJZ",  // ZB is Gibraltar; ZJ is not in use
    "2AA-2ZZ",  // 2A is Scotland; 2Z is not in use
    // The split inside SS (Egypt to SSM, Sudan from SSN) is finer than two characters.
    "SSN-STZ",
    // Series not used by amateurs, so the country file has nothing on them.
    "C7A-C7Z", "4YA-4YZ",  // the two international organisations
    "HMA-HMZ", "JZA-JZZ", "VHA-VNZ", "VSA-VSZ", "ZNA-ZOZ", "ZQA-ZQZ",
};

TEST(ShippedPrefixFile, BlockEndsResolveAlikeInCountryFile) {
  const auto cty = test::CtyFile::load();
  if (!cty) GTEST_SKIP() << test::kCtyPath << " not installed";
  const AtlasFileRecords file = parseAtlasRecords(shippedText("PREFIX.ATL"));
  std::set<std::string> unusedExceptions = kBlocksNotResolvedAlike;
  for (const AtlasEntry& record : file.records) {
    const RangeBounds b = cutRangeText(record.prefix);
    const std::set<std::string> low = cty->resolve(b.low);
    const std::set<std::string> high = cty->resolve(b.high);
    const bool alike = !low.empty() && low == high;
    if (unusedExceptions.erase(record.prefix) > 0) {
      EXPECT_FALSE(alike) << record.prefix << " resolves alike now: drop it from the exceptions";
      continue;
    }
    auto names = [](const std::set<std::string>& s) {
      std::string out;
      for (const auto& n : s) out += (out.empty() ? "" : "/") + n;
      return out.empty() ? std::string("nothing") : out;
    };
    EXPECT_TRUE(alike) << record.prefix << " " << record.name << ": " << b.low << " is " << names(low) << ", "
                       << b.high << " is " << names(high);
  }
  EXPECT_TRUE(unusedExceptions.empty()) << "exception for a block not in the file: " << *unusedExceptions.begin();
}

}  // namespace
}  // namespace quorix
