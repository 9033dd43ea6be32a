#include "predict/json_mode.hpp"

#include <algorithm>
#include <array>
#include <ctime>
#include <new>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "core/line_printer.hpp"
#include "core/numeric.hpp"
#include "prediction/time_rules.hpp"
#include "predict/json_line_pool.hpp"
#include "predict/json_result_text.hpp"
#include "predict/request_fields.hpp"
#include "predict/solar_sunspots.hpp"
#include "predict/settings_overrides.hpp"
#include "predict/tool_clock.hpp"
#include "predict/tool_options.hpp"
#include "predict/request_lines.hpp"

namespace quorix {

void appendJsonErrorLine(std::string& out, const std::string& message, long lineNo) {
  out += "{\"error\":";
  out += jsonStringText(message);
  out += ",\"line\":";
  out += std::to_string(lineNo);
  out += "}\n";
}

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
  const std::string pathFields = pathFieldsText(rq.path);
  DayResultText dayText(out, rq);
  // The first hour's prediction: an hour whose local time is that very
  // single again (a day's 24 UTC is its 0 for nearly every longitude) is
  // the same prediction, as each is a new engine's, so it is not made twice.
  struct Predicted {
    float localTime = 0;
    PredictResult result;
    std::array<BandSignal, kBandRows> signals{};
    LinePrinter printer;
  };
  Predicted first;
  for (std::size_t h = 0; h < count; ++h) {
    if (day) path.localTime = localTimeAtUtcHour(path.home.lon, rq.utcHours[h]);
    if (h > 0 && sameBits(path.localTime, first.localTime)) {
      dayText.hour(first.result.prediction, first.signals, first.printer);
      continue;
    }
    LinePrinter printer;
    st.printer = &printer;
    engine_.resetStorage();
    const PredictResult r = engine_.predictPath(path, st, signals);
    if (r.status != PredictStatus::ok) {
      failure = std::string(statusMessage(r.status));
      return;
    }
    if (!day) {
      appendResult(out, r.prediction, rq, pathFields, signals, printer);
      return;
    }
    if (h == 0) {
      dayText.head(r.prediction, pathFields, signals);
      first = Predicted{path.localTime, r, signals, printer};
    }
    dayText.hour(r.prediction, signals, printer);
  }
  dayText.end();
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
  d.signals = o.signals;
  // Now is the machine's UTC (today its UTC date), which each request's
  // home turns into its local mean time.
  const ZoneReading now = utcNow();
  const RunDay day = runDay(o.date, now);
  d.month = day.month;
  d.day = day.day;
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

int runJsonMode(std::istream& in, std::ostream& out, std::ostream& err, int threads, const RequestDefaults& defaults,
                int inputFd, int outputFd) {
  RequestLines lines(in);
  lines.readinessFrom(inputFd);
  if (outputFd >= 0) out.flush();  // what out holds goes before the answers
  JsonLinePool pool(jsonWorkerCount(threads), std::make_shared<const RequestDefaults>(defaults), lines, out, outputFd);
  pool.run();
  if (pool.fatalLine() != 0) {
    err << "quorix87-predict: line " << pool.fatalLine() << ": " << pool.fatalMessage() << "\n";
    return 1;
  }
  if (!out) return 1;  // said by the tool's main, as for every mode
  // Every line was answered; a line answered with an error fails the run.
  return pool.errorLines() == 0 ? 0 : 1;
}

}  // namespace quorix
