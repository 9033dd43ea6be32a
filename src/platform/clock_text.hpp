#pragma once
// The date and time texts of the classic clock from seconds since the epoch,
// in the machine's local time zone.
#include <string>

namespace quorix {

std::string localDateText(double epochSeconds);  // "mm-dd-yyyy"
std::string localTimeText(double epochSeconds);  // "hh:mm:ss", 24-hour clock

// Seconds since the epoch of a local "mm-dd-yyyy hh:mm:ss"; false when the
// text is not in that form or names no real date and time.
bool parseLocalClock(const std::string& text, double& epochSeconds);

}  // namespace quorix
