// The batch tool's DX from the atlas: which texts name one place, which
// list candidates, and the position handed to the prediction.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/atlas_file.hpp"
#include "predict/dx_lookup.hpp"
#include "predict/report_mode.hpp"
#include "../support/scratch_dir.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

// Two places under one prefix letter, one place under two prefixes, a
// country name inside another, an exact call and a place known only by its
// entity's centre, and two blocks for the range phase.
const char* const kAtlasText =
    "G,52.77,1.47,England\r\n"
    "GD,54.20,4.53,Isle of Man\r\n"
    "W6,36.5,119.5,\"California, USA\"\r\n"
    "K6,36.5,119.5,\"California, USA\"\r\n"
    "W1,42.7,71.8,\"New England, USA\"\r\n"
    "ZL,-39.03,-174.47,New Zealand\r\n"
    "ZL1,-37,-175,\"Auckland-North, New Zealand\"\r\n"
    "=G4ZZZ,-54.42,-3.38,Bouvet\r\n"
    "=KC4AA?,-90,0,Antarctica\r\n";
const char* const kRangeText =
    "G0A-GZZ,54,2,United Kingdom\r\n"
    "KAA-KZZ,38,97,United States\r\n";

using Outcome = DxLookup::Outcome;

TEST(DxLookup, ChoosesOnlyWhenTheTextNamesOnePlace) {
  const DxAtlas atlas = dxAtlasFromText(kAtlasText, kRangeText);
  struct Case {
    DxLookupBy by;
    const char* text;
    std::optional<int> pick;
    Outcome outcome;
    std::size_t listed;
    const char* chosenPrefix;  // when chosen
  };
  const DxLookupBy P = DxLookupBy::prefix, C = DxLookupBy::country;
  const Case cases[] = {
      {P, "W6", {}, Outcome::chosen, 1, "W6"},
      {P, "  w6 ", {}, Outcome::chosen, 1, "W6"},  // as the prompted input takes it
      {P, "G", {}, Outcome::ambiguous, 2, ""},     // a prefix of two places, though one's whole prefix
      {P, "Z", {}, Outcome::ambiguous, 2, ""},     // begins two prefixes and is neither
      {P, "G", 1, Outcome::chosen, 2, "G"},
      {P, "G", 2, Outcome::chosen, 2, "GD"},
      {P, "G", 3, Outcome::pickBeyondList, 2, ""},
      {P, "W6", 2, Outcome::pickBeyondList, 1, ""},
      {P, "G4", {}, Outcome::chosen, 1, "G"},  // a call sign: the atlas prefix beginning it
      {P, "G4ABC/P", {}, Outcome::chosen, 1, "G"},
      {P, "G4ZZZ", {}, Outcome::chosen, 1, "G4ZZZ"},    // an exact call, ahead of its prefix
      {P, "g4zzz/p", {}, Outcome::chosen, 1, "G4ZZZ"},  // with a portable mark
      {P, "G4ZZ", {}, Outcome::chosen, 1, "G"},
      {P, "KC4AAB", {}, Outcome::chosen, 1, "KC4AAB"},  // a pattern: listed under the call it matched
      {P, "KA1", {}, Outcome::chosen, 1, "KA-KZ"},      // no atlas prefix begins it: the block holding it
      {P, "QQ", {}, Outcome::notFound, 0, ""},
      {P, "", {}, Outcome::ambiguous, 6, ""},           // every prefix, each place once (K6 is W6's; no exact calls)
      {C, "california", {}, Outcome::chosen, 1, "W6"},  // K6 is the same place, listed once
      {C, "england", {}, Outcome::chosen, 2, "G"},      // the whole name of one place
      {C, "New Zealand", {}, Outcome::chosen, 2, "ZL"},
      {C, "zealand", {}, Outcome::ambiguous, 2, ""},  // part of two names
      {C, "zealand", 2, Outcome::chosen, 2, "ZL1"},
      {C, "usa", {}, Outcome::ambiguous, 2, ""},  // California (W6 and K6) and New England
      {C, "Atlantis", {}, Outcome::notFound, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.by == P ? "prefix " : "country ") + "\"" + c.text + "\"" +
                 (c.pick ? " pick " + std::to_string(*c.pick) : ""));
    const DxLookup found = lookupDx(atlas, c.by, c.text, c.pick);
    EXPECT_EQ(found.outcome, c.outcome);
    EXPECT_EQ(found.candidates.size(), c.listed);
    if (c.outcome == Outcome::chosen) {
      EXPECT_EQ(found.chosen.prefix, c.chosenPrefix);
    }
  }
}

