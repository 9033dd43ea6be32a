#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/option_grammar.hpp"

namespace quorix {
namespace {

struct Seen {
  std::vector<std::string> taken;  // "--name value" in the order read
};

Seen* gSeen = nullptr;

std::string record(const char* name, const std::string& value) {
  gSeen->taken.push_back(std::string(name) + (value.empty() ? "" : " " + value));
  return value == "bad" ? std::string(name) + " is bad" : std::string();
}

struct Target {};
const OptionRow<Target> kRows[] = {
    {"--lat", "DEG", "latitude", [](Target&, const std::string& v) { return record("--lat", v); }, 1u},
    {"--long", "", "long path", [](Target&, const std::string& v) { return record("--long", v); }, 3u},
    {"--format", "F", "form", [](Target&, const std::string& v) { return record("--format", v); }, 1u},
    {"--step", "DEG", "grid step", [](Target&, const std::string& v) { return record("--step", v); }, 2u},
};

struct Parsed {
  OptionsOutcome outcome;
  std::vector<std::string> taken;
};

Parsed parse(std::vector<std::string> args, unsigned mode = 1u) {
  Seen seen;
  gSeen = &seen;
  Target t;
  Parsed p{parseOptionRows<Target>(
               args, kRows, mode, t,
               [](unsigned modes) { return std::string(modes == 2u ? "the second mode" : "the first mode"); }),
           {}};
  p.taken = seen.taken;
  return p;
}

TEST(OptionGrammar, BothFormsAndValuesThatBeginWithOneDash) {
  const Parsed p = parse({"--lat", "-33.9", "--long", "--format=csv", "--lat=-.5", "--lat", "-"});
  EXPECT_EQ(p.outcome.error, "");
  EXPECT_EQ(p.taken, (std::vector<std::string>{"--lat -33.9", "--long", "--format csv", "--lat -.5", "--lat -"}));
}

TEST(OptionGrammar, ComplaintsComeInTheOrderOfTheArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
    bool unknown;
  };
  const Case cases[] = {
      {{"--lat"}, "--lat needs a value", false},
      {{"--lat", "--long"}, "--lat needs a value", false},  // not the latitude "--long"
      {{"--lat="}, "--lat needs a value", false},
      {{"--lat", ""}, "--lat needs a value", false},
      {{"--long=yes"}, "--long takes no value", false},
      {{"--lat", "bad", "--bogus"}, "--lat is bad", false},
      {{"--bogus", "--lat", "bad"}, "unknown option: --bogus", true},
      {{"--lat", "1", "stray"}, "unknown option: stray", true},
      {{"--lattitude", "1"}, "unknown option: --lattitude (did you mean --lat?)", true},
      {{"--fromat=csv"}, "unknown option: --fromat=csv (did you mean --format?)", true},
      {{"-lat", "1"}, "unknown option: -lat (did you mean --lat?)", true},
      {{"--step", "2"}, "unknown option: --step (--step is an option of the second mode)", true},
      {{"--"}, "unknown option: --", true},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.args);
    EXPECT_EQ(p.outcome.error, c.error) << c.args[0];
    EXPECT_EQ(p.outcome.unknown, c.unknown) << c.args[0];
  }
  // The other mode's rows are its own: --step taken there, --lat not.
  EXPECT_EQ(parse({"--step", "2", "--long"}, 2u).outcome.error, "");
  EXPECT_EQ(parse({"--lat", "2"}, 2u).outcome.error, "unknown option: --lat (--lat is an option of the first mode)");
}

TEST(OptionGrammar, NearestNameIsASlipNotAnotherWord) {
  const std::vector<std::string_view> names = {"--summary", "--report", "--home-lat", "--home-lon", "--lat"};
  EXPECT_EQ(nearestOptionName("--sumary", names), "--summary");
  EXPECT_EQ(nearestOptionName("--home-lt=5", names), "--home-lat");
  EXPECT_EQ(nearestOptionName("--reprot", names), "--report");
  EXPECT_EQ(nearestOptionName("--bogus", names), "");
  EXPECT_EQ(nearestOptionName("--", names), "");
}

TEST(OptionGrammar, HelpLinesComeFromTheRows) {
  Target t;
  (void)t;
  EXPECT_EQ(optionRowsHelp<Target>(kRows, 1u),
            "  --lat DEG            latitude\n"
            "  --long               long path\n"
            "  --format F           form\n");
  const std::vector<std::string_view> names = {"--antenna-pattern"}, values = {"H,POL,DBI"}, helps = {"first\nsecond"};
  EXPECT_EQ(optionHelpLines(names, values, helps),
            "  --antenna-pattern H,POL,DBI\n"
            "                       first\n"
            "                       second\n");
}

}  // namespace
}  // namespace quorix
