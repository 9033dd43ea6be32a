#include "core/maidenhead.hpp"

#include <cmath>

namespace quorix {

namespace {

// Each pair splits the one before into `divisions` parts (per axis) and is
// written from `first`: 'A' with 18 fields, '0' with 10 squares, 'A' with
// 24 subsquares, '0' with 10 extended squares.
struct PairRule {
  char first;
  int divisions;
};
constexpr PairRule kPairs[] = {{'A', 18}, {'0', 10}, {'A', 24}, {'0', 10}};

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The 0-based index the character gives in a pair of this rule, or -1.
int indexOf(char c, const PairRule& rule) {
  const int i = upper(c) - rule.first;
  return (i >= 0 && i < rule.divisions) ? i : -1;
}

}  // namespace

std::optional<LocatorSquare> locatorSquare(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 2 || n > 8 || n % 2 != 0) return std::nullopt;
  LocatorSquare sq{-90.0, -180.0, 180.0, 360.0};
  for (std::size_t pair = 0; pair < n / 2; ++pair) {
    const PairRule& rule = kPairs[pair];
    const int lonIndex = indexOf(text[2 * pair], rule);
    const int latIndex = indexOf(text[2 * pair + 1], rule);
    if (lonIndex < 0 || latIndex < 0) return std::nullopt;
    sq.width /= rule.divisions;
    sq.height /= rule.divisions;
    sq.west += lonIndex * sq.width;
    sq.south += latIndex * sq.height;
  }
  return sq;
}

std::optional<std::string> canonicalLocator(std::string_view text) {
  if (!locatorSquare(text)) return std::nullopt;
  std::string s(text);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = upper(s[i]);
    if (i == 4 || i == 5) s[i] = static_cast<char>(s[i] - 'A' + 'a');
  }
  return s;
}

std::string locatorProblem(std::string_view text) {
  if (locatorSquare(text)) return {};
  std::string problem = "needs a grid locator of 2, 4, 6 or 8 characters (such as FN31pr), not \"" + std::string(text) +
                        "\"";
  const std::size_t n = text.size();
  if (n < 2 || n > 8 || n % 2 != 0) return problem;
  for (std::size_t i = 0; i < n; ++i) {
    const PairRule& rule = kPairs[i / 2];
    if (indexOf(text[i], rule) >= 0) continue;
    const char last = static_cast<char>(rule.first + rule.divisions - 1);
    return problem + ": character " + std::to_string(i + 1) + " (" + std::string(1, text[i]) + ") is out of range (" +
           std::string(1, rule.first) + " to " + std::string(1, last) + ")";
  }
  return problem;
}

std::string locatorOf(double lat, double lonEast, int characters) {
  if (characters != 2 && characters != 4 && characters != 6 && characters != 8) characters = 6;
  // Offsets from the south-west corner of the grid, the east one in [0, 360).
  double x = std::fmod(lonEast + 180.0, 360.0);
  if (x < 0.0) x += 360.0;
  if (!(x >= 0.0 && x < 360.0)) x = 0.0;  // an infinite or NaN longitude
  double y = lat + 90.0;
  if (!(y > 0.0)) y = 0.0;
  if (y > 180.0) y = 180.0;  // beyond a pole: the last row, as the pole itself
  double width = 360.0;
  double height = 180.0;
  std::string s;
  for (int pair = 0; pair < characters / 2; ++pair) {
    const PairRule& rule = kPairs[pair];
    width /= rule.divisions;
    height /= rule.divisions;
    int i = static_cast<int>(std::floor(x / width));
    int j = static_cast<int>(std::floor(y / height));
    // The north pole (and rounding at an edge) belongs to the last row.
    if (i > rule.divisions - 1) i = rule.divisions - 1;
    if (j > rule.divisions - 1) j = rule.divisions - 1;
    x -= i * width;
    y -= j * height;
    const char base = pair == 2 ? 'a' : rule.first;
    s += static_cast<char>(base + i);
    s += static_cast<char>(base + j);
  }
  return s;
}

}  // namespace quorix
