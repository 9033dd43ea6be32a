#include "predict/request_fields.hpp"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/maidenhead.hpp"
#include "core/numeric.hpp"
#include "host/time_zone.hpp"
#include "predict/sea_source.hpp"
#include "predict/solar_sunspots.hpp"
#include "predict/tool_clock.hpp"
#include "prediction/home_zone.hpp"
#include "prediction/range_azimuth.hpp"
#include "prediction/report_hours.hpp"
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

// "Hor" or "Ver" (or "Vert"), either case; "Xyz" or "" is no polarisation.
std::string polarisation(const JsonField& f, const char* key, std::string_view where) {
  if (f.kind == JsonKind::missing) throw missingField(key, where);
  if (f.kind != JsonKind::text) throw fieldError(key, where, "must be a text");
  if (!polarisationKnown(f.text)) throw fieldError(key, where, std::string("must be ") + kPolarisationLimits);
  return f.text;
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
    // The printed report's hours, 0 to 24.
    for (int hour = 0; hour < kReportHours; ++hour) r.utcHours.push_back(static_cast<float>(hour));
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
// A field the request does not name takes its option's value; then they
// are judged together as the options are.
std::optional<SignalRule> signalRule(const RequestFields& f, const SignalRequest& defaults) {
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
  if (!request.mode) request.mode = defaults.mode;
  if (!request.noise) request.noise = defaults.noise;
  if (!request.requiredSnr) request.requiredSnr = defaults.requiredSnr;
  if (!request.bandwidth) request.bandwidth = defaults.bandwidth;
  SignalRuleParse parse = signalRuleFrom(request);
  if (!parse.error.empty()) throw RequestError(parse.error);
  return parse.rule;
}

// Every unknown field and every field of the wrong kind, in one list: a
// request written against another version of the fields is told all its
// mistakes at once.
std::vector<std::string> kindProblems(const RequestFields& f) {
  std::vector<std::string> problems;
  for (const std::string& name : f.unknown) problems.push_back("unknown field " + name);
  const auto expect = [&problems](const JsonField& field, std::string_view key, std::string_view where,
                                  std::initializer_list<JsonKind> kinds, std::string_view what) {
    if (field.kind == JsonKind::missing) return;
    if (std::find(kinds.begin(), kinds.end(), field.kind) != kinds.end()) return;
    problems.push_back("field \"" + std::string(key) + "\"" + std::string(where) + " must be " + std::string(what));
  };
  using K = JsonKind;
  const std::pair<const JsonField*, const char*> numbers[] = {{&f.method, "method"},
                                                              {&f.month, "month"},
                                                              {&f.day, "day"},
                                                              {&f.localTime, "local_time"},
                                                              {&f.utcTime, "utc_time"},
                                                              {&f.extraHops, "extra_hops"},
                                                              {&f.minElevation, "min_elevation"},
                                                              {&f.power, "power"},
                                                              {&f.requiredSnr, "required_snr"},
                                                              {&f.bandwidth, "bandwidth"}};
  for (const auto& [field, key] : numbers) expect(*field, key, "", {K::number}, "a number");
  expect(f.ssn, "ssn", "", {K::number, K::text}, "a number, \"now\" or \"predicted\"");
  expect(f.longPath, "long_path", "", {K::boolean}, "true or false");
  expect(f.diagnostic, "diagnostic", "", {K::boolean}, "true or false");
  expect(f.sea, "sea", "", {K::text}, "a text");
  expect(f.mode, "mode", "", {K::text}, "a text");
  expect(f.noise, "noise", "", {K::text, K::number}, "a text or a number");
  for (const auto& [loc, key] : {std::pair{&f.home, "home"}, std::pair{&f.dx, "dx"}}) {
    expect(loc->self, key, "", {K::object}, "{\"lat\": .., \"lon\": ..} or {\"grid\": ..}");
    const std::string where = std::string(" of \"") + key + "\"";
    expect(loc->lat, "lat", where, {K::number}, "a number");
    expect(loc->lon, "lon", where, {K::number}, "a number");
    expect(loc->grid, "grid", where, {K::text}, "a text");
  }
  expect(f.bands, "bands", "", {K::array}, "a list");
  for (std::size_t i = 0; i < f.bandCount && i < f.bandRows.size(); ++i) {
    const BandFields& b = f.bandRows[i];
    const std::string where = " of band " + std::to_string(i + 1);
    if (b.self.kind != K::object) {
      problems.push_back("band " + std::to_string(i + 1) + " must be an object");
      continue;
    }
    for (const auto& [field, key] :
         {std::pair{&b.freq, "freq"}, std::pair{&b.homeHeight, "home_height"}, std::pair{&b.homeGain, "home_gain"},
          std::pair{&b.dxHeight, "dx_height"}, std::pair{&b.dxGain, "dx_gain"}})
      expect(*field, key, where, {K::number}, "a number");
    expect(b.homePol, "home_pol", where, {K::text}, "a text");
    expect(b.dxPol, "dx_pol", where, {K::text}, "a text");
  }
  expect(f.utcHours, "utc_hours", "", {K::array, K::text}, "a list of hours or \"day\"");
  for (const JsonField& h : f.hours) {
    if (h.kind != K::number) {
      problems.push_back("field \"utc_hours\" must be a list of hours or \"day\"");
      break;
    }
  }
  return problems;
}

// A missing field's complaint, saying why the settings could not stand in.
RequestError missingWithout(const char* key, const RequestDefaults& d) {
  std::string message = std::string("missing field \"") + key + "\"";
  if (!d.settingsProblem.empty()) message += " (" + d.settingsProblem + ")";
  return RequestError(message);
}

// "ssn": "now" or "predicted" (or, without "ssn", --ssn now or --ssn
// predicted) for the request's month, from the run's solar indices.
float solarSunspots(const JsonField& ssn, const RequestDefaults& d, int month) {
  const std::optional<SunspotSource> source = ssn.kind == JsonKind::text ? sunspotSourceNamed(ssn.text)
                                                                         : d.sunspotSource;
  if (!source) throw fieldError("ssn", "", "must be a number, \"now\" or \"predicted\"");
  const std::string name = source == SunspotSource::now ? "now" : "predicted";
  if (!d.solar) throw RequestError("field \"ssn\" \"" + name + "\": no solar indices can be had here");
  if (month < 1 || month > 12) throw fieldError("month", "", "must be from 1 to 12");
  std::string fault;
  const std::optional<SunspotPick> pick = pickSunspot(*source, d.solar->indices(),
                                                      predictionMonth(monthAt(d.solar->now()), month), fault);
  if (!pick) throw RequestError("field \"ssn\" \"" + name + "\": " + fault);
  return pick->ssn;
}

// The band-table row whose antennas a band given by its frequency alone
// takes: that frequency's, else the nearest one's.
const BandEntry* nearestRow(const ProgramSettings& s, float frequency) {
  const BandEntry* nearest = nullptr;
  for (int row = 1; row <= s.bandCount && row <= kBandRows; ++row) {
    const BandEntry& b = s.band(row);
    if (nearest == nullptr || std::fabs(b.frequency - frequency) < std::fabs(nearest->frequency - frequency))
      nearest = &b;
  }
  return nearest;
}

}  // namespace