TEST(DxLookup, ChosenLongitudeIsEastPositiveWhileTheListKeepsTheFiles) {
  const DxAtlas atlas = dxAtlasFromText(kAtlasText, kRangeText);
  const DxLookup w6 = lookupDx(atlas, DxLookupBy::prefix, "W6", {});
  ASSERT_EQ(w6.outcome, Outcome::chosen);
  EXPECT_EQ(w6.chosen.lat, 36.5f);
  EXPECT_EQ(w6.chosen.lon, -119.5f);  // 119.5 west
  EXPECT_EQ(w6.chosen.name, "California, USA");
  EXPECT_EQ(w6.candidates[0].lon, 119.5f);

  const DxLookup zl = lookupDx(atlas, DxLookupBy::country, "zealand", 1);
  EXPECT_EQ(zl.chosen.lon, 174.47f);
  EXPECT_EQ(zl.candidates[0].lon, -174.47f);
}

TEST(DxLookup, CandidateTableNumbersTheListAsPickCountsIt) {
  const DxAtlas atlas = dxAtlasFromText(kAtlasText, kRangeText);
  EXPECT_EQ(candidateTable(lookupDx(atlas, DxLookupBy::country, "zealand", {}).candidates),
            " No  Prefix  Name                             Lat    Lon(W)\n"
            "  1  ZL      New Zealand                   -39.03   -174.47\n"
            "  2  ZL1     Auckland-North, New Zealand   -37.00   -175.00\n");
  const std::string ranges = candidateTable(lookupDx(atlas, DxLookupBy::prefix, "KA1", {}).candidates);
  EXPECT_NE(ranges.find("  1  KA-KZ   United States    38.00     97.00\n"), std::string::npos) << ranges;
  // A place that is only its entity's centre, and any place of a moving station, say so.
  EXPECT_EQ(candidateTable(lookupDx(atlas, DxLookupBy::prefix, "KC4AAB", {}).candidates),
            " No  Prefix  Name            Lat    Lon(W)\n"
            "  1  KC4AAB  Antarctica   -90.00      0.00  position is the entity centre\n");
  EXPECT_EQ(candidateTable(lookupDx(atlas, DxLookupBy::prefix, "G4ABC/MM", {}).candidates, "G4ABC/MM"),
            " No  Prefix  Name         Lat    Lon(W)\n"
            "  1  G       England    52.77      1.47  position is the entity centre\n");
}

class AtlasDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: other builds may run the same test at the same time.
    dir = test::scratchDir("dx");
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const char* name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
  fs::path dir;
};

TEST_F(AtlasDir, ReadsBothFilesAndSaysWhatItLeftOut) {
  write("QUORIX.ATL", std::string(kAtlasText) + "VK,-23.7");  // cut short
  write("PREFIX.ATL", kRangeText);
  std::string error;
  std::vector<std::string> notes;
  const std::optional<DxAtlas> atlas = readAtlasFiles(dir.string(), error, notes);
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(atlas->atlasCount(), 9);
  EXPECT_EQ(atlas->rangeCount(), 2);
  EXPECT_EQ(atlas->range(1).high, "GZ");
  EXPECT_EQ(notes, std::vector<std::string>{"QUORIX.ATL: incomplete last record ignored"});
}

