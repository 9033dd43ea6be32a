#pragma once
// A request line's fields as read, before they are checked: each field the
// batch tool knows keeps its JSON kind and value (the last one when a key
// repeats); an unknown field is kept by its name only.  Both readers (the fast one and the
// general parser behind it) fill this form, and one check turns it into a
// request, so every complaint is worded and ordered the same whichever
// reader took the line.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/records.hpp"
#include "engine/engine.hpp"
#include "prediction/band_quality.hpp"
#include "prediction/signal_request.hpp"
#include "solar/sunspot_choice.hpp"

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
  // Unknown fields as the complaint names them ("\"padding\"", "\"alt\" of
  // \"home\"", "\"x\" of band 2"), sorted, each once.
  std::vector<std::string> unknown;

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
  std::array<double, kBandRows> noiseDbw{};  // with signals: each band's noise in the mode's bandwidth
  // Empty for one prediction at path.localTime; otherwise the UTC hours of
  // a day request, each answered in turn.
  std::vector<float> utcHours;
};

// What a request's missing fields are taken from, as the command-line
// mode takes them: the settings in force (the defaults file and the
// command-line options over it) and the date and time given or the clock.
class SolarIndicesOnce;

struct RequestDefaults {
  std::optional<ProgramSettings> settings;  // empty: there are none
  // The solar indices a request's "ssn": "now" or "predicted" takes its
  // number from (null: none can be had); a request without "ssn" takes
  // --ssn now or --ssn predicted when it was given.
  std::shared_ptr<SolarIndicesOnce> solar;
  std::optional<SunspotSource> sunspotSource;
  std::string settingsProblem;              // why there are none ("cannot open QUORIX.DEF")
  int month = 0;                            // 1..12; 0: none
  float day = 0;
  std::optional<float> localTime;  // the home's local mean time (for tests; the tool gives utcHours)
  std::vector<float> utcHours;     // --utc's hours, or now's UTC
  // --mode, --noise, --required-snr, --bandwidth as given (checked together
  // already): each signal field a request does not name takes its value here.
  SignalRequest signals;
};

// The most hops beyond the path's own a request may ask for: each one adds
// a ground reflection and two passes through the absorbing layers, and
// well before this many no signal is left.
inline constexpr int kMaxExtraHops = 100;

// The request the fields describe, or RequestError with the complaint: one
// naming every unknown field and every field of the wrong kind at once,
// else the first field (in the fixed order method, home, dx, ... bands)
// that is missing (with no default) or out of range.
JsonRequest checkRequest(const RequestFields& fields, const RequestDefaults& defaults = {});

}  // namespace quorix
