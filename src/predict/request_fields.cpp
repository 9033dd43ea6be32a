#include "predict/request_fields.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/maidenhead.hpp"
#include "core/numeric.hpp"
#include "host/time_zone.hpp"
#include "predict/sea_source.hpp"
#include "predict/tool_clock.hpp"
#include "prediction/home_zone.hpp"
#include "prediction/time_rules.hpp"
#include "prediction/signal_request.hpp"
#include "settings/band_table.hpp"
#include "settings/setting_values.hpp"

namespace quorix {

namespace {

// "field "<key>"<where> <problem>", the one shape of every field complaint.
RequestError fieldError(const char* key, std::string_view where, std::string_view problem) {
  std::string message = std::string("field \"") + key + "\"";
  message += where;
  message += ' ';
  message += problem;
  return RequestError(message);
}

RequestError missingField(const char* key, std::string_view where) {
  std::string message = std::string("missing field \"") + key + "\"";
  message += where;
  return RequestError(message);
}

double number(const JsonField& f, const char* key, std::string_view where = "") {
  if (f.kind == JsonKind::missing) throw missingField(key, where);
  if (f.kind != JsonKind::number) throw fieldError(key, where, "must be a number");
  if (!std::isfinite(f.number)) throw fieldError(key, where, "is not finite");
  return f.number;
}

float real(const JsonField& f, const char* key, std::string_view where = "") {
  const double d = number(f, key, where);
  if (std::fabs(d) > 3.4e38) throw fieldError(key, where, "is out of range");
  return static_cast<float>(d);
}

float antennaHeight(const JsonField& f, const char* key, std::string_view where) {
  const float metres = real(f, key, where);
  if (metres < 0.0f || metres > kHighestAntennaMetres) throw fieldError(key, where, "must be from 0 to 1000 (metres)");
  return metres;
}

float antennaGain(const JsonField& f, const char* key, std::string_view where) {
  const float dbi = real(f, key, where);
  if (std::fabs(dbi) > kAntennaGainLimitDbi) throw fieldError(key, where, "must be from -40 to 40 (dBi)");
  return dbi;
}

int integer(const JsonField& f, const char* key, std::string_view where = "") {
  const double d = number(f, key, where);
  if (d != std::trunc(d) || d < -32768 || d > 32767) {
    throw fieldError(key, where, "must be a whole number from -32768 to 32767");
  }
  return static_cast<int>(d);
}

bool flag(const JsonField& f, const char* key, bool fallback, bool required) {
  if (f.kind == JsonKind::missing) {
    if (required) throw missingField(key, "");
    return fallback;
  }
  if (f.kind != JsonKind::boolean) throw fieldError(key, "", "must be true or false");
  return f.boolean;
}

std::string text(const JsonField& f, const char* key, std::string_view where = "") {
  if (f.kind == JsonKind::missing) throw missingField(key, where);
  if (f.kind != JsonKind::text) throw fieldError(key, where, "must be a text");
  return f.text;
}

Location location(const LocationFields& f, const char* key) {
  if (f.self.kind == JsonKind::missing) throw missingField(key, "");
  if (f.self.kind != JsonKind::object) throw fieldError(key, "", "must be {\"lat\": .., \"lon\": ..}");
  const std::string where = std::string(" of \"") + key + "\"";
  if (f.grid.kind != JsonKind::missing) {
    if (f.lat.kind != JsonKind::missing || f.lon.kind != JsonKind::missing)
      throw fieldError("grid", where, "stands in place of \"lat\" and \"lon\": give one or the other");
    const std::optional<LocatorSquare> square =
        locatorSquare(text(f.grid, "grid", where));
    if (!square) throw fieldError("grid", where, "must be a grid locator of 2, 4, 6 or 8 characters");
    return Location{static_cast<float>(square->centreLat()), static_cast<float>(square->centreLon())};
  }
  const float lat = real(f.lat, "lat", where);
  const float lon = real(f.lon, "lon", where);
  // As on the command line: a latitude on the globe, a longitude within a turn either way.
  if (lat < -90.0f || lat > 90.0f) throw fieldError("lat", where, "must lie between -90 and 90");
  if (lon < -360.0f || lon > 360.0f) throw fieldError("lon", where, "must lie between -360 and 360");
  return Location{lat, lon};
}

// An hour of the day, 0 to 24 (24 is the next day's 0, as the report's
// last hour): a time outside is refused rather than wrapped into the day,
// as --utc 25:00 is.
float hour(const JsonField& f, const char* key) {
  const float h = real(f, key);
  if (h < 0.0f || h > 24.0f) throw fieldError(key, "", "must be from 0 to 24 (hours)");
  return h;
}

// A request's local_time read on the clock of the zone it names, on the
// request's date in this year of the tool's clock: the local mean time of
// that UTC, which the engine takes.
float meanTimeOfZoneClock(const std::string& zone, const PathRequest& p) {
  if (!timeZoneKnown(zone)) throw fieldError("tz", "", "names no time zone (such as America/Denver or EST5)");
  const float clock = p.localTime;
  ZoneReading reading;
  reading.year = homeClockNow().year;
  reading.month = p.month;
  reading.day = static_cast<int>(std::floor(p.day));
  reading.hour = static_cast<int>(std::floor(clock));
  reading.minute = static_cast<int>(std::floor((clock - std::floor(clock)) * 60.0f + 1e-3f));
  const double instant = epochOfZoneReadingIn(zone, reading);
  return localTimeAtUtcHour(p.home.lon, utcHoursOf(instant));
}

// The time of a request: the home station's local time, one UTC time, or
// a list of UTC hours ("day" for the 24-hour report's 25).  Exactly one.
void readTime(const RequestFields& f, JsonRequest& r) {
  const int given = (f.localTime.kind != JsonKind::missing) + (f.utcTime.kind != JsonKind::missing) +
                    (f.utcHours.kind != JsonKind::missing);
  if (given > 1) throw RequestError("give only one of \"local_time\", \"utc_time\" and \"utc_hours\"");
  PathRequest& p = r.path;
  if (f.utcTime.kind != JsonKind::missing) {
    p.localTime = localTimeAtUtcHour(p.home.lon, hour(f.utcTime, "utc_time"));
    return;
  }
  if (f.utcHours.kind == JsonKind::missing) {
    p.localTime = hour(f.localTime, "local_time");
    if (f.tz.kind != JsonKind::missing) p.localTime = meanTimeOfZoneClock(text(f.tz, "tz"), p);
    return;
  }
  const RequestError wrongHours = fieldError("utc_hours", "", "must be a list of hours or \"day\"");
  if (f.utcHours.kind == JsonKind::text) {
    if (f.utcHours.text != "day") throw wrongHours;
    for (int hour = 0; hour <= 24; ++hour) r.utcHours.push_back(static_cast<float>(hour));
  } else if (f.utcHours.kind == JsonKind::array) {
    if (f.utcHourCount == 0) throw fieldError("utc_hours", "", "must not be empty");
    if (f.utcHourCount > kMaxRequestHours) {
      throw RequestError("at most " + std::to_string(kMaxRequestHours) + " hours in \"utc_hours\"");
    }
    for (const JsonField& h : f.hours) {
      if (h.kind != JsonKind::number) throw wrongHours;
      r.utcHours.push_back(hour(h, "utc_hours"));
    }
  } else {
    throw wrongHours;
  }
  p.localTime = localTimeAtUtcHour(p.home.lon, r.utcHours.front());
}

// The signal fields as the options' texts: a mode is a text, the noise a
// text or a number (-dBW/Hz at 3 MHz), the SNR and the bandwidth numbers.
std::optional<SignalRule> signalRule(const RequestFields& f) {
  SignalRequest request;
  const auto numberText = [](const JsonField& field, const char* key) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, number(field, key));
    return std::string(buf, r.ptr);
  };
  if (f.mode.kind != JsonKind::missing) request.mode = text(f.mode, "mode");
  if (f.noise.kind == JsonKind::number) request.noise = numberText(f.noise, "noise");
  else if (f.noise.kind != JsonKind::missing) request.noise = text(f.noise, "noise");
  if (f.requiredSnr.kind != JsonKind::missing) request.requiredSnr = numberText(f.requiredSnr, "required_snr");
  if (f.bandwidth.kind != JsonKind::missing) request.bandwidth = numberText(f.bandwidth, "bandwidth");
  SignalRuleParse parse = signalRuleFrom(request);
  if (!parse.error.empty()) throw RequestError(parse.error);
  return parse.rule;
}

}  // namespace

