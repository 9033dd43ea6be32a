#include "predict/json_mode.hpp"

#include <array>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "core/line_printer.hpp"
#include "predict/json_value.hpp"
#include "predict/sea_source.hpp"

namespace quorix {

namespace {

using nlohmann::json;

struct RequestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using JType = JsonValue::Type;

// "field "<key>"<where> <problem>", the one shape of every field complaint.
RequestError fieldError(const char* key, std::string_view where, std::string_view problem) {
  std::string message = std::string("field \"") + key + "\"";
  message += where;
  message += ' ';
  message += problem;
  return RequestError(message);
}

const JsonValue& member(const JsonValue& obj, const char* key, const char* where) {
  const JsonValue* v = obj.find(key);
  if (v == nullptr) throw RequestError(std::string("missing field \"") + key + "\"" + where);
  return *v;
}

double number(const JsonValue& obj, const char* key, const char* where = "") {
  const JsonValue& v = member(obj, key, where);
  if (v.type != JType::number) throw fieldError(key, where, "must be a number");
  if (!std::isfinite(v.number)) throw fieldError(key, where, "is not finite");
  return v.number;
}

float real(const JsonValue& obj, const char* key, const char* where = "") {
  const double d = number(obj, key, where);
  if (std::fabs(d) > 3.4e38) throw fieldError(key, where, "is out of range");
  return static_cast<float>(d);
}

int integer(const JsonValue& obj, const char* key, const char* where = "") {
  const double d = number(obj, key, where);
  if (d != std::trunc(d) || d < -32768 || d > 32767) {
    throw fieldError(key, where, "must be a whole number from -32768 to 32767");
  }
  return static_cast<int>(d);
}

bool flag(const JsonValue& obj, const char* key, bool fallback, bool required) {
  const JsonValue* v = obj.find(key);
  if (v == nullptr) {
    if (required) throw RequestError(std::string("missing field \"") + key + "\"");
    return fallback;
  }
  if (v->type != JType::boolean) throw fieldError(key, "", "must be true or false");
  return v->boolean;
}

std::string text(const JsonValue& obj, const char* key, const char* where = "") {
  const JsonValue& v = member(obj, key, where);
  if (v.type != JType::text) throw fieldError(key, where, "must be a text");
  return v.text;
}

Location location(const JsonValue& obj, const char* key) {
  const JsonValue& v = member(obj, key, "");
  if (v.type != JType::object) {
    throw fieldError(key, "", "must be {\"lat\": .., \"lon\": ..}");
  }
  const std::string where = std::string(" of \"") + key + "\"";
  return Location{real(v, "lat", where.c_str()), real(v, "lon", where.c_str())};
}

// A request is three levels deep (request, bands, band).  Far deeper lines
// are refused while they are parsed: copying them into the reader's form
// (and freeing that again) recurses once per level, and 100,000 levels
// overflow the stack.
constexpr int kMaxRequestDepth = 64;

json parseShallow(std::string_view request) {
  const json::parser_callback_t limit = [](int depth, json::parse_event_t event, json&) {
    if (depth > kMaxRequestDepth &&
        (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)) {
      throw RequestError("the request is nested more than " + std::to_string(kMaxRequestDepth) + " levels deep");
    }
    return true;
  };
  return json::parse(request, limit);
}

// The general parser's value in the reader's form (lines outside the fast
// reader's common case).
JsonValue fromLibrary(const json& j) {
  JsonValue v;
  if (j.is_object()) {
    v.type = JType::object;
    for (auto it = j.begin(); it != j.end(); ++it) v.members.emplace_back(it.key(), fromLibrary(it.value()));
  } else if (j.is_array()) {
    v.type = JType::array;
    for (const json& item : j) v.items.push_back(fromLibrary(item));
  } else if (j.is_string()) {
    v.type = JType::text;
    v.text = j.get<std::string>();
  } else if (j.is_boolean()) {
    v.type = JType::boolean;
    v.boolean = j.get<bool>();
  } else if (j.is_number()) {
    v.type = JType::number;
    v.number = j.get<double>();
  }
  return v;
}

struct ParsedRequest {
  PathRequest path;
  std::array<BandEntry, kBandRows> bands{};
  int bandCount = 0;
  float power = 0;
  float minElevation = 0;
  bool diagnostic = false;
  std::string sea = kSeaMapFile;
};

ParsedRequest parseRequest(const JsonValue& j) {
  if (j.type != JType::object) throw RequestError("a request must be a JSON object");
  ParsedRequest r;
  PathRequest& p = r.path;
  p.methodCode = integer(j, "method");
  p.home = location(j, "home");
  p.dx = location(j, "dx");
  p.longPath = flag(j, "long_path", false, true);
  p.month = integer(j, "month");
  p.day = real(j, "day");
  p.localTime = real(j, "local_time");
  p.SSN = real(j, "ssn");
  p.extraHops = j.find("extra_hops") != nullptr ? integer(j, "extra_hops") : 0;
  r.minElevation = real(j, "min_elevation");
  r.power = real(j, "power");
  r.diagnostic = flag(j, "diagnostic", false, false);
  if (j.find("sea") != nullptr) r.sea = text(j, "sea");

  const JsonValue& bands = member(j, "bands", "");
  if (bands.type != JType::array) throw fieldError("bands", "", "must be a list");
  if (bands.items.size() > static_cast<std::size_t>(kBandRows)) throw RequestError("at most 10 bands");
  r.bandCount = static_cast<int>(bands.items.size());
  for (std::size_t i = 0; i < bands.items.size(); ++i) {
    const JsonValue& b = bands.items[i];
    const std::string where = " of band " + std::to_string(i + 1);
    if (b.type != JType::object) throw RequestError("band " + std::to_string(i + 1) + " must be an object");
    BandEntry& e = r.bands[i];
    e.frequency = real(b, "freq", where.c_str());
    if (!(e.frequency > 0)) throw fieldError("freq", where, "must be above 0");
    e.wavelength = 300.0f / e.frequency;
    e.homeHeight = real(b, "home_height", where.c_str());
    e.homePol = text(b, "home_pol", where.c_str());
    e.homeGain = real(b, "home_gain", where.c_str());
    e.dxHeight = real(b, "dx_height", where.c_str());
    e.dxPol = text(b, "dx_pol", where.c_str());
    e.dxGain = real(b, "dx_gain", where.c_str());
    // As the band table derives them: a polarisation text beginning with V.
    e.homeVertical = !e.homePol.empty() && e.homePol.front() == 'V';
    e.dxVertical = !e.dxPol.empty() && e.dxPol.front() == 'V';
  }
  return r;
}

// The shortest decimal that reads back as the same single.  JSON has no
// infinity or NaN: a value the arithmetic leaves so (a frequency of 1e38,
// say) is null, so the line stays readable.
void appendReal(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  std::array<char, 32> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  out.append(buf.data(), res.ptr);
}

struct RealField {
  const char* key;
  float value;
};

// "key":value pairs, comma-separated.
void appendFields(std::string& out, std::initializer_list<RealField> fields) {
  bool first = true;
  for (const RealField& f : fields) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += f.key;
    out += "\":";
    appendReal(out, f.value);
  }
}

std::string errorLine(const std::string& message, long lineNo) {
  json e;
  e["error"] = message;
  e["line"] = lineNo;
  // The parser's message quotes the line; bytes that are not UTF-8 there
  // would make dump() throw, so they are replaced.
  return e.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string jsonResultLine(std::string_view request, long lineNo, Engine& engine, SeaSources& seas, bool& fatal) {
  fatal = false;
  ParsedRequest rq;
  try {
    std::optional<JsonValue> value = readJsonFast(request);
    if (!value) value = fromLibrary(parseShallow(request));
    rq = parseRequest(*value);
  } catch (const json::exception& e) {
    return errorLine(std::string("malformed JSON: ") + e.what(), lineNo);
  } catch (const RequestError& e) {
    return errorLine(e.what(), lineNo);
  }

  std::string seaError;
  SeaLandQuery* sea = seas.get(rq.sea, seaError);
  if (sea == nullptr) {
    fatal = true;
    return seaError;
  }

  LinePrinter printer;
  EngineSettings st;
  st.bands = rq.bands;
  st.bandCount = rq.bandCount;
  st.transmitterPower = rq.power;
  st.minElevation = rq.minElevation;
  st.diagnostic = rq.diagnostic;
  st.printer = &printer;
  st.seaLand = sea;
  std::array<BandSignal, kBandRows> signals{};
  const PredictResult r = engine.predictPath(rq.path, st, signals);
  if (r.status != PredictStatus::ok) return errorLine(std::string(statusMessage(r.status)), lineNo);

  const PathPrediction& p = r.prediction;
  std::string out;
  out.reserve(160 + 96 * static_cast<std::size_t>(rq.bandCount));
  out += "{\"hops\":";
  out += std::to_string(p.hops);
  out += ',';
  appendFields(out, {{"Fmuf", p.Fmuf}, {"Fluf", p.Fluf}, {"FEcof", p.FEcof}, {"GMT", p.GMT}, {"ELEV", p.ELEV}});
  out += ",\"bands\":[";
  for (int b = 0; b < rq.bandCount; ++b) {
    const BandSignal& s = signals[static_cast<std::size_t>(b)];
    if (b > 0) out += ',';
    out += '{';
    appendFields(out, {{"freq", rq.bands[static_cast<std::size_t>(b)].frequency},
                       {"Ltx", s.Ltx},
                       {"Lrx", s.Lrx},
                       {"Lref", s.Lref},
                       {"Labs", s.Labs},
                       {"Prcv", s.Prcv}});
    out += '}';
  }
  out += ']';
  if (rq.diagnostic) {
    out += ",\"dump\":";
    out += json(printer.bytes()).dump(-1, ' ', false, json::error_handler_t::replace);
  }
  out += '}';
  return out;
}

int runJsonMode(std::istream& in, std::ostream& out, std::ostream& err) {
  Engine engine;
  SeaSources seas;
  std::string line;
  long lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    bool fatal = false;
    const std::string result = jsonResultLine(line, lineNo, engine, seas, fatal);
    if (fatal) {
      out.flush();
      err << "quorix87-predict: line " << lineNo << ": " << result << "\n";
      return 1;
    }
    out << result << '\n';
    // Answer at once when no more input is waiting (an interactive caller),
    // in large writes otherwise.
    if (in.rdbuf()->in_avail() <= 0) out.flush();
  }
  out.flush();
  return out.good() ? 0 : 1;
}

}  // namespace quorix
