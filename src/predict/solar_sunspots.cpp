#include "predict/solar_sunspots.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "host/file_store.hpp"
#include "predict/exit_status.hpp"
#include "predict/tool_clock.hpp"
#include "solar/solar_cache.hpp"
#include "solar/solar_products.hpp"

namespace quorix {

namespace {

std::string sourceName(SunspotSource source) { return source == SunspotSource::now ? "now" : "predicted"; }

std::string number(float v, const char* format = "%g") {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
  return buf;
}

std::string tagOf(YearMonth m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d", m.year, m.month);
  return buf;
}

std::string jsonNumber(std::optional<float> v) { return v ? number(*v) : "null"; }

// The predicted months from this one on, a year of them.
std::vector<PredictedMonth> predictedAhead(const SolarIndices& in, YearMonth thisMonth) {
  std::vector<PredictedMonth> ahead;
  for (const PredictedMonth& p : in.predicted)
    if (p.month >= thisMonth && ahead.size() < 12) ahead.push_back(p);
  return ahead;
}

// The latest observed month with a smoothed sunspot number (six behind).
const ObservedMonth* latestSmoothed(const SolarIndices& in) {
  for (auto it = in.observed.rbegin(); it != in.observed.rend(); ++it)
    if (it->smoothedSsn) return &*it;
  return nullptr;
}

std::string solarText(const SolarIndices& in, std::int64_t now) {
  std::string t = "Today's sun, " + utcTimeText(now) + "\n";
  const auto row = [&t](const std::string& what, const std::string& value, const std::string& when) {
    std::string line = "  " + what;
    line.resize(std::max<std::size_t>(line.size() + 1, 34), ' ');
    line += value;
    line.resize(std::max<std::size_t>(line.size() + 1, 46), ' ');
    t += line + when + "\n";
  };
  if (const ObservedMonth* m = latestObservedSunspots(in)) {
    row("sunspot number (--ssn now)", number(std::round(*m->ssn)), "monthly mean of " + monthText(m->month));
    if (m->flux) row("10.7 cm flux, monthly mean", number(*m->flux) + " sfu", monthText(m->month));
  } else {
    row("sunspot number (--ssn now)", "-", "not available");
  }
  if (const ObservedMonth* m = latestSmoothed(in))
    row("smoothed sunspot number", number(std::round(*m->smoothedSsn)), monthText(m->month));
  if (in.dailyFlux) row("10.7 cm flux, daily", number(in.dailyFlux->flux) + " sfu", in.dailyFlux->timeTag + " UTC");
  else row("10.7 cm flux, daily", "-", "not available");
  if (in.kIndex) row("planetary K index", number(in.kIndex->kp), in.kIndex->timeTag + " UTC");
  else row("planetary K index", "-", "not available");
  const std::vector<PredictedMonth> ahead = predictedAhead(in, monthAt(now));
  t += "Predicted smoothed sunspot number (--ssn predicted), with its range:\n";
  if (ahead.empty()) t += "  not available\n";
  for (const PredictedMonth& p : ahead) {
    std::string line = "  " + monthText(p.month) + "  " + number(std::round(p.ssn), "%3.0f");
    if (p.lowSsn && p.highSsn)
      line += "  (" + number(std::round(*p.lowSsn)) + " to " + number(std::round(*p.highSsn)) + ")";
    t += line + "\n";
  }
  t += "From:\n";
  for (SolarProduct p : kSolarProducts) {
    const std::optional<ProductOrigin>& o = in.origin(p);
    t += "  " + std::string(productDescription(p)) + ": ";
    t += o ? o->address + ", fetched " + utcTimeText(o->fetchedAt) + " (" + ageText(o->fetchedAt, now) + " ago)"
           : std::string("not available");
    t += "\n";
  }
  return t;
}

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

std::string solarJson(const SolarIndices& in, std::int64_t now) {
  std::string j = "{\"now\":" + jsonString(utcTimeText(now));
  if (const ObservedMonth* m = latestObservedSunspots(in)) {
    j += ",\"observed\":{\"month\":\"" + tagOf(m->month) + "\",\"ssn\":" + number(*m->ssn) +
         ",\"f10.7\":" + jsonNumber(m->flux) + "}";
  } else {
    j += ",\"observed\":null";
  }
  if (const ObservedMonth* m = latestSmoothed(in))
    j += ",\"smoothed\":{\"month\":\"" + tagOf(m->month) + "\",\"ssn\":" + number(*m->smoothedSsn) + "}";
  else j += ",\"smoothed\":null";
  j += ",\"ssn_now\":";
  const ObservedMonth* latest = latestObservedSunspots(in);
  j += latest ? number(std::round(*latest->ssn)) : "null";
  j += ",\"predicted\":[";
  bool first = true;
  for (const PredictedMonth& p : predictedAhead(in, monthAt(now))) {
    j += first ? "" : ",";
    first = false;
    j += "{\"month\":\"" + tagOf(p.month) + "\",\"ssn\":" + number(p.ssn) + ",\"high_ssn\":" + jsonNumber(p.highSsn) +
         ",\"low_ssn\":" + jsonNumber(p.lowSsn) + ",\"f10.7\":" + jsonNumber(p.flux) + "}";
  }
  j += "]";
  j += in.dailyFlux ? ",\"daily_flux\":{\"time_tag\":\"" + in.dailyFlux->timeTag +
                          "\",\"flux\":" + number(in.dailyFlux->flux) + "}"
                    : std::string(",\"daily_flux\":null");
  j += in.kIndex ? ",\"k_index\":{\"time_tag\":\"" + in.kIndex->timeTag + "\",\"kp\":" + number(in.kIndex->kp) + "}"
                 : std::string(",\"k_index\":null");
  j += ",\"sources\":[";
  first = true;
  for (SolarProduct p : kSolarProducts) {
    j += first ? "" : ",";
    first = false;
    const std::optional<ProductOrigin>& o = in.origin(p);
    j += "{\"product\":" + jsonString(std::string(productFileName(p)));
    j += o ? ",\"address\":" + jsonString(o->address) + ",\"fetched\":" + jsonString(utcTimeText(o->fetchedAt)) +
                 ",\"age_seconds\":" + std::to_string(std::max<std::int64_t>(0, now - o->fetchedAt))
           : std::string(",\"address\":null");
    j += "}";
  }
  return j + "]}\n";
}

void writeNotes(const std::vector<std::string>& notes, std::ostream& err) {
  for (const std::string& note : notes) err << "quorix87-predict: solar indices: " << note << "\n";
}

}  // namespace

SolarOutcome obtainToolSolarIndices(const std::vector<SolarProduct>& products, const std::optional<std::string>& base,
                                    std::int64_t now) {
  SolarRequest request;
  request.products = products;
  request.base = base;
  request.now = now;
  request.cacheFile = kSolarCacheFile;  // the tool works in its data folder
  return obtainSolarIndices(request);
}

SolarIndicesOnce::SolarIndicesOnce(std::optional<std::string> base, std::vector<SolarProduct> products,
                                   std::ostream& err)
    : base_(std::move(base)),
      products_(std::move(products)),
      err_(err),
      now_(static_cast<std::int64_t>(toolNowSeconds())) {}

const SolarIndices& SolarIndicesOnce::indices() {
  std::call_once(once_, [this] {
    SolarOutcome got = obtainToolSolarIndices(products_, base_, now_);
    writeNotes(got.notes, err_);
    indices_ = std::move(got.indices);
  });
  return indices_;
}

bool takeSolarSunspots(SunspotSource source, SolarIndicesOnce& solar, int month, ProgramSettings& settings,
                       std::ostream& err) {
  std::string fault;
  const std::optional<SunspotPick> pick = pickSunspot(source, solar.indices(),
                                                      predictionMonth(monthAt(solar.now()), month), fault);
  if (!pick) {
    err << "quorix87-predict: --ssn " << sourceName(source) << ": " << fault << "; the typed sunspot number "
        << number(settings.sunspotNumber) << " is used\n";
    return false;
  }
  settings.sunspotNumber = pick->ssn;
  settings.sunspotLabel = pick->label;
  return true;
}

int showSolarIndices(const std::optional<std::string>& base, bool json, const std::string& outputFile,
                     std::ostream& out, std::ostream& err) {
  const auto now = static_cast<std::int64_t>(toolNowSeconds());
  const SolarOutcome got = obtainToolSolarIndices({kSolarProducts.begin(), kSolarProducts.end()}, base, now);
  writeNotes(got.notes, err);
  const std::string text = json ? solarJson(got.indices, now) : solarText(got.indices, now);
  if (outputFile.empty()) {
    out << text;
  } else if (!writeOutputFile(outputFile, text)) {
    err << "quorix87-predict: cannot write " << outputFile << "\n";
    return kExitFailure;
  }
  for (SolarProduct p : kSolarProducts)
    if (!got.indices.has(p)) return kExitFailure;
  return kExitDone;
}

}  // namespace quorix
