// The general parser's reading of a request line: every line the fast
// reader leaves, read into the same fields or refused with the parser's
// own words.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "predict/request_reader.hpp"

namespace quorix {

namespace {

using nlohmann::json;

// The keys a request knows and the fields they go to (the fast reader
// names the same keys in its own code, where the lookups stay inline; the
// reader tests hold the two readers to the same fields).  keepText for
// the fields whose text is used; the others keep only kind, number, flag.
template <class Fields>
struct FieldKey {
  std::string_view key;
  JsonField Fields::*field;
  bool keepText = false;
};

// The request's single-value fields ("home", "dx", "bands" and "utc_hours"
// hold more and are read apart).
constexpr std::array<FieldKey<RequestFields>, 17> kRequestKeys{{
    {"method", &RequestFields::method},
    {"long_path", &RequestFields::longPath},
    {"month", &RequestFields::month},
    {"day", &RequestFields::day},
    {"local_time", &RequestFields::localTime},
    {"utc_time", &RequestFields::utcTime},
    {"ssn", &RequestFields::ssn, true},
    {"extra_hops", &RequestFields::extraHops},
    {"min_elevation", &RequestFields::minElevation},
    {"power", &RequestFields::power},
    {"diagnostic", &RequestFields::diagnostic},
    {"sea", &RequestFields::sea, true},
    {"tz", &RequestFields::tz, true},
    {"mode", &RequestFields::mode, true},
    {"noise", &RequestFields::noise, true},
    {"required_snr", &RequestFields::requiredSnr},
    {"bandwidth", &RequestFields::bandwidth},
}};

struct LocationKey {
  std::string_view key;
  LocationFields RequestFields::*location;
};

constexpr std::array<LocationKey, 2> kLocationKeys{{
    {"home", &RequestFields::home},
    {"dx", &RequestFields::dx},
}};

// The fields inside a location object.
constexpr std::array<FieldKey<LocationFields>, 3> kPositionKeys{{
    {"lat", &LocationFields::lat},
    {"lon", &LocationFields::lon},
    {"grid", &LocationFields::grid, true},
}};

// The fields of one row of "bands".
constexpr std::array<FieldKey<BandFields>, 7> kBandKeys{{
    {"freq", &BandFields::freq},
    {"home_height", &BandFields::homeHeight},
    {"home_pol", &BandFields::homePol, true},
    {"home_gain", &BandFields::homeGain},
    {"dx_height", &BandFields::dxHeight},
    {"dx_pol", &BandFields::dxPol, true},
    {"dx_gain", &BandFields::dxGain},
}};

// A request is three levels deep (request, bands, band).  Far deeper lines
// are refused while they are parsed: building them (and freeing that
// again) recurses once per level, and 100,000 levels overflow the stack.
constexpr int kMaxRequestDepth = 64;

// Of a line the general parser reads, only what a request can use is kept:
// values at most three levels down (request, bands, band field) and no
// more than this many in all.  The rest is checked as JSON but dropped as
// it is read, so a line of a million empty arrays takes no more memory than
// a request does.
constexpr int kMaxKeptDepth = 3;
constexpr int kMaxKeptValues = 4096;

json parseShallow(std::string_view request) {
  int kept = 0;
  const json::parser_callback_t limit = [&kept](int depth, json::parse_event_t event, json&) {
    if (depth > kMaxRequestDepth &&
        (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)) {
      throw RequestError("the request is nested more than " + std::to_string(kMaxRequestDepth) + " levels deep");
    }
    if (event == json::parse_event_t::value || event == json::parse_event_t::object_end ||
        event == json::parse_event_t::array_end) {
      if (depth == 0) return true;  // the line's own value, whatever it is
      if (depth > kMaxKeptDepth || ++kept > kMaxKeptValues) return false;
    }
    return true;
  };
  return json::parse(request, limit);
}

JsonKind kindOf(const json& j) {
  if (j.is_object()) return JsonKind::object;
  if (j.is_array()) return JsonKind::array;
  if (j.is_string()) return JsonKind::text;
  if (j.is_boolean()) return JsonKind::boolean;
  if (j.is_number()) return JsonKind::number;
  return JsonKind::null;
}

void fieldFrom(const json& j, std::string_view key, JsonField& f, bool keepText = false) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  f.kind = kindOf(*it);
  if (it->is_number()) f.number = it->get<double>();
  if (it->is_boolean()) f.boolean = it->get<bool>();
  if (keepText && it->is_string()) f.text = it->get<std::string>();
}

template <class Fields, std::size_t N>
void fieldsFrom(const json& j, Fields& f, const std::array<FieldKey<Fields>, N>& keys) {
  for (const FieldKey<Fields>& k : keys) fieldFrom(j, k.key, f.*(k.field), k.keepText);
}

// The keys of object j that none of keys (nor any of more) names.
template <class Fields, std::size_t N>
void unknownKeys(const json& j, const std::array<FieldKey<Fields>, N>& keys, std::string_view where,
                 std::vector<std::string>& unknown, std::initializer_list<std::string_view> more = {}) {
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    const bool known = std::any_of(keys.begin(), keys.end(), [&](const FieldKey<Fields>& k) { return k.key == key; }) ||
                       std::find(more.begin(), more.end(), key) != more.end();
    if (!known) unknown.push_back(unknownFieldName(key, where));
  }
}

