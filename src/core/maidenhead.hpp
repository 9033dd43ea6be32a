#pragma once
// Maidenhead grid locators: the field (two letters A-R, 20 by 10 degrees),
// square (two digits, 2 by 1 degrees), subsquare (two letters A-X, 5 by 2.5
// minutes) and extended square (two digits, 30 by 15 seconds) of a
// position.  Pure; longitudes east-positive, as the program stores them.
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

struct LocatorSquare {
  double south = 0.0;  // degrees
  double west = 0.0;   // degrees, east-positive
  double height = 0.0;
  double width = 0.0;
  double centreLat() const { return south + height / 2.0; }
  double centreLon() const { return west + width / 2.0; }
};

// The square a locator of 2, 4, 6 or 8 characters names (letters of either
// case; outer blanks are not allowed).  Empty for any other text.
std::optional<LocatorSquare> locatorSquare(std::string_view text);

// The locator's canonical spelling: fields upper case, subsquare lower case
// ("fn31PR" -> "FN31pr").  Empty when the text is no locator.
std::optional<std::string> canonicalLocator(std::string_view text);

// Why text is no locator, as the end of a complaint about an option or
// a field: "needs a grid locator of 2, 4, 6 or 8 characters (such as
// FN31pr), not \"DM79zz\": character 5 (z) is out of range (A to X)".
// Empty when it is one.
std::string locatorProblem(std::string_view text);

// The locator of `characters` (2, 4, 6 or 8; others give 6) holding the
// position.  Latitude 90 lies in the top row of squares; longitudes are
// taken modulo 360, so 180 east is 180 west (field A).
std::string locatorOf(double lat, double lonEast, int characters = 6);

}  // namespace quorix
