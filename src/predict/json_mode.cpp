#include "predict/json_mode.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <new>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "core/grid_index.hpp"
#include "core/line_printer.hpp"
#include "core/maidenhead.hpp"
#include "prediction/range_azimuth.hpp"
#include "prediction/time_rules.hpp"
#include "predict/request_fields.hpp"
#include "predict/request_lines.hpp"
#include "prediction/s_meter.hpp"

namespace quorix {

namespace {

using nlohmann::json;

// Results are written out in blocks of about this size.
constexpr std::size_t kOutputBlock = std::size_t{64} * 1024;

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
// S-meter text (at most "S9+999999 dB" in quotes) and a flag.
constexpr std::size_t kMaxSignalText = 4 * kMaxKeyText + 2 * kMaxShortestFloat + 14 + 5;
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

void appendErrorLine(std::string& out, const std::string& message, long lineNo) {
  out += "{\"error\":";
  out += jsonText(message);
  out += ",\"line\":";
  out += std::to_string(lineNo);
  out += "}\n";
}

// A band's S-meter reading, SNR in the mode's bandwidth and whether it is
// open for the mode.
char* putSignal(char* w, const SignalRule& rule, float frequency, float Prcv, const PathPrediction& p,
                FloatTextCache& texts) {
  const SMeterReading meter = sMeterReading(Prcv);
  const auto snr = static_cast<float>(snrInBandwidth(Prcv, frequency, rule));
  w = put(put(put(w, ",\"s_meter\":\""), meter.text), "\"");
  w = putReal(put(w, ",\"s_units\":"), static_cast<float>(meter.sUnits), texts);
  w = putReal(put(w, ",\"snr\":"), snr, texts);
  const bool open = openForMode(static_cast<double>(snr), rule.mode, frequency, p.Fmuf, p.Fluf);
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
    if (rq.signals) w = putSignal(w, *rq.signals, rq.bands[i].frequency, s.Prcv, p, texts);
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

// The result of one request: one object, or for a day request an object
// holding the hours' objects in the order asked.  failure is set (out
// unfinished) when the engine refuses the request.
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
  if (day) out += "{\"hours\":[";
  for (std::size_t h = 0; h < count; ++h) {
    if (day) path.localTime = localTimeAtUtcHour(path.home.lon, rq.utcHours[h]);
    LinePrinter printer;
    st.printer = &printer;
    const PredictResult r = engine_.predictPath(path, st, signals);
    if (r.status != PredictStatus::ok) {
      failure = std::string(statusMessage(r.status));
      return;
    }
    if (h > 0) out += ',';
    appendResult(out, r.prediction, rq, pathFields, signals, printer, *texts_);
  }
  if (day) out += "]}";
}

bool JsonRequestAnswerer::answer(std::string_view line, std::size_t capacity, long lineNo, std::string& out,
                                 std::string& fatal) {
  JsonRequest rq;
  try {
    RequestFields fields;
    reader_.read(line, capacity, fields);
    rq = checkRequest(fields);
  } catch (const RequestError& e) {
    appendErrorLine(out, e.what(), lineNo);
    ++errorLines_;
    return true;
  }

  std::string seaError;
  bool refused = false;
  SeaLandQuery* sea = seas_.get(rq.sea, seaError, refused);
  if (sea == nullptr && refused) {
    // Named by this request alone (a folder, a FIFO, a device): its error line.
    appendErrorLine(out, seaError, lineNo);
    ++errorLines_;
    return true;
  }
  if (sea == nullptr) {
    fatal = seaError;
    return false;
  }
  const std::size_t start = out.size();
  std::string failure;
  appendPrediction(rq, *sea, out, failure);
  if (!failure.empty()) {
    out.resize(start);
    appendErrorLine(out, failure, lineNo);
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

int runJsonMode(std::istream& in, std::ostream& out, std::ostream& err) {
  JsonRequestAnswerer answerer;
  RequestLines lines(in);
  std::string pending;
  pending.reserve(kOutputBlock + std::size_t{64} * 1024);
  const auto writePending = [&] {
    out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
    pending.clear();
  };
  std::string_view line;
  long lineNo = 0;
  long ownErrorLines = 0;  // lines answered here, not by the answerer
  while (true) {
    // Answer at once when no more input is waiting (an interactive caller),
    // in large writes otherwise.
    if (!pending.empty() && lines.mustWait()) {
      writePending();
      out.flush();
    }
    // Output that cannot be written (a full disk, /dev/full) ends the run:
    // every later answer would be lost too.
    if (!out) break;
    if (!lines.next(line)) break;
    ++lineNo;
    if (lines.overlong()) {
      appendErrorLine(pending, "the line is longer than " + std::to_string(kMaxRequestLineBytes) + " bytes", lineNo);
      ++ownErrorLines;
      continue;
    }
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string fatal;
    const std::size_t start = pending.size();
    bool goOn = true;
    try {
      goOn = answerer.answer(line, line.size() + kLinePadding, lineNo, pending, fatal);
    } catch (const std::bad_alloc&) {
      // What the request took is freed on the way here; its part of the
      // output goes, and the run goes on with the next line.
      pending.resize(start);
      try {
        pending.shrink_to_fit();
      } catch (const std::bad_alloc&) {
      }
      appendErrorLine(pending, "not enough memory for this request", lineNo);
      ++ownErrorLines;
      continue;
    }
    if (!goOn) {
      writePending();
      out.flush();
      err << "quorix87-predict: line " << lineNo << ": " << fatal << "\n";
      return 1;
    }
    if (pending.size() >= kOutputBlock) writePending();
  }
  writePending();
  out.flush();
  if (!out) {
    err << "quorix87-predict: the results could not be written to standard output\n";
    return 1;
  }
  // Every line was answered; a line answered with an error fails the run.
  return answerer.errorLines() + ownErrorLines == 0 ? 0 : 1;
}

}  // namespace quorix
