#pragma once
// A request line's fields as read, before they are checked: each field the
// batch tool knows keeps its JSON kind and value (the last one when a key
// repeats), unknown fields are dropped.  Both readers (the fast one and the
// general parser behind it) fill this form, and one check turns it into a
// request, so every complaint is worded and ordered the same whichever
// reader took the line.
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/records.hpp"
#include "engine/engine.hpp"
#include "prediction/band_quality.hpp"

namespace quorix {

struct RequestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class JsonKind : unsigned char { missing, null, boolean, number, text, array, object };

struct JsonField {
  JsonKind kind = JsonKind::missing;
  bool boolean = false;
  double number = 0;
  std::string text;  // kept only for the fields that are texts

  bool operator==(const JsonField&) const = default;
};

struct LocationFields {
  JsonField self;  // its kind: an object holds lat and lon, or grid
  JsonField lat, lon;
  JsonField grid;  // a locator, in place of lat and lon

  bool operator==(const LocationFields&) const = default;
};

struct BandFields {
  JsonField self;
  JsonField freq, homeHeight, homePol, homeGain, dxHeight, dxPol, dxGain;

  bool operator==(const BandFields&) const = default;
};

// A request takes at most this many hours in "utc_hours"; more is an error
// (a day at half-hour steps fits).
inline constexpr std::size_t kMaxRequestHours = 100;

struct RequestFields {
  JsonKind root = JsonKind::missing;  // a request is an object
  JsonField method, longPath, month, day, localTime, utcTime, ssn, extraHops, minElevation, power, diagnostic, sea;
  JsonField mode, noise, requiredSnr, bandwidth;  // the signal fields, all optional
  JsonField tz;                                   // the zone whose clock local_time is; missing: local mean time
  LocationFields home, dx;
  JsonField bands;                 // its kind; the rows are below
  std::size_t bandCount = 0;       // rows in the list, also beyond the first kBandRows
  std::array<BandFields, kBandRows> bandRows{};
  JsonField utcHours;              // a list (hours below) or the text "day"
  std::size_t utcHourCount = 0;    // entries in the list, also beyond kMaxRequestHours
  std::vector<JsonField> hours;    // the first kMaxRequestHours entries

  bool operator==(const RequestFields&) const = default;
};

// The checked request: what the engine is asked, once or for each hour.
struct JsonRequest {
  PathRequest path;
  std::array<BandEntry, kBandRows> bands{};
  int bandCount = 0;
  float power = 0;
  float minElevation = 0;
  bool diagnostic = false;
  std::string sea;
  std::optional<SignalRule> signals;  // set when a signal field was given
  // Empty for one prediction at path.localTime; otherwise the UTC hours of
  // a day request, each answered in turn.
  std::vector<float> utcHours;
};

// The request the fields describe, or RequestError with the complaint
// about the first field (in the fixed order method, home, dx, ... bands)
// that is missing or wrong.
JsonRequest checkRequest(const RequestFields& fields);

}  // namespace quorix
