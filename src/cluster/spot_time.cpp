#include "cluster/spot_time.hpp"

namespace quorix {

UtcSeconds spotInstant(int minuteOfDay, UtcSeconds received) {
  using namespace std::chrono;
  if (minuteOfDay < 0 || minuteOfDay >= 24 * 60) return received;
  constexpr minutes kClockAhead{10};
  const sys_days today = floor<days>(received + kClockAhead);
  UtcSeconds stamp = today + minutes(minuteOfDay);
  if (stamp > received + kClockAhead) stamp -= days(1);
  return stamp;
}

UtcParts utcParts(UtcSeconds instant) {
  using namespace std::chrono;
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  const auto sinceMidnight = instant - day;
  UtcParts parts;
  parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
  parts.hours = static_cast<float>(static_cast<double>(sinceMidnight.count()) / 3600.0);
  return parts;
}

}  // namespace quorix
