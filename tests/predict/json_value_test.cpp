#include "predict/json_value.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quorix {
namespace {

using nlohmann::json;

// The fast reader's value equals the general parser's.
bool sameValue(const JsonValue& v, const json& j) {
  switch (v.type) {
    case JsonValue::Type::null: return j.is_null();
    case JsonValue::Type::boolean: return j.is_boolean() && j.get<bool>() == v.boolean;
    case JsonValue::Type::number: return j.is_number() && j.get<double>() == v.number;
    case JsonValue::Type::text: return j.is_string() && j.get<std::string>() == v.text;
    case JsonValue::Type::array:
      if (!j.is_array() || j.size() != v.items.size()) return false;
      for (std::size_t i = 0; i < v.items.size(); ++i) {
        if (!sameValue(v.items[i], j[i])) return false;
      }
      return true;
    case JsonValue::Type::object:
      if (!j.is_object()) return false;
      for (auto it = j.begin(); it != j.end(); ++it) {
        const JsonValue* m = v.find(it.key());
        if (m == nullptr || !sameValue(*m, it.value())) return false;
      }
      return true;
  }
  return false;
}

TEST(FastJsonReader, AgreesWithTheGeneralParser) {
  const char* lines[] = {
      R"({"method": 1, "home": {"lat": 40.5, "lon": -75}, "bands": [{"freq": 14}, {"freq": 2.1e1}]})",
      R"(  {"a": [], "b": {}, "c": [true, false, null], "d": -0, "e": 1E-3, "f": 0.25}  )",
      R"({"text": "tab\tquote\" slash\/ back\\ nl\n"})",
      R"({"k": 1, "k": 2})",  // a repeated key: the last one holds
      R"([1, [2, [3]]])",
      R"("just text")",
      R"(-12.5e+2)",
  };
  for (const char* line : lines) {
    const auto fast = readJsonFast(line);
    ASSERT_TRUE(fast.has_value()) << line;
    EXPECT_TRUE(sameValue(*fast, json::parse(line))) << line;
  }
}

// Whatever the general parser rejects, the fast reader does not take
// either; lines outside its common case are left to the general parser.
TEST(FastJsonReader, LeavesEverythingElseToTheGeneralParser) {
  const char* malformed[] = {
      R"({"a": 1,})", R"([1, 2,])", R"({"a" 1})", R"({"a": 01})", R"({"a": +1})", R"({"a": .5})",
      R"({"a": 1.})", R"({"a": 1e})", R"({"a": "open)", R"({"a": tru})", R"({"a": 1} x)", R"({'a': 1})",
      "{\"a\": \"line\nbreak\"}", R"({"a": "\x"})", "", "   ", R"({"a": NaN})",
  };
  for (const char* line : malformed) {
    EXPECT_FALSE(json::accept(line)) << line;
    EXPECT_FALSE(readJsonFast(line).has_value()) << line;
  }
  // A number beyond a double: the general parser decides (the request
  // check then calls it not finite).
  EXPECT_FALSE(readJsonFast(R"({"a": 1e999})").has_value());
  // Valid, but left to the general parser: \u escapes, non-ASCII text,
  // very deep nesting.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  for (const std::string& line : {std::string(R"({"sea": "\u0073ea"})"), std::string("{\"name\": \"K\xC3\xB6ln\"}"), deep}) {
    EXPECT_TRUE(json::accept(line)) << line;
    EXPECT_FALSE(readJsonFast(line).has_value()) << line;
  }
}

}  // namespace
}  // namespace quorix
