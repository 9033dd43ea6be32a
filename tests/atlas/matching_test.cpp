// Which entries a typed text finds, and how a candidate is listed.
#include <gtest/gtest.h>

#include <string>

#include "atlas/atlas_matching.hpp"
#include "atlas/upcase_ascii.hpp"

namespace quorix {
namespace {

TEST(UpcaseAscii, ChangesOnlyLettersAToZ) {
  std::string text = "vk2/abc zl\x84\x94{}`@[";
  upcaseAscii(text);
  EXPECT_EQ(text, "VK2/ABC ZL\x84\x94{}`@[");
}

TEST(PrefixMatching, StoredPrefixMustBeginWithWholeTypedText) {
  const AtlasEntry vk2{"VK2", -33.5f, -150.5f, "New South Wales"};
  const AtlasEntry lower{"vk3", -37.5f, -145.0f, "Victoria"};
  struct Case {
    const AtlasEntry* entry;
    const char* typed;
    bool found;
  };
  const Case cases[] = {
      {&vk2, "", true},     {&vk2, "V", true},    {&vk2, "VK2", true},
      {&vk2, "VK2A", false},  // longer than the stored prefix
      {&vk2, "K2", false},    // not at the start
      {&lower, "VK3", false},  // stored in lower case: never found by upper-cased input
  };
  for (const Case& c : cases) EXPECT_EQ(prefixMatches(*c.entry, c.typed), c.found) << c.entry->prefix << " / " << c.typed;
}

TEST(PrefixMatching, AFullCallSignBeginsWithTheStoredPrefix) {
  const AtlasEntry ea8{"EA8", 28.3f, 15.9f, "Canary Islands"};
  const AtlasEntry empty{"", 0, 0, "Nowhere"};
  EXPECT_TRUE(prefixBegins(ea8, "EA8ABC"));
  EXPECT_TRUE(prefixBegins(ea8, "EA8"));
  EXPECT_FALSE(prefixBegins(ea8, "EA"));
  EXPECT_FALSE(prefixBegins(ea8, "XEA8"));
  EXPECT_FALSE(prefixBegins(empty, "EA8ABC"));  // an empty prefix begins nothing
}

TEST(ExactCallMatching, AWholeCallOrAPatternOfLettersNeverAPrefix) {
  const AtlasEntry bouvet{"=3Y0J", -54.42f, -3.38f, "Bouvet"};
  const AtlasEntry twoLetters{"=KG4??", 20.0f, 75.0f, "Guantanamo Bay"};
  struct Case {
    const AtlasEntry* entry;
    const char* call;
    bool found;
  };
  const Case cases[] = {
      {&bouvet, "3Y0J", true},      {&bouvet, "3Y0", false},
      {&bouvet, "3Y0JA", false},    {&bouvet, "3Y0J/P", false},  // the lookup drops the mark before it asks
      {&twoLetters, "KG4AB", true}, {&twoLetters, "KG4ABC", false},
      {&twoLetters, "KG4A", false}, {&twoLetters, "KG41B", false},  // "?" is a letter
      {&twoLetters, "KG4??", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(exactCallMatches(*c.entry, c.call), c.found) << c.entry->prefix << " / " << c.call;
  // As a prefix an exact-call record is never found nor begins a call.
  EXPECT_FALSE(prefixMatches(bouvet, ""));
  EXPECT_FALSE(prefixMatches(bouvet, "="));
  EXPECT_FALSE(prefixBegins(bouvet, "=3Y0JA"));
  EXPECT_FALSE(exactCallMatches(AtlasEntry{"3Y", 0, 0, "Antarctica"}, "3Y"));
  EXPECT_EQ(candidateFrom(bouvet).prefix, "3Y0J");  // listed under its call
}

TEST(ExactCallMatching, PortableMarksAndMovingStations) {
  const std::pair<const char*, const char*> settled[] = {
      {"3Y0J/P", "3Y0J"},           {"3Y0J", "3Y0J"},
      {"KC4/FT5YK/P", "KC4/FT5YK"}, {"R9JBF/1", "R9JBF"},
      {"W1AW/MM", "W1AW"},          {"VP8/G0VZM/P", "VP8/G0VZM"},
      {"P/G4ABC", "P/G4ABC"},  // the first part always stays
      {"W6XYZ/12", "W6XYZ/12"},     {"", ""},
  };
  for (const auto& [call, place] : settled) EXPECT_EQ(callWithoutPortableMarks(call), place) << call;
  EXPECT_TRUE(movingStationCall("W1AW/MM"));
  EXPECT_TRUE(movingStationCall("G4ABC/AM"));
  EXPECT_FALSE(movingStationCall("MM0ABC"));
  EXPECT_FALSE(movingStationCall("G4ABC/P"));
  EXPECT_TRUE(atEntityCentre(Candidate{"CE9", "Antarctica", -90.0f, 0.0f}));
  EXPECT_FALSE(atEntityCentre(Candidate{"KC4AAA", "Amundsen-Scott Station, Antarctica", -89.99f, -139.27f}));
}

TEST(CallSignPlaceText, PortableMarksDroppedAndTheShorterSideDecides) {
  const std::pair<const char*, const char*> cases[] = {
      {"G4ABC", "G4ABC"},       {"EA8/G4ABC", "EA8"},    {"G4ABC/EA8", "EA8"},
      {"G4ABC/P", "G4ABC"},     {"G4ABC/M", "G4ABC"},    {"W1AW/MM", "W1AW"},
      {"W1AW/AM", "W1AW"},      {"W1AW/QRP", "W1AW"},    {"DL1ABC/A", "DL1ABC"},
      {"W6XYZ/4", "W6XYZ"},     {"EA8/G4ABC/P", "EA8"},  {"KH6/K1ABC/QRP", "KH6"},
      {"VE3/DL/P", "DL"},       // the shortest of what is left
      {"DL/OE", "DL"},          // equal lengths: the first
      {"G4ABC/", "G4ABC"},      {"/P", "/P"},           {"", ""},
      {"W6XYZ/12", "12"},       // two digits are no portable mark
  };
  for (const auto& [typed, place] : cases) EXPECT_EQ(callSignPlaceText(typed), place) << typed;
}

TEST(RangeMatching, LowToHighInclusiveComparedByteByByte) {
  const PrefixRange aaal{"AA", "AL", 37.6f, 91.9f, "United States"};
  const PrefixRange k{"K0", "KZ", 37.6f, 91.9f, "United States"};
  const PrefixRange single{"K", "", 0, 0, "One character"};
  struct Case {
    const PrefixRange* range;
    const char* typed;
    bool inside;
  };
  const Case cases[] = {
      {&aaal, "AA", true},  {&aaal, "AA6", true},  {&aaal, "AG", true},  {&aaal, "AL", true},
      {&aaal, "AL7", false},  // begins with the high bound and is longer: above it
      {&aaal, "A", false},    // the leading part of the low bound is below it
      {&aaal, "AM", false},   {&aaal, "", false},
      {&k, "K6", true},       // a digit sorts before a letter
      {&k, "KZ", true},       {&k, "K", false},
      {&single, "K", false},  // nothing is at or below an empty high bound but ""
      {&single, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rangeContains(*c.range, c.typed), c.inside) << c.range->low << "-" << c.range->high << " / " << c.typed;
  }
  // Bytes above 127 sort after the letters.
  EXPECT_GT(compareBytes("\x8e", "Z"), 0);
}

TEST(CountryMatching, SubstringOfNameOrNameAtStartOfLongerText) {
  const AtlasEntry chad{"TT", 15.8f, -18.2f, "Chad"};
  const AtlasEntry uk{"G", 52.8f, 1.5f, "England"};
  const AtlasEntry unnamed{"X", 0, 0, ""};
  struct Case {
    const AtlasEntry* entry;
    const char* typed;
    bool found;
  };
  const Case cases[] = {
      {&uk, "GLA", true},      // three letters anywhere in the name
      {&uk, "ENGLAND", true},
      {&uk, "ENGLANDXYZ", true},  // longer text: the name equals its beginning
      {&uk, "XENGLAND", false},
      {&chad, "CHADIAN", true},
      {&chad, "HADI", false},  // cut to four: "HADI" is not in "CHAD"
      {&uk, "", true},
      {&unnamed, "", false},    // an entry without a name is never found
      {&unnamed, "X", false},
  };
  for (const Case& c : cases) EXPECT_EQ(countryMatches(*c.entry, c.typed), c.found) << c.entry->name << " / " << c.typed;
}

TEST(SamePlace, NameAndPositionBothCount) {
  const Candidate w6{"W6", "California, USA", 36.5f, 119.5f};
  EXPECT_TRUE(samePlace(w6, {"K6", "California, USA", 36.5f, 119.5f}));
  EXPECT_FALSE(samePlace(w6, {"W6", "California", 36.5f, 119.5f}));
  EXPECT_FALSE(samePlace(w6, {"W6", "California, USA", 36.5f, 119.0f}));
}

TEST(CandidateLine, NumberInTwoColumnsThenTwentyCharacters) {
  EXPECT_EQ(candidateLine(1, {"G", "England", 0, 0}), " 1 G  England");
  EXPECT_EQ(candidateLine(21, {"W6", "California, USA", 0, 0}), "21 W6  California, USA");
  EXPECT_EQ(candidateLine(3, {"VE7", "British Columbia, Canada", 0, 0}), " 3 VE7  British Columbi");
  EXPECT_EQ(candidateFrom(PrefixRange{"AA", "AL", 1, 2, "United States"}).prefix, "AA-AL");
  EXPECT_EQ(candidateFrom(PrefixRange{"K", "", 1, 2, "X"}).prefix, "K-");
}

}  // namespace
}  // namespace quorix
