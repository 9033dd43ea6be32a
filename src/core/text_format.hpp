#pragma once
// The text formatter shared by the screen, the printer and the defaults-file
// writer: formatted-print templates and the plain number forms of the
// classic runtime.  Pure functions on text; no device.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorix {

// A value for a template field.  Numbers are carried as double so that a
// float argument keeps its exact binary value: rounding is done on the
// stored value (0.255f prints 0.25 in "#.##").
using FormatArg = std::variant<double, std::string>;

// Fill a template: "#" runs with an optional "." are right-aligned rounded
// number fields (the minus takes a position; a number too wide is printed
// whole after "%"); "&" takes a whole text; "\" n blanks "\" is a text field
// of n + 2 characters, cut or padded.  Other characters are literal.  With
// more values than fields the template is used again from its start; when
// the values run out, literal text up to the next field is still printed.
// A text given to a number field, or a number to a text field, is a
// programming fault and throws std::invalid_argument.
std::string formatUsing(std::string_view tmpl, const std::vector<FormatArg>& args);
std::string formatUsing(std::string_view tmpl, std::initializer_list<FormatArg> args);

// One number field on its own: intDigits "#" before the point, decimals
// after it (a point only when hasPoint).  formatUsing("##.#", {x}) equals
// numberField(x, 2, true, 1).
std::string numberField(double value, int intDigits, bool hasPoint, int decimals);

// The plain decimal form of a single-precision value: at most seven
// significant digits, shortest form, no zero before the point (".5"), an
// exponent form ("1.234568E+07", "1.1E-07") where seven-digit plain decimal
// does not hold it.  No sign blank: "-.5", "12".  Non-finite values print
// as "INF", "-INF" and "NAN".
std::string plainNumber(float value);

// STR$ form: a blank for a non-negative sign, or "-", then plainNumber.
std::string numberText(float value);

// PRINT form of a number item: numberText plus the trailing blank.
std::string numberItem(float value);

// Blanks that move a 0-based column to the next multiple of 14, at least one.
std::string zoneStep(std::size_t column);

}  // namespace quorix
