#include "predict/json_mode.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <new>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "core/grid_index.hpp"
#include "core/line_printer.hpp"
#include "core/maidenhead.hpp"
#include "prediction/range_azimuth.hpp"
#include "prediction/time_rules.hpp"
#include "predict/json_line_pool.hpp"
#include "predict/request_fields.hpp"
#include "predict/solar_sunspots.hpp"
#include "predict/settings_overrides.hpp"
#include "predict/tool_clock.hpp"
#include "predict/tool_options.hpp"
#include "prediction/date_time_text.hpp"
#include "predict/request_lines.hpp"
#include "predict/fixed_decimals.hpp"
#include "prediction/s_meter.hpp"

namespace quorix {

namespace {

using nlohmann::json;

// A result's text is written into a buffer at the pointer, field by field.
char* put(char* p, std::string_view text) { return std::copy(text.begin(), text.end(), p); }

// The shortest decimal that reads back as the same single.  JSON has no
// infinity or NaN: a value the arithmetic leaves so (a frequency of 1e38,
// say) is null, so the line stays readable.
char* putReal(char* p, float v, FloatTextCache& texts) {
  if (!std::isfinite(v)) return put(p, "null");
  return texts.write(p, v);
}

// The longest key with its punctuation (",\"FEcof\":", "{\"freq\":").
constexpr std::size_t kMaxKeyText = 12;
// One prediction's text without the dump: the hop count, five path values,
// six per band and the brackets.
// With a signal rule each band has four fields more: two numbers, the
// S-meter text in quotes and a flag.
constexpr std::size_t kMaxSignalText = 4 * kMaxKeyText + 2 * std::max(kMaxShortestFloat, kMaxFixedSmallText) +
                                       kMaxSMeterText + 2 + 5;
constexpr std::size_t kMaxResultText = 32 + (5 + 6 * toSize(kBandRows)) * (kMaxKeyText + kMaxShortestFloat) +
                                       (2 + kMaxSignalText) * toSize(kBandRows) + 16;

// A JSON text for any bytes: the parser's messages quote the line and the
// dump holds printer bytes, and bytes that are not UTF-8 there are replaced.
std::string jsonText(const std::string& text) {
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The path's range (short or long as asked), bearing and the ends'
// 6-character locators, each field with the comma before it: the same for
// every hour of a request.
std::string pathFieldsText(const PathRequest& path, FloatTextCache& texts) {
  const RangeAzimuth header = pathRangeAzimuth(path.home, path.dx, path.longPath);
  std::array<char, 3 * (kMaxKeyText + kMaxShortestFloat)> buf{};
  char* w = putReal(put(buf.data(), ",\"range_km\":"), header.rangeKm, texts);
  w = putReal(put(w, ",\"range_nm\":"), header.rangeKm / 1.85f, texts);
  w = putReal(put(w, ",\"azimuth\":"), header.azimuth, texts);
  std::string out(buf.data(), static_cast<std::size_t>(w - buf.data()));
  out += ",\"home_grid\":\"";
  out += locatorOf(static_cast<double>(path.home.lat), static_cast<double>(path.home.lon), 6);
  out += "\",\"dx_grid\":\"";
  out += locatorOf(static_cast<double>(path.dx.lat), static_cast<double>(path.dx.lon), 6);
  out += '"';
  return out;
}

}  // namespace

void appendJsonErrorLine(std::string& out, const std::string& message, long lineNo) {
  out += "{\"error\":";
  out += jsonText(message);
  out += ",\"line\":";
  out += std::to_string(lineNo);
  out += "}\n";
}

namespace {

// A derived value to the decimals it is good for; one too large for the
// fixed form (a nonsense request's) in its shortest form instead.
char* putRounded(char* w, double v, int decimals, FloatTextCache& texts) {
  if (fitsFixedSmall(v)) return writeFixedSmall(w, v, decimals);
  return putReal(w, static_cast<float>(v), texts);
}

// Band i's S-meter reading, SNR in the mode's bandwidth (against the noise
// the request made once) and whether it is open for the mode.
char* putSignal(char* w, const JsonRequest& rq, std::size_t i, float Prcv, const PathPrediction& p,
                FloatTextCache& texts) {
  const SignalRule& rule = *rq.signals;
  const float frequency = rq.bands[i].frequency;
  const double snr = snrAgainstNoise(Prcv, rq.noiseDbw[i]);
  w = put(writeSMeterText(put(w, ",\"s_meter\":\""), Prcv), "\"");
  w = putRounded(put(w, ",\"s_units\":"), sUnitsOf(Prcv), kSUnitsDecimals, texts);
  w = putRounded(put(w, ",\"snr\":"), snr, kSnrDecimals, texts);
  const bool open = openForMode(snr, rule.mode, frequency, p.Fmuf, p.Fluf);
  return put(w, open ? ",\"open\":true" : ",\"open\":false");
}

// One prediction's result object.
void appendResult(std::string& out, const PathPrediction& p, const JsonRequest& rq,
                  std::string_view pathFields, const std::array<BandSignal, kBandRows>& signals,
                  const LinePrinter& printer, FloatTextCache& texts) {
  std::array<char, kMaxResultText> buf{};
  char* w = put(buf.data(), "{\"hops\":");
  w = std::to_chars(w, buf.data() + buf.size(), p.hops).ptr;
  out.append(buf.data(), static_cast<std::size_t>(w - buf.data()));
  out += pathFields;
  w = buf.data();
  w = putReal(put(w, ",\"Fmuf\":"), p.Fmuf, texts);
  w = putReal(put(w, ",\"Fluf\":"), p.Fluf, texts);
  w = putReal(put(w, ",\"FEcof\":"), p.FEcof, texts);
  w = putReal(put(w, ",\"GMT\":"), p.GMT, texts);
  w = putReal(put(w, ",\"ELEV\":"), p.ELEV, texts);
  w = put(w, ",\"bands\":[");
  for (int b = 0; b < rq.bandCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    const BandSignal& s = signals[i];
    if (b > 0) *w++ = ',';
    w = putReal(put(w, "{\"freq\":"), rq.bands[i].frequency, texts);
    w = putReal(put(w, ",\"Ltx\":"), s.Ltx, texts);
    w = putReal(put(w, ",\"Lrx\":"), s.Lrx, texts);
    w = putReal(put(w, ",\"Lref\":"), s.Lref, texts);
    w = putReal(put(w, ",\"Labs\":"), s.Labs, texts);
    w = putReal(put(w, ",\"Prcv\":"), s.Prcv, texts);
    if (rq.signals) w = putSignal(w, rq, i, s.Prcv, p, texts);
    *w++ = '}';
  }
  *w++ = ']';
  out.append(buf.data(), static_cast<std::size_t>(w - buf.data()));
  if (rq.diagnostic) {
    out += ",\"dump\":";
    out += jsonText(printer.bytes());
  }
  out += '}';
}

// A day request's fields that are the same every hour, once: the path's
// hops, range, bearing, locators and elevation, and each band's frequency
// and antenna losses (of the elevation alone); the hours follow.
void appendDayHead(std::string& out, const PathPrediction& p, const JsonRequest& rq, std::string_view pathFields,
                   const std::array<BandSignal, kBandRows>& signals, FloatTextCache& texts) {
  std::array<char, kMaxResultText> buf{};
  char* w = put(buf.data(), "{\"hops\":");
  w = std::to_chars(w, buf.data() + buf.size(), p.hops).ptr;
  out.append(buf.data(), static_cast<std::size_t>(w - buf.data()));
  out += pathFields;
  w = buf.data();
  w = putReal(put(w, ",\"ELEV\":"), p.ELEV, texts);
  w = put(w, ",\"bands\":[");
  for (int b = 0; b < rq.bandCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (b > 0) *w++ = ',';
    w = putReal(put(w, "{\"freq\":"), rq.bands[i].frequency, texts);
    w = putReal(put(w, ",\"Ltx\":"), signals[i].Ltx, texts);
    w = putReal(put(w, ",\"Lrx\":"), signals[i].Lrx, texts);
    *w++ = '}';
  }
  w = put(w, "],\"hours\":[");
  out.append(buf.data(), static_cast<std::size_t>(w - buf.data()));
}

// One hour of a day request: what changes with the hour.
void appendDayHour(std::string& out, const PathPrediction& p, const JsonRequest& rq,
                   const std::array<BandSignal, kBandRows>& signals, const LinePrinter& printer,
                   FloatTextCache& texts) {
  std::array<char, kMaxResultText> buf{};
  char* w = buf.data();
  w = putReal(put(w, "{\"Fmuf\":"), p.Fmuf, texts);
  w = putReal(put(w, ",\"Fluf\":"), p.Fluf, texts);
  w = putReal(put(w, ",\"FEcof\":"), p.FEcof, texts);
  w = putReal(put(w, ",\"GMT\":"), p.GMT, texts);
  w = put(w, ",\"bands\":[");
  for (int b = 0; b < rq.bandCount; ++b) {
    const BandSignal& s = signals[static_cast<std::size_t>(b)];
    if (b > 0) *w++ = ',';
    w = putReal(put(w, "{\"Lref\":"), s.Lref, texts);
    w = putReal(put(w, ",\"Labs\":"), s.Labs, texts);
    w = putReal(put(w, ",\"Prcv\":"), s.Prcv, texts);
    if (rq.signals) w = putSignal(w, rq, static_cast<std::size_t>(b), s.Prcv, p, texts);
    *w++ = '}';
  }
  *w++ = ']';
  out.append(buf.data(), static_cast<std::size_t>(w - buf.data()));
  if (rq.diagnostic) {
    out += ",\"dump\":";
    out += jsonText(printer.bytes());
  }
  out += '}';
}

}  // namespace

// The result of one request: one object, or for a day request one object
// with the fields every hour shares and the hours' objects in the order
// asked.  failure is set (out unfinished) when the engine refuses the
// request.  Every prediction is a new engine's (its working storage reset,
// the hour-independent work of the circuit kept), so an answer does not
// depend on the lines before it nor on which worker answers it.
void JsonRequestAnswerer::appendPrediction(const JsonRequest& rq, SeaLandQuery& sea, std::string& out,
                                           std::string& failure) {
  EngineSettings st;
  st.bands = rq.bands;
  st.bandCount = rq.bandCount;
  st.transmitterPower = rq.power;
  st.minElevation = rq.minElevation;
  st.diagnostic = rq.diagnostic;
  st.seaLand = &sea;
  std::array<BandSignal, kBandRows> signals{};
  PathRequest path = rq.path;
  const bool day = !rq.utcHours.empty();
  const std::size_t count = day ? rq.utcHours.size() : 1;
  const std::string pathFields = pathFieldsText(rq.path, *texts_);
  for (std::size_t h = 0; h < count; ++h) {
    if (day) path.localTime = localTimeAtUtcHour(path.home.lon, rq.utcHours[h]);
    LinePrinter printer;
    st.printer = &printer;
    engine_.resetStorage();
    const PredictResult r = engine_.predictPath(path, st, signals);
    if (r.status != PredictStatus::ok) {
      failure = std::string(statusMessage(r.status));
      return;
    }
    if (!day) {
      appendResult(out, r.prediction, rq, pathFields, signals, printer, *texts_);
      return;
    }
    if (h == 0) appendDayHead(out, r.prediction, rq, pathFields, signals, *texts_);
    else out += ',';
    appendDayHour(out, r.prediction, rq, signals, printer, *texts_);
  }
  out += "]}";
}

JsonRequestAnswerer::JsonRequestAnswerer() : defaults_(std::make_shared<RequestDefaults>()) {}

JsonRequestAnswerer::JsonRequestAnswerer(std::shared_ptr<const RequestDefaults> defaults)
    : defaults_(std::move(defaults)) {}

bool JsonRequestAnswerer::answer(std::string_view line, std::size_t capacity, long lineNo, std::string& out,
                                 std::string& /*fatal*/) {
  JsonRequest rq;
  try {
    RequestFields fields;
    reader_.read(line, capacity, fields);
    rq = checkRequest(fields, *defaults_);
  } catch (const RequestError& e) {
    appendJsonErrorLine(out, e.what(), lineNo);
    ++errorLines_;
    return true;
  }

  std::string seaError;
  bool refused = false;
  SeaLandQuery* sea = seas_.get(rq.sea, seaError, refused);
  if (sea == nullptr) {
    // Named by this request alone (a missing file, one that is no grid, a
    // folder or a device): its error line, and the run goes on.
    appendJsonErrorLine(out, seaError, lineNo);
    ++errorLines_;
    return true;
  }
  const std::size_t start = out.size();
  std::string failure;
  appendPrediction(rq, *sea, out, failure);
  if (!failure.empty()) {
    out.resize(start);
    appendJsonErrorLine(out, failure, lineNo);
    ++errorLines_;
    return true;
  }
  out += '\n';
  return true;
}

bool JsonRequestAnswerer::answer(std::string_view line, long lineNo, std::string& out, std::string& fatal) {
  padded_.assign(line);
  padded_.resize(line.size() + kLinePadding);
  return answer(std::string_view(padded_.data(), line.size()), padded_.size(), lineNo, out, fatal);
}

std::optional<RequestDefaults> jsonRequestDefaults(std::span<const std::string> args, std::string& error,
                                                   std::ostream& notes) {
  const ToolOptionsRead read = readToolOptions(args, kJsonMode);
  if (!read.options) {
    error = read.error;
    return std::nullopt;
  }
  const ToolOptions& o = *read.options;
  RequestDefaults d;
  std::string problem;
  d.settings = settingsWithOverrides(o.defaultsFile, o.defaultsFileGiven, o.overrides, problem);
  if (!d.settings && o.defaultsFileGiven) {
    error = problem;
    return std::nullopt;
  }
  d.settingsProblem = problem;
  // Fetched only when a request asks for "now" or "predicted".
  d.solar = std::make_shared<SolarIndicesOnce>(
      o.solarSource, std::vector<SolarProduct>{SolarProduct::observed, SolarProduct::predicted}, notes);
  d.sunspotSource = o.sunspotSource;
  // Now is the machine's UTC (today its UTC date), which each request's
  // home turns into its local mean time.
  const ZoneReading now = utcNow();
  if (o.date.empty()) {
    d.month = now.month;
    d.day = static_cast<float>(now.day);
  } else {
    const ParsedDateTime date = parseDateTimeTexts(o.date, "00:00");
    d.month = date.monthIndex + 1;
    d.day = date.dayOfMonth;
  }
  d.utcHours = o.overrides.utcHours;
  if (d.utcHours.empty())
    d.utcHours.push_back(static_cast<float>(now.hour) + static_cast<float>(now.minute) / 60.0f +
                         static_cast<float>(now.second) / 3600.0f);
  return d;
}

int jsonWorkerCount(int threads) {
  if (threads > 0) return threads;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int runJsonMode(std::istream& in, std::ostream& out, std::ostream& err, int threads,
                const RequestDefaults& defaults) {
  const int workers = jsonWorkerCount(threads);
  // One thread answers on the caller's thread, as the pool does without workers.
  JsonLinePool pool(workers > 1 ? workers : 0, std::make_shared<const RequestDefaults>(defaults), out);
  RequestLines lines(in);
  std::unique_ptr<JsonLineBatch> batch = pool.emptyBatch();
  // inputWaits: more lines are waiting to be read; when none are and no
  // worker has started, this thread answers the batch itself.
  const auto submit = [&](bool inputWaits) {
    if (batch->lines.empty()) return;
    pool.submit(std::move(batch), !inputWaits);
    batch = pool.emptyBatch();
  };
  std::string_view line;
  long lineNo = 0;
  while (!pool.stopped()) {
    // Answer at once when no more input is waiting (an interactive caller),
    // in large writes otherwise.
    if (lines.mustWait()) {
      submit(false);
      pool.flushAll();
      if (pool.stopped()) break;
    }
    if (!lines.next(line)) break;
    ++lineNo;
    if (!lines.overlong() && line.find_first_not_of(" \t") == std::string_view::npos) continue;
    batch->add(line, lineNo, lines.overlong());
    // The answers are written as soon as they and all before them are
    // done; the input waits while the pool holds as many as it takes.
    if (batch->full(pool.batchLines())) submit(true);
  }
  if (!pool.stopped()) submit(false);
  pool.flushAll();
  if (pool.fatalLine() != 0) {
    err << "quorix87-predict: line " << pool.fatalLine() << ": " << pool.fatalMessage() << "\n";
    return 1;
  }
  if (!out) return 1;  // said by the tool's main, as for every mode
  // Every line was answered; a line answered with an error fails the run.
  return pool.errorLines() == 0 ? 0 : 1;
}

}  // namespace quorix
