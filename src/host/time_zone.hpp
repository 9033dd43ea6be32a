#pragma once
// The home's time zone as the machine knows zones: a name of the zone
// database (America/Denver) or a POSIX rule (EST5, <-0701>7:01:12), used by
// both programs through TZ.  The C library reads a name it does not know as
// UTC without a word; here such a name is refused.
#include <optional>
#include <string>
#include <vector>

namespace quorix {

// True for a zone the database holds (a file of it under $TZDIR or
// /usr/share/zoneinfo) or a well-formed POSIX rule.
bool timeZoneKnown(const std::string& zone);

// The machine's own zone (/etc/timezone, else what /etc/localtime names),
// "UTC" when neither says.
std::string machineTimeZone();

// Removes "--tz ZONE" (or --tz=ZONE) from args and returns ZONE; error is
// set for a missing or unknown zone.
std::optional<std::string> takeTimeZoneOption(std::vector<std::string>& args, std::string& error);

// Makes `zone` the home zone of the process (TZ, read again at once).
void useTimeZone(const std::string& zone);

// The one line a program says at start when the zone it uses (TZ) is not
// the machine's; empty when it is.
std::string timeZoneNotice(const std::string& program);

}  // namespace quorix