TEST_F(AtlasDir, AMissingFileIsNamed) {
  write("QUORIX.ATL", kAtlasText);
  std::string error;
  std::vector<std::string> notes;
  EXPECT_FALSE(readAtlasFiles(dir.string(), error, notes));
  EXPECT_NE(error.find((dir / "PREFIX.ATL").string()), std::string::npos) << error;
  fs::create_directory(dir / "PREFIX.ATL");  // there, but no file
  EXPECT_FALSE(readAtlasFiles(dir.string(), error, notes));
}

// The whole command-line mode over a stand-in engine that records what it was asked.
class LookupRun : public AtlasDir {
 protected:
  void SetUp() override {
    AtlasDir::SetUp();
    write("QUORIX.ATL", kAtlasText);
    write("PREFIX.ATL", kRangeText);
  }
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--def", std::string(QUORIX_SOURCE_DIR) + "/data/QUORIX.DEF", "--atlas-dir",
                               dir.string(), "--date", "03-21", "--time", "07:00"});
    const CommandLineParse p = parseCommandLineOptions(args);
    EXPECT_TRUE(p.options) << p.error;
    out.str("");
    err.str("");
    asked.clear();
    PredictorMaker maker{[this](const ProgramSettings&, PrinterSink&, bool, std::string&) {
      return Predictor([this](const PathRequest& q) {
        asked.push_back(q.dx);
        PathOutcome o;
        o.prediction.hops = 1;
        return o;
      });
    }};
    return runCommandLinePrediction(*p.options, maker, out, err);
  }
  std::ostringstream out, err;
  std::vector<Location> asked;
};

TEST_F(LookupRun, PredictsForTheChosenPlaceUnderItsPrefixAndName) {
  ASSERT_EQ(run({"--prefix", "w6"}), kExitDone) << err.str();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].lat, 36.5f);
  EXPECT_EQ(asked[0].lon, -119.5f);
  EXPECT_NE(out.str().find(" W6  California, USA "), std::string::npos) << out.str();

  ASSERT_EQ(run({"--country", "zealand", "--pick", "2"}), kExitDone) << err.str();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].lon, 175.0f);
}

TEST_F(LookupRun, ListsOrRefusesWithoutPredicting) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* outPart;
    const char* errPart;
  };
  const Case cases[] = {
      {{"--prefix", "Z"}, kExitAmbiguous, "  2  ZL1 ", "2 places match prefix \"Z\"; choose one with --pick N"},
      {{"--prefix", "G", "--pick", "3"}, kExitUsage, "  1  G ", "--pick 3: prefix \"G\" lists 2 places"},
      {{"--prefix", "G"}, kExitAmbiguous, "  2  GD ", "2 places match prefix \"G\""},
      {{"--country", "Atlantis"}, kExitNotFound, "", "no place in the atlas matches country \"Atlantis\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    EXPECT_EQ(run(c.args), c.status);
    EXPECT_TRUE(asked.empty());
    EXPECT_NE(out.str().find(c.outPart), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.errPart), std::string::npos) << err.str();
  }
}

TEST_F(LookupRun, APlaceKnownOnlyByItsEntityCentreIsPredictedWithANote) {
  ASSERT_EQ(run({"--prefix", "KC4AAB"}), kExitDone) << err.str();
  EXPECT_EQ(err.str(), "quorix87-predict: KC4AAB Antarctica: position is the entity centre\n");
  ASSERT_EQ(run({"--prefix", "W6ABC"}), kExitDone) << err.str();
  EXPECT_EQ(err.str(), "");
}

TEST_F(LookupRun, NoAtlasFilesIsAFileFailure) {
  fs::remove(dir / "QUORIX.ATL");
  EXPECT_EQ(run({"--prefix", "W6"}), kExitFailure);
  EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace quorix
