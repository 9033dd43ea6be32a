#include "core/text_tables.hpp"

namespace quorix {

namespace {
const std::array<std::string, 13> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                             "Aug", "Sep", "Oct", "Nov", "Dec", ""};
const std::array<std::string, 10> kKeyLabels = {"Pfx",       "Ctry",  "Lat/Lon", "Dat/Tim", "R Time",
                                                "Sh/LngPth", "ChPar", "TgPrt",   "Quit",    ""};
const std::array<std::string, 6> kGraphicsTypes = {"CGA", "EGA", "EGA-Monochrome", "VGA", "MCGA", "HERC"};
const std::string kEmpty;
}  // namespace

const std::string& monthName(int monthIndex) {
  if (monthIndex < 0 || monthIndex > 12) return kEmpty;
  return kMonths[static_cast<std::size_t>(monthIndex)];
}

const std::string& functionKeyLabel(int key) {
  if (key < 1 || key > 10) return kEmpty;
  return kKeyLabels[static_cast<std::size_t>(key - 1)];
}

const std::array<std::string, 6>& graphicsTypeNames() { return kGraphicsTypes; }

}  // namespace quorix