JsonRequest checkRequest(const RequestFields& f) {
  if (f.root != JsonKind::object) throw RequestError("a request must be a JSON object");
  JsonRequest r;
  PathRequest& p = r.path;
  p.methodCode = integer(f.method, "method");
  p.home = location(f.home, "home");
  p.dx = location(f.dx, "dx");
  p.longPath = flag(f.longPath, "long_path", false, true);
  p.month = integer(f.month, "month");
  p.day = real(f.day, "day");
  readTime(f, r);
  p.SSN = real(f.ssn, "ssn");
  // Outside this range the engine's results stop being finite or meaningful
  // (an infinite LUF at 1e30), as the options menu and --ssn also refuse.
  if (!sunspotNumberInRange(p.SSN)) throw fieldError("ssn", "", "must be from 0 to 400");
  p.extraHops = f.extraHops.kind != JsonKind::missing ? integer(f.extraHops, "extra_hops") : 0;
  r.minElevation = real(f.minElevation, "min_elevation");
  r.power = real(f.power, "power");
  r.diagnostic = flag(f.diagnostic, "diagnostic", false, false);
  r.sea = f.sea.kind != JsonKind::missing ? text(f.sea, "sea") : std::string(kSeaMapFileName);
  r.signals = signalRule(f);

  if (f.bands.kind == JsonKind::missing) throw missingField("bands", "");
  if (f.bands.kind != JsonKind::array) throw fieldError("bands", "", "must be a list");
  if (f.bandCount > static_cast<std::size_t>(kBandRows)) throw RequestError("at most 10 bands");
  r.bandCount = static_cast<int>(f.bandCount);
  for (std::size_t i = 0; i < f.bandCount; ++i) {
    const BandFields& b = f.bandRows[i];
    const std::string where = " of band " + std::to_string(i + 1);
    if (b.self.kind != JsonKind::object) throw RequestError("band " + std::to_string(i + 1) + " must be an object");
    BandEntry& e = r.bands[i];
    e.frequency = real(b.freq, "freq", where);
    if (!(e.frequency > 0)) throw fieldError("freq", where, "must be above 0");
    if (e.frequency > kHighestBandMHz) throw fieldError("freq", where, "must be at most 100 (MHz)");
    e.wavelength = 300.0f / e.frequency;
    e.homeHeight = antennaHeight(b.homeHeight, "home_height", where);
    e.homePol = text(b.homePol, "home_pol", where);
    e.homeGain = antennaGain(b.homeGain, "home_gain", where);
    e.dxHeight = antennaHeight(b.dxHeight, "dx_height", where);
    e.dxPol = text(b.dxPol, "dx_pol", where);
    e.dxGain = antennaGain(b.dxGain, "dx_gain", where);
    // As the band table derives them: a polarisation text beginning with V.
    e.homeVertical = !e.homePol.empty() && e.homePol.front() == 'V';
    e.dxVertical = !e.dxPol.empty() && e.dxPol.front() == 'V';
  }
  return r;
}

}  // namespace quorix
