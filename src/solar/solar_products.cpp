#include "solar/solar_products.hpp"

#include <simdjson.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace quorix {

namespace {

namespace dom = simdjson::dom;

struct ProductFacts {
  std::string_view fileName;
  std::string_view address;
  std::string_view description;
};

constexpr ProductFacts kFacts[] = {
    {"observed-solar-cycle-indices.json",
     "https://services.swpc.noaa.gov/json/solar-cycle/observed-solar-cycle-indices.json", "observed monthly indices"},
    {"predicted-solar-cycle.json", "https://services.swpc.noaa.gov/json/solar-cycle/predicted-solar-cycle.json",
     "predicted solar cycle"},
    {"f107_cm_flux.json", "https://services.swpc.noaa.gov/json/f107_cm_flux.json", "daily 10.7 cm solar flux"},
    {"planetary_k_index_1m.json", "https://services.swpc.noaa.gov/json/planetary_k_index_1m.json", "planetary K index"},
};

const ProductFacts& facts(SolarProduct p) { return kFacts[static_cast<std::size_t>(p)]; }

constexpr float kHighestSunspots = 400.0f;
constexpr float kHighestFluxSfu = 10000.0f;
constexpr float kHighestKp = 9.0f;

// Thrown inside the reader with the fault's words; caught in readProduct.
struct Fault {
  std::string text;
};

// One entry of a product array, named in messages by its place and time tag.
class Entry {
 public:
  Entry(dom::object o, std::size_t index) : o_(o), index_(index) {}

  std::string name() const {
    std::string n = "entry " + std::to_string(index_ + 1);
    return tag_.empty() ? n : n + " (" + tag_ + ")";
  }
  [[noreturn]] void fail(const std::string& what) const { throw Fault{name() + ": " + what}; }

  std::string_view text(const char* key) {
    dom::element e;
    if (o_[key].get(e) != simdjson::SUCCESS) fail(std::string("no \"") + key + "\"");
    std::string_view s;
    if (e.get_string().get(s) != simdjson::SUCCESS) fail(std::string("\"") + key + "\" is not a text");
    return s;
  }
  // The time tag, remembered for the messages that follow.
  std::string_view timeTag(const char* key) {
    tag_ = std::string(text(key));
    return tag_;
  }
  bool present(const char* key) const {
    dom::element e;
    return o_[key].get(e) == simdjson::SUCCESS && !e.is_null();
  }
  float number(const char* key) {
    dom::element e;
    if (o_[key].get(e) != simdjson::SUCCESS) fail(std::string("no \"") + key + "\"");
    double d = 0;
    if (e.get_double().get(d) != simdjson::SUCCESS) fail(std::string("\"") + key + "\" is not a number");
    return static_cast<float>(d);
  }
  // A value that may be -1 ("not known") or lie within 0..highest.
  std::optional<float> known(const char* key, float highest, const char* unit) {
    const float v = number(key);
    if (v == -1.0f) return std::nullopt;
    if (!(v >= 0.0f && v <= highest)) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
      fail(std::string("\"") + key + "\" " + buf + " is outside 0.." + std::to_string(static_cast<int>(highest)) +
           unit);
    }
    return v;
  }
  std::optional<float> knownIfPresent(const char* key, float highest, const char* unit) {
    return present(key) ? known(key, highest, unit) : std::nullopt;
  }

 private:
  dom::object o_;
  std::size_t index_;
  std::string tag_;
};

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYY-MM" (a longer tag, "YYYY-MM-DD", names its month too).
YearMonth monthOf(Entry& e, std::string_view tag) {
  if (tag.size() < 7 || tag[4] != '-' || !digits(tag.substr(0, 4)) || !digits(tag.substr(5, 2)) ||
      (tag.size() > 7 && tag[7] != '-'))
    e.fail("the time tag is not YYYY-MM");
  YearMonth m;
  std::from_chars(tag.data(), tag.data() + 4, m.year);
  std::from_chars(tag.data() + 5, tag.data() + 7, m.month);
  if (m.month < 1 || m.month > 12) e.fail("the time tag's month is not 1..12");
  return m;
}

// A daily or hourly tag: "YYYY-MM-DD" and the time after it, as published.
void checkDayTag(Entry& e, std::string_view tag) {
  if (tag.size() < 10 || tag.size() > 32) e.fail("the time tag is not YYYY-MM-DD...");
  monthOf(e, tag);
  if (!digits(tag.substr(8, 2))) e.fail("the time tag is not YYYY-MM-DD...");
  for (char c : tag)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '.' || c == '+'))
      e.fail("the time tag is not YYYY-MM-DD...");
}

template <class ReadEntry>
void forEachEntry(std::string_view json, ReadEntry readEntry) {
  dom::parser parser;
  dom::element root;
  if (parser.parse(json.data(), json.size()).get(root) != simdjson::SUCCESS) throw Fault{"not JSON, or cut short"};
  dom::array entries;
  if (root.get_array().get(entries) != simdjson::SUCCESS) throw Fault{"not a list of entries"};
  if (entries.size() == 0) throw Fault{"no entries"};
  std::size_t index = 0;
  for (dom::element item : entries) {
    dom::object o;
    if (item.get_object().get(o) != simdjson::SUCCESS)
      throw Fault{"entry " + std::to_string(index + 1) + ": not an object"};
    Entry e(o, index++);
    readEntry(e);
  }
}

