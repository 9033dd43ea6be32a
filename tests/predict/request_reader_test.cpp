/*
 * Runs the same request lines through the fast reader and the general JSON parser and compares the
 * RequestFields they fill. Accepted lines must give equal fields. For malformed lines readFast has
 * to return false and read has to throw RequestError. For valid lines that readFast turns down,
 * read must still match the general parser. Each line is copied into a padded buffer first, and
 * one reader serves a whole test, so nothing may carry over between lines.
 */
#include "predict/request_reader.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace quorix {
namespace {

using nlohmann::json;

// The fast reader needs readable bytes after the line.
struct PaddedLine {
  // The filler is 'x' rather than zeros or spaces, so a reader that runs past the text meets a
  // character that cannot pass for its end.
  explicit PaddedLine(const std::string& line) : size(line.size()), bytes(line) { bytes.resize(size + kLinePadding, 'x'); }
  std::string_view view() const { return {bytes.data(), size}; }
  std::size_t size;
  std::string bytes;
};

bool readsFast(RequestReader& reader, const std::string& line, RequestFields& fields) {
  const PaddedLine p(line);
  // The second argument counts all readable bytes, text and padding together, while the view ends
  // with the text.
  return reader.readFast(p.view(), p.bytes.size(), fields);
}

// Whatever the fast reader takes, it reads as the general parser does.
TEST(RequestReader, FastReaderAgreesWithTheGeneralParser) {
  const std::string lines[] = {
      // One line in two literals.
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
      R"({"method": 1, "home": {"lat": 40.5, "lon": -75}, "dx": {"lon": 2.1e1, "x": [1, {"y": null}]},)"
      R"( "bands": [{"freq": 14, "home_pol": "Hor", "dx_pol": "V"}, {"freq": 2.1e1}, 7, []]})",
      R"(  {"power": 0.25, "ssn": 1E-3, "day": -0, "month": 12, "long_path": true, "diagnostic": false}  )",
      R"({"sea": "tab\tquote\" slash\/ back\\ nl\n", "extra_hops": 3, "min_elevation": -12.5e+2})",
      R"({"method": 1, "method": 2, "bands": [{"freq": 1}], "bands": [{"freq": 3}, {"freq": 4}]})",
      R"({"utc_hours": [0, 1.5, "two", 24], "utc_time": 7, "local_time": null, "home": "here"})",
      R"({"utc_hours": "day", "dx": {"lat": 1, "lat": 2}, "sea": 5})",
      "{\"dx_pol\": \"K\xC3\xB6ln\", \"bands\": [{\"home_pol\": \"K\xC3\xB6ln\"}]}",
      R"({"bands": [1,2,3,4,5,6,7,8,9,10,11,12]})",
      R"([1, [2, [3]]])",
      R"("just text")",
      R"(-12.5e+2)",
      "true",
      R"({})",
  };
  RequestReader reader;
  for (const std::string& line : lines) {
    RequestFields fast, general;
    ASSERT_TRUE(readsFast(reader, line, fast)) << line;
    readRequestGeneral(line, general);
    EXPECT_EQ(fast, general) << line;
  }
  RequestFields f;
  // Index 3 is the line with repeated keys, since the first two literals join into one element.
  // Its second "bands" array must replace the first whole, giving two rows and not three.
  ASSERT_TRUE(readsFast(reader, lines[3], f));
  EXPECT_EQ(f.method.number, 2) << "a repeated key: the last one holds";
  EXPECT_EQ(f.bandCount, 2u);
  EXPECT_EQ(f.bandRows[1].freq.number, 4);
  EXPECT_EQ(f.bandRows[1].homePol.kind, JsonKind::missing);
}

// Whatever the general parser rejects, the fast reader does not take
// either, wherever in the line the fault is; lines outside its common case
// are left to the general parser.
TEST(RequestReader, LeavesEverythingElseToTheGeneralParser) {
  const std::string malformed[] = {
      R"({"a": 1,})", R"([1, 2,])", R"({"a" 1})", R"({"a": 01})", R"({"a": +1})", R"({"a": .5})",
      R"({"a": 1.})", R"({"a": 1e})", R"({"a": "open)", R"({"a": tru})", R"({"a": 1} x)", R"({'a': 1})",
      "{\"a\": \"tab\tinside\"}", R"({"a": "\x"})", "", "   ", R"({"a": NaN})", R"({"a": [1 2]})",
      R"({"power": 1, "x": {"y": [1, 2,]}})", R"({"bands": [{"freq": 1,}]})", R"({"home": {"lat": 1 "lon": 2}})",
      R"({"utc_hours": [1, nul]})", "{\"a\": \"\xff\"}", R"({"a": 1}})", R"({"a": [}})",
      R"({"power": 1e999})",  // beyond a double
  };
  RequestReader reader;
  for (const std::string& line : malformed) {
    RequestFields f;
    // Checks the sample itself: a line that the library accepts would not belong in this list.
    EXPECT_FALSE(json::accept(line)) << line;
    EXPECT_FALSE(readsFast(reader, line, f)) << line;
    try {
      // The refused attempt above may have filled some fields, so read starts from empty ones.
      f = RequestFields{};
      const PaddedLine p(line);
      reader.read(p.view(), p.bytes.size(), f);
      ADD_FAILURE() << line;
    } catch (const RequestError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("malformed JSON: ", 0), 0u) << e.what();
    }
  }
  // Valid, but left to the general parser: \u escapes, deep nesting.
  const std::string deep = "{\"x\": " + std::string(40, '[') + std::string(40, ']') + "}";
  for (const std::string& line : {std::string(R"({"sea": "\u0073ea"})"), deep}) {
    RequestFields fast, general;
    EXPECT_TRUE(json::accept(line)) << line;
    EXPECT_FALSE(readsFast(reader, line, fast)) << line;
    const PaddedLine p(line);
    // Here fast is not reset after the refusal, so the comparison also fails if the attempt leaves
    // a trace.
    reader.read(p.view(), p.bytes.size(), fast);
    readRequestGeneral(line, general);
    EXPECT_EQ(fast, general) << line;
  }
  RequestFields escaped;
  readRequestGeneral(R"({"sea": "\u0073ea"})", escaped);
  EXPECT_EQ(escaped.sea.text, "sea");
}

}  // namespace
}  // namespace quorix
