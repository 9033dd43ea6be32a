#include "host/time_zone.hpp"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>

namespace quorix {

namespace fs = std::filesystem;

namespace {

fs::path zoneFolder() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? fs::path(dir) : fs::path("/usr/share/zoneinfo");
}

// A file of the zone database begins with its magic "TZif".
bool zoneFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && std::string(magic, 4) == "TZif";
}

bool posixRule(const std::string& zone) {
  static const std::regex rule(
      "(<[A-Za-z0-9+-]{3,}>|[A-Za-z]{3,})[+-]?[0-9]{1,2}(:[0-9]{1,2}){0,2}"
      "((<[A-Za-z0-9+-]{3,}>|[A-Za-z]{3,})([+-]?[0-9]{1,2}(:[0-9]{1,2}){0,2})?(,[^,]+,[^,]+)?)?");
  return std::regex_match(zone, rule);
}

}  // namespace

bool timeZoneKnown(const std::string& zone) {
  if (zone.empty()) return false;
  const std::string name = zone.front() == ':' ? zone.substr(1) : zone;
  if (name.empty() || name.find("..") != std::string::npos) return false;
  if (name.front() == '/') return zoneFile(name);
  return zoneFile(zoneFolder() / name) || posixRule(name);
}

std::string machineTimeZone() {
  std::ifstream in("/etc/timezone");
  std::string line;
  if (std::getline(in, line) && !line.empty()) return line;
  std::error_code ec;
  const fs::path target = fs::read_symlink("/etc/localtime", ec);
  if (!ec) {
    const std::string text = target.string();
    const std::size_t at = text.find("zoneinfo/");
    if (at != std::string::npos) return text.substr(at + 9);
  }
  return "UTC";
}

std::optional<std::string> takeTimeZoneOption(std::vector<std::string>& args, std::string& error) {
  static const std::string kName = "--tz";
  std::optional<std::string> zone;
  for (std::size_t i = 0; i < args.size();) {
    std::size_t taken = 0;
    if (args[i] == kName) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--tz needs a time zone (such as America/Denver or EST5)";
        return std::nullopt;
      }
      zone = args[i + 1];
      taken = 2;
    } else if (args[i].rfind(kName + "=", 0) == 0) {
      zone = args[i].substr(kName.size() + 1);
      taken = 1;
    }
    if (taken == 0) {
      ++i;
      continue;
    }
    if (!timeZoneKnown(*zone)) {
      error = "--tz: no time zone is called \"" + *zone + "\" (a name such as America/Denver, or a rule such as EST5)";
      return std::nullopt;
    }
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + taken));
  }
  return zone;
}

void useTimeZone(const std::string& zone) {
  ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
}

std::string timeZoneNotice(const std::string& program) {
  const char* tz = std::getenv("TZ");
  if (!tz) return {};
  std::string zone = tz;
  if (!zone.empty() && zone.front() == ':') zone.erase(0, 1);
  const std::string machine = machineTimeZone();
  if (zone == machine) return {};
  if (zone.empty()) zone = "UTC";
  return program + ": the home clock is in the time zone " + zone + " (the machine's is " + machine + ")";
}

}  // namespace quorix