JsonRequest checkRequest(const RequestFields& f, const RequestDefaults& d) {
  if (f.root != JsonKind::object) throw RequestError("a request must be a JSON object");
  if (const std::vector<std::string> problems = kindProblems(f); !problems.empty()) {
    std::string message;
    for (const std::string& p : problems) message += (message.empty() ? "" : "; ") + p;
    throw RequestError(message);
  }
  const ProgramSettings* s = d.settings ? &*d.settings : nullptr;
  const auto given = [](const JsonField& field) { return field.kind != JsonKind::missing; };
  JsonRequest r;
  PathRequest& p = r.path;
  if (given(f.method) || !s) {
    if (!given(f.method)) throw missingWithout("method", d);
    p.methodCode = integer(f.method, "method");
    if (!methodCodeInRange(p.methodCode)) throw fieldError("method", "", std::string("must be ") + kMethodCodeLimits);
  } else {
    p.methodCode = s->methodCode;
  }
  if (f.home.self.kind == JsonKind::missing && s) p.home = s->home;
  else if (f.home.self.kind == JsonKind::missing) throw missingWithout("home", d);
  else p.home = location(f.home, "home");
  p.dx = location(f.dx, "dx");
  if (samePlace(p.home, p.dx)) throw RequestError("\"home\" and \"dx\" are one place: there is no path to predict");
  p.longPath = flag(f.longPath, "long_path", false, false);
  if (given(f.month) || d.month == 0) {
    if (!given(f.month)) throw missingWithout("month", d);
    p.month = integer(f.month, "month");
  } else {
    p.month = d.month;
  }
  if (given(f.day) || d.month == 0) {
    if (!given(f.day)) throw missingWithout("day", d);
    p.day = real(f.day, "day");
  } else {
    p.day = d.day;
  }
  const bool timeGiven = given(f.localTime) || given(f.utcTime) || given(f.utcHours);
  if (timeGiven || (d.utcHours.empty() && !d.localTime)) {
    if (!timeGiven) throw missingWithout("local_time", d);
    readTime(f, r);
  } else if (!d.utcHours.empty()) {
    // The command line's --utc: one hour, or a day's list.
    if (d.utcHours.size() > 1) r.utcHours = d.utcHours;
    p.localTime = localTimeAtUtcHour(p.home.lon, d.utcHours.front());
  } else {
    p.localTime = *d.localTime;
  }
  if (f.ssn.kind == JsonKind::text || (!given(f.ssn) && d.sunspotSource)) {
    p.SSN = solarSunspots(f.ssn, d, p.month);
  } else if (given(f.ssn) || !s) {
    if (!given(f.ssn)) throw missingWithout("ssn", d);
    p.SSN = real(f.ssn, "ssn");
  } else {
    p.SSN = s->sunspotNumber;
  }
  // Outside this range the engine's results stop being finite or meaningful
  // (an infinite LUF at 1e30), as the options menu and --ssn also refuse.
  if (!sunspotNumberInRange(p.SSN)) throw fieldError("ssn", "", "must be from 0 to 400");
  p.extraHops = given(f.extraHops) ? integer(f.extraHops, "extra_hops") : 0;
  if (p.extraHops < 0 || p.extraHops > kMaxExtraHops)
    throw fieldError("extra_hops", "",
                     "must be from 0 to " + std::to_string(kMaxExtraHops) + " (hops beyond the path's own)");
  if (given(f.minElevation) || !s) {
    if (!given(f.minElevation)) throw missingWithout("min_elevation", d);
    r.minElevation = real(f.minElevation, "min_elevation");
  } else {
    r.minElevation = s->minElevation;
  }
  if (!minElevationInRange(r.minElevation))
    throw fieldError("min_elevation", "", std::string("must be from ") + kMinElevationLimits + " (degrees)");
  if (given(f.power) || !s) {
    if (!given(f.power)) throw missingWithout("power", d);
    r.power = real(f.power, "power");
  } else {
    r.power = s->transmitterPower;
  }
  if (!powerInRange(r.power)) throw fieldError("power", "", "must be above 0 W");
  r.diagnostic = flag(f.diagnostic, "diagnostic", false, false);
  r.sea = given(f.sea) ? text(f.sea, "sea") : std::string(kSeaMapFileName);
  r.signals = signalRule(f, d.signals);

  if (!given(f.bands) && s) {
    r.bandCount = std::min(s->bandCount, kBandRows);
    for (int row = 1; row <= r.bandCount; ++row) r.bands[static_cast<std::size_t>(row - 1)] = s->band(row);
    return r;
  }
  if (!given(f.bands)) throw missingWithout("bands", d);
  if (f.bandCount > static_cast<std::size_t>(kBandRows)) throw RequestError("at most 10 bands");
  r.bandCount = static_cast<int>(f.bandCount);
  for (std::size_t i = 0; i < f.bandCount; ++i) {
    const BandFields& b = f.bandRows[i];
    const std::string where = " of band " + std::to_string(i + 1);
    BandEntry& e = r.bands[i];
    e.frequency = real(b.freq, "freq", where);
    if (!(e.frequency > kLowestBandMHz)) throw fieldError("freq", where, "must be above 1 (MHz)");
    if (e.frequency > kHighestBandMHz) throw fieldError("freq", where, "must be at most 100 (MHz)");
    e.wavelength = 300.0f / e.frequency;
    // A band's missing antenna fields are those of the band table's row of
    // its frequency, or of the nearest row.
    const BandEntry* row = s ? nearestRow(*s, e.frequency) : nullptr;
    const auto orRow = [&](const JsonField& field, const char* key, auto fromRow, auto read) {
      if (given(field) || row == nullptr) return read(field, key, where);
      return fromRow(*row);
    };
    e.homeHeight = orRow(
        b.homeHeight, "home_height", [](const BandEntry& t) { return t.homeHeight; }, antennaHeight);
    e.homePol = orRow(
        b.homePol, "home_pol", [](const BandEntry& t) { return t.homePol; }, polarisation);
    e.homeGain = orRow(
        b.homeGain, "home_gain", [](const BandEntry& t) { return t.homeGain; }, antennaGain);
    e.dxHeight = orRow(
        b.dxHeight, "dx_height", [](const BandEntry& t) { return t.dxHeight; }, antennaHeight);
    e.dxPol = orRow(
        b.dxPol, "dx_pol", [](const BandEntry& t) { return t.dxPol; }, polarisation);
    e.dxGain = orRow(
        b.dxGain, "dx_gain", [](const BandEntry& t) { return t.dxGain; }, antennaGain);
    setVerticalFlags(e);
  }
  if (r.signals)
    for (std::size_t i = 0; i < f.bandCount; ++i) r.noiseDbw[i] = noiseInBandwidthDbw(*r.signals, r.bands[i].frequency);
  return r;
}

}  // namespace quorix
