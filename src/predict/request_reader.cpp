#include "predict/request_reader.hpp"

#include <simdjson.h>

#include <string>

namespace quorix {

static_assert(kLinePadding >= simdjson::SIMDJSON_PADDING);

namespace {

namespace od = simdjson::ondemand;

// Deeper values (three levels make a request) are left to the general
// parser, which refuses them with its own wording.
constexpr int kMaxFastDepth = 32;

JsonKind kindOf(od::json_type t) {
  switch (t) {
    case od::json_type::array: return JsonKind::array;
    case od::json_type::object: return JsonKind::object;
    case od::json_type::number: return JsonKind::number;
    case od::json_type::string: return JsonKind::text;
    case od::json_type::boolean: return JsonKind::boolean;
    case od::json_type::null: return JsonKind::null;
  }
  return JsonKind::missing;
}

// Every member of o handed to readMember(key, value) in turn; false when
// a member is malformed or readMember refuses it.
template <class ReadMember>
bool forEachMember(od::object o, ReadMember readMember) {
  for (auto member : o) {
    std::string_view key;
    od::value v;
    if (member.unescaped_key().get(key) != simdjson::SUCCESS || member.value().get(v) != simdjson::SUCCESS) {
      return false;
    }
    if (!readMember(key, v)) return false;
  }
  return true;
}

// The On-Demand parser checks only what is read, so a value the request
// does not use is still walked to its last byte: a malformed line is
// malformed wherever the fault sits.
bool skipValue(od::value v, int depth);

bool skipArray(od::array a, int depth) {
  for (auto item : a) {
    od::value v;
    if (item.get(v) != simdjson::SUCCESS || !skipValue(v, depth + 1)) return false;
  }
  return true;
}

bool skipObject(od::object o, int depth) {
  return forEachMember(o, [depth](std::string_view, od::value v) { return skipValue(v, depth + 1); });
}

bool skipValue(od::value v, int depth) {
  if (depth > kMaxFastDepth) return false;
  od::json_type t;
  if (v.type().get(t) != simdjson::SUCCESS) return false;
  switch (t) {
    case od::json_type::array: {
      od::array a;
      return v.get_array().get(a) == simdjson::SUCCESS && skipArray(a, depth);
    }
    case od::json_type::object: {
      od::object o;
      return v.get_object().get(o) == simdjson::SUCCESS && skipObject(o, depth);
    }
    case od::json_type::number: {
      double d;
      return v.get_double().get(d) == simdjson::SUCCESS;
    }
    case od::json_type::string: {
      std::string_view s;
      return v.get_string().get(s) == simdjson::SUCCESS;
    }
    case od::json_type::boolean: {
      bool b;
      return v.get_bool().get(b) == simdjson::SUCCESS;
    }
    case od::json_type::null: {
      bool isNull = false;
      return v.is_null().get(isNull) == simdjson::SUCCESS && isNull;
    }
  }
  return false;
}

// A field's kind and, for numbers, flags and (when keepText) texts, its
// value; lists and objects are walked over.
bool readField(od::value v, JsonField& f, int depth, bool keepText = false) {
  od::json_type t;
  if (v.type().get(t) != simdjson::SUCCESS) return false;
  f.kind = kindOf(t);
  switch (t) {
    case od::json_type::number: return v.get_double().get(f.number) == simdjson::SUCCESS;
    case od::json_type::boolean: return v.get_bool().get(f.boolean) == simdjson::SUCCESS;
    case od::json_type::string: {
      std::string_view s;
      if (v.get_string().get(s) != simdjson::SUCCESS) return false;
      if (keepText) f.text.assign(s);
      return true;
    }
    default: return skipValue(v, depth);
  }
}

// An object of single-value fields (a location, a band row): its kind
// into f.self, each member through readMember(key, value, depth), which
// names the fields.
template <class Fields, class ReadMember>
bool readFieldObject(od::value v, Fields& f, int depth, ReadMember readMember) {
  od::json_type t;
  if (v.type().get(t) != simdjson::SUCCESS) return false;
  f.self.kind = kindOf(t);
  if (t != od::json_type::object) return skipValue(v, depth);
  od::object o;
  if (v.get_object().get(o) != simdjson::SUCCESS) return false;
  return forEachMember(
      o, [&readMember, depth](std::string_view key, od::value mv) { return readMember(key, mv, depth + 1); });
}

// The keys are spelled out in the code rather than looked up in a table
// (as the general parser does), so each comparison is with a text of known
// length; every key of every line passes here, and the spelled-out form
// measured the fastest.
// A repeated location key replaces the earlier object whole.
bool readLocation(od::value v, LocationFields& f, int depth, std::string_view name, std::vector<std::string>& unknown) {
  f = LocationFields{};
  return readFieldObject(v, f, depth, [&f, name, &unknown](std::string_view key, od::value mv, int d) {
    if (key == "lat") return readField(mv, f.lat, d);
    if (key == "lon") return readField(mv, f.lon, d);
    if (key == "grid") return readField(mv, f.grid, d, true);
    unknown.push_back(unknownFieldName(key, std::string(" of \"") + std::string(name) + "\""));
    return skipValue(mv, d);
  });
}

bool readBand(od::value v, BandFields& f, int depth, std::size_t row, std::vector<std::string>& unknown) {
  return readFieldObject(v, f, depth, [&f, row, &unknown](std::string_view key, od::value mv, int d) {
    if (key == "freq") return readField(mv, f.freq, d);
    if (key == "home_height") return readField(mv, f.homeHeight, d);
    if (key == "home_pol") return readField(mv, f.homePol, d, true);
    if (key == "home_gain") return readField(mv, f.homeGain, d);
    if (key == "dx_height") return readField(mv, f.dxHeight, d);
    if (key == "dx_pol") return readField(mv, f.dxPol, d, true);
    if (key == "dx_gain") return readField(mv, f.dxGain, d);
    unknown.push_back(unknownFieldName(key, " of band " + std::to_string(row)));
    return skipValue(mv, d);
  });
}

bool readBandList(od::value v, RequestFields& f) {
  f.bands = JsonField{};
  f.bandCount = 0;
  f.bandRows = {};
  od::json_type t;
  if (v.type().get(t) != simdjson::SUCCESS) return false;
  if (t != od::json_type::array) return readField(v, f.bands, 1);
  f.bands.kind = JsonKind::array;
  od::array a;
  if (v.get_array().get(a) != simdjson::SUCCESS) return false;
  for (auto item : a) {
    od::value iv;
    if (item.get(iv) != simdjson::SUCCESS) return false;
    const bool ok = f.bandCount < f.bandRows.size()
                        ? readBand(iv, f.bandRows[f.bandCount], 2, f.bandCount + 1, f.unknown)
                        : skipValue(iv, 2);
    if (!ok) return false;
    ++f.bandCount;
  }
  return true;
}

bool readHourList(od::value v, RequestFields& f) {
  f.utcHours = JsonField{};
  f.utcHourCount = 0;
  f.hours.clear();
  od::json_type t;
  if (v.type().get(t) != simdjson::SUCCESS) return false;
  if (t != od::json_type::array) return readField(v, f.utcHours, 1, true);
  f.utcHours.kind = JsonKind::array;
  od::array a;
  if (v.get_array().get(a) != simdjson::SUCCESS) return false;
  for (auto item : a) {
    od::value iv;
    if (item.get(iv) != simdjson::SUCCESS) return false;
    bool ok = true;
    if (f.utcHourCount < kMaxRequestHours) {
      f.hours.emplace_back();
      ok = readField(iv, f.hours.back(), 2);
    } else {
      ok = skipValue(iv, 2);
    }
    if (!ok) return false;
    ++f.utcHourCount;
  }
  return true;
}

bool readRequestObject(od::object o, RequestFields& f) {
  return forEachMember(o, [&f](std::string_view key, od::value v) {
    if (key == "bands") return readBandList(v, f);
    if (key == "home") return readLocation(v, f.home, 1, "home", f.unknown);
    if (key == "dx") return readLocation(v, f.dx, 1, "dx", f.unknown);
    if (key == "method") return readField(v, f.method, 1);
    if (key == "long_path") return readField(v, f.longPath, 1);
    if (key == "month") return readField(v, f.month, 1);
    if (key == "day") return readField(v, f.day, 1);
    if (key == "local_time") return readField(v, f.localTime, 1);
    if (key == "utc_time") return readField(v, f.utcTime, 1);
    if (key == "utc_hours") return readHourList(v, f);
    if (key == "ssn") return readField(v, f.ssn, 1, true);
    if (key == "extra_hops") return readField(v, f.extraHops, 1);
    if (key == "min_elevation") return readField(v, f.minElevation, 1);
    if (key == "power") return readField(v, f.power, 1);
    if (key == "diagnostic") return readField(v, f.diagnostic, 1);
    if (key == "sea") return readField(v, f.sea, 1, true);
    if (key == "tz") return readField(v, f.tz, 1, true);
    if (key == "mode") return readField(v, f.mode, 1, true);
    if (key == "noise") return readField(v, f.noise, 1, true);
    if (key == "required_snr") return readField(v, f.requiredSnr, 1);
    if (key == "bandwidth") return readField(v, f.bandwidth, 1);
    f.unknown.push_back(unknownFieldName(key, ""));
    return skipValue(v, 1);
  });
}

// A whole-line document: its root read (an object into the fields, any
// other value walked over) and nothing after it.
bool readDocument(od::document& doc, RequestFields& f) {
  od::json_type t;
  if (doc.type().get(t) != simdjson::SUCCESS) return false;
  f.root = kindOf(t);
  bool ok = false;
  switch (t) {
    case od::json_type::object: {
      od::object o;
      ok = doc.get_object().get(o) == simdjson::SUCCESS && readRequestObject(o, f);
      break;
    }
    case od::json_type::array: {
      od::array a;
      ok = doc.get_array().get(a) == simdjson::SUCCESS && skipArray(a, 0);
      break;
    }
    case od::json_type::number: {
      double d;
      ok = doc.get_double().get(d) == simdjson::SUCCESS;
      break;
    }
    case od::json_type::string: {
      std::string_view s;
      ok = doc.get_string().get(s) == simdjson::SUCCESS;
      break;
    }
    case od::json_type::boolean: {
      bool b;
      ok = doc.get_bool().get(b) == simdjson::SUCCESS;
      break;
    }
    case od::json_type::null: {
      bool isNull = false;
      ok = doc.is_null().get(isNull) == simdjson::SUCCESS && isNull;
      break;
    }
  }
  if (!ok) return false;
  // A scalar's own reading refuses anything after it; after a list or an
  // object the parser must stand at the end of the line.
  if (t != od::json_type::object && t != od::json_type::array) return true;
  const char* rest = nullptr;
  return doc.current_location().get(rest) == simdjson::OUT_OF_BOUNDS;
}

}  // namespace

struct RequestReader::Parser {
  od::parser parser;
};

RequestReader::RequestReader() : parser_(std::make_unique<Parser>()) {}
RequestReader::~RequestReader() = default;

bool RequestReader::readFast(std::string_view line, std::size_t capacity, RequestFields& fields) {
  // The escapes \uXXXX (and the surrogate pairs among them) are the general
  // parser's to judge.
  if (line.find("\\u") != std::string_view::npos) return false;
  od::document doc;
  const simdjson::padded_string_view padded(line.data(), line.size(), capacity);
  if (parser_->parser.iterate(padded).get(doc) != simdjson::SUCCESS) return false;
  if (!readDocument(doc, fields)) return false;
  settleUnknownFields(fields);
  return true;
}

void RequestReader::read(std::string_view line, std::size_t capacity, RequestFields& fields) {
  if (readFast(line, capacity, fields)) return;
  fields = RequestFields{};
  readRequestGeneral(line, fields);
}

}  // namespace quorix