void readObserved(std::string_view json, SolarIndices& into) {
  std::vector<ObservedMonth> months;
  forEachEntry(json, [&](Entry& e) {
    ObservedMonth m;
    m.month = monthOf(e, e.timeTag("time-tag"));
    m.ssn = e.known("ssn", kHighestSunspots, "");
    m.smoothedSsn = e.known("smoothed_ssn", kHighestSunspots, "");
    m.flux = e.knownIfPresent("f10.7", kHighestFluxSfu, " sfu");
    months.push_back(m);
  });
  std::stable_sort(months.begin(), months.end(),
                   [](const ObservedMonth& a, const ObservedMonth& b) { return a.month < b.month; });
  if (months.size() > kObservedMonthsKept)
    months.erase(months.begin(), months.end() - static_cast<std::ptrdiff_t>(kObservedMonthsKept));
  into.observed = std::move(months);
}

void readPredicted(std::string_view json, SolarIndices& into) {
  std::vector<PredictedMonth> months;
  forEachEntry(json, [&](Entry& e) {
    PredictedMonth m;
    m.month = monthOf(e, e.timeTag("time-tag"));
    const std::optional<float> ssn = e.known("predicted_ssn", kHighestSunspots, "");
    if (!ssn) e.fail("\"predicted_ssn\" is not given");
    m.ssn = *ssn;
    m.highSsn = e.knownIfPresent("high_ssn", kHighestSunspots, "");
    m.lowSsn = e.knownIfPresent("low_ssn", kHighestSunspots, "");
    m.flux = e.knownIfPresent("predicted_f10.7", kHighestFluxSfu, " sfu");
    months.push_back(m);
  });
  std::stable_sort(months.begin(), months.end(),
                   [](const PredictedMonth& a, const PredictedMonth& b) { return a.month < b.month; });
  into.predicted = std::move(months);
}

// The latest reading by its time tag (the products list them either way).
void readDailyFlux(std::string_view json, SolarIndices& into) {
  std::optional<FluxReading> latest;
  forEachEntry(json, [&](Entry& e) {
    FluxReading r;
    r.timeTag = std::string(e.timeTag("time_tag"));
    checkDayTag(e, r.timeTag);
    const std::optional<float> flux = e.known("flux", kHighestFluxSfu, " sfu");
    if (!flux) return;
    r.flux = *flux;
    if (!latest || r.timeTag >= latest->timeTag) latest = r;
  });
  if (!latest) throw Fault{"no entry gives a flux"};
  into.dailyFlux = latest;
}

// The estimated Kp in thirds where given, else the whole-number index.
void readKIndex(std::string_view json, SolarIndices& into) {
  std::optional<KIndexReading> latest;
  forEachEntry(json, [&](Entry& e) {
    KIndexReading r;
    r.timeTag = std::string(e.timeTag("time_tag"));
    checkDayTag(e, r.timeTag);
    const char* key = e.present("estimated_kp") ? "estimated_kp" : "kp_index";
    const std::optional<float> kp = e.known(key, kHighestKp, "");
    if (!kp) return;
    r.kp = *kp;
    if (!latest || r.timeTag >= latest->timeTag) latest = r;
  });
  if (!latest) throw Fault{"no entry gives a K index"};
  into.kIndex = latest;
}

// Shortest digits that read back as the same float.
std::string numberText(std::optional<float> v) {
  if (!v) return "-1";
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, *v).ptr;
  return std::string(buf, end);
}

std::string tagText(YearMonth m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d", m.year, m.month);
  return buf;
}

}  // namespace

std::string_view productFileName(SolarProduct p) { return facts(p).fileName; }
std::string_view publishedAddress(SolarProduct p) { return facts(p).address; }
std::string_view productDescription(SolarProduct p) { return facts(p).description; }

std::optional<SolarProduct> productNamed(std::string_view name) {
  for (SolarProduct p : kSolarProducts)
    if (productFileName(p) == name) return p;
  return std::nullopt;
}

std::string readProduct(SolarProduct p, std::string_view json, SolarIndices& into) {
  // Read into a copy: a refused product leaves `into` as it was.
  SolarIndices read = into;
  try {
    switch (p) {
      case SolarProduct::observed: readObserved(json, read); break;
      case SolarProduct::predicted: readPredicted(json, read); break;
      case SolarProduct::dailyFlux: readDailyFlux(json, read); break;
      case SolarProduct::kIndex: readKIndex(json, read); break;
    }
  } catch (const Fault& f) {
    return f.text;
  }
  into = std::move(read);
  return {};
}

std::string productJson(SolarProduct p, const SolarIndices& indices) {
  std::string out = "[";
  const auto next = [&out] {
    if (out.size() > 1) out += ",";
  };
  switch (p) {
    case SolarProduct::observed:
      for (const ObservedMonth& m : indices.observed) {
        next();
        out += "{\"time-tag\":\"" + tagText(m.month) + "\",\"ssn\":" + numberText(m.ssn) +
               ",\"smoothed_ssn\":" + numberText(m.smoothedSsn) + ",\"f10.7\":" + numberText(m.flux) + "}";
      }
      break;
    case SolarProduct::predicted:
      for (const PredictedMonth& m : indices.predicted) {
        next();
        out += "{\"time-tag\":\"" + tagText(m.month) + "\",\"predicted_ssn\":" + numberText(m.ssn) +
               ",\"high_ssn\":" + numberText(m.highSsn) + ",\"low_ssn\":" + numberText(m.lowSsn) +
               ",\"predicted_f10.7\":" + numberText(m.flux) + "}";
      }
      break;
    case SolarProduct::dailyFlux:
      if (indices.dailyFlux)
        out += "{\"time_tag\":\"" + indices.dailyFlux->timeTag + "\",\"flux\":" + numberText(indices.dailyFlux->flux) +
               "}";
      break;
    case SolarProduct::kIndex:
      if (indices.kIndex)
        out += "{\"time_tag\":\"" + indices.kIndex->timeTag + "\",\"estimated_kp\":" + numberText(indices.kIndex->kp) +
               "}";
      break;
  }
  return out + "]";
}

}  // namespace quorix
