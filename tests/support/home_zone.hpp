#pragma once
// The home's time zone for the length of a test: TZ set (and read again by
// the C library), the zone before it restored afterwards.  A home at 75 W
// keeps local mean time on EST5 (no daylight saving): the tests written
// for mean time run on it unchanged.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace quorix::test {

class HomeZone {
 public:
  explicit HomeZone(const std::string& zone) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
  }
  ~HomeZone() {
    if (before_) ::setenv("TZ", before_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  HomeZone(const HomeZone&) = delete;
  HomeZone& operator=(const HomeZone&) = delete;

 private:
  std::optional<std::string> before_;
};

}  // namespace quorix::test
