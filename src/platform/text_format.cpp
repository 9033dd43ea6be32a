/*
 * Writes numbers as text padded with blanks, each form built on the simpler one before it.
 */
#include "platform/text_format.hpp"

namespace quorix {
// Placeholder until the formatter lands.
std::string formatUsing(std::string_view tmpl, const std::vector<FormatArg>&) { return std::string(tmpl); }
std::string formatUsing(std::string_view tmpl, std::initializer_list<FormatArg> args) {
  return formatUsing(tmpl, std::vector<FormatArg>(args));
}
std::string plainNumber(float value) { return std::to_string(value); }
// The blank takes the place of a minus sign, so 2 and -2 come out equally wide.
std::string numberText(float value) { return (value < 0 ? "" : " ") + plainNumber(value); }
std::string numberItem(float value) { return numberText(value) + " "; }
// At least one blank: column 13 gives 1, column 14 gives 14.
std::string zoneStep(std::size_t column) { return std::string(14 - column % 14, ' '); }
}  // namespace quorix