void locationFrom(const json& j, std::string_view key, LocationFields& f, std::vector<std::string>& unknown) {
  fieldFrom(j, key, f.self);
  if (f.self.kind != JsonKind::object) return;
  const json& location = *j.find(key);
  fieldsFrom(location, f, kPositionKeys);
  unknownKeys(location, kPositionKeys, std::string(" of \"") + std::string(key) + "\"", unknown);
}

void bandsFrom(const json& j, RequestFields& f) {
  fieldFrom(j, "bands", f.bands);
  if (f.bands.kind != JsonKind::array) return;
  const json& list = j.at("bands");
  f.bandCount = list.size();
  for (std::size_t i = 0; i < list.size() && i < f.bandRows.size(); ++i) {
    const json& b = list[i];
    BandFields& row = f.bandRows[i];
    row.self.kind = kindOf(b);
    if (!b.is_object()) continue;
    fieldsFrom(b, row, kBandKeys);
    unknownKeys(b, kBandKeys, " of band " + std::to_string(i + 1), f.unknown);
  }
}

void hoursFrom(const json& j, RequestFields& f) {
  fieldFrom(j, "utc_hours", f.utcHours, true);
  if (f.utcHours.kind != JsonKind::array) return;
  const json& list = j.at("utc_hours");
  f.utcHourCount = list.size();
  for (std::size_t i = 0; i < list.size() && i < kMaxRequestHours; ++i) {
    f.hours.emplace_back();
    f.hours.back().kind = kindOf(list[i]);
    if (list[i].is_number()) f.hours.back().number = list[i].get<double>();
  }
}

// The parser's complaint without its exception tag ("[json.exception.
// parse_error.101] "), which means nothing to whoever wrote the line; a
// number beyond a double gets words of its own.
std::string parserMessage(const json::exception& e) {
  std::string message = e.what();
  if (message.rfind("[json.exception.", 0) == 0) {
    const std::size_t end = message.find("] ");
    if (end != std::string::npos) message.erase(0, end + 2);
  }
  const std::string_view overflow = "number overflow parsing ";
  if (message.rfind(overflow, 0) == 0) message = "the number " + message.substr(overflow.size()) + " is too large";
  return message;
}

}  // namespace

void readRequestGeneral(std::string_view line, RequestFields& f) {
  json j;
  try {
    j = parseShallow(line);
  } catch (const json::exception& e) {
    throw RequestError("malformed JSON: " + parserMessage(e));
  }
  f.root = kindOf(j);
  if (!j.is_object()) return;
  fieldsFrom(j, f, kRequestKeys);
  for (const LocationKey& k : kLocationKeys) locationFrom(j, k.key, f.*(k.location), f.unknown);
  hoursFrom(j, f);
  bandsFrom(j, f);
  unknownKeys(j, kRequestKeys, "", f.unknown, {"home", "dx", "bands", "utc_hours"});
  settleUnknownFields(f);
}

std::string unknownFieldName(std::string_view key, std::string_view where) {
  std::string name = "\"";
  name += key;
  name += "\"";
  name += where;
  return name;
}

void settleUnknownFields(RequestFields& f) {
  std::sort(f.unknown.begin(), f.unknown.end());
  f.unknown.erase(std::unique(f.unknown.begin(), f.unknown.end()), f.unknown.end());
}

}  // namespace quorix
