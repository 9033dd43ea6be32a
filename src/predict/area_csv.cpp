#include "predict/area_csv.hpp"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string_view>
#include <cstdio>

#include "area/row_pool.hpp"
#include "predict/area_options.hpp"
#include "predict/fixed_decimals.hpp"

namespace quorix {

namespace {
void appendShortest(std::string& out, float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}
}  // namespace

std::string bandName(float frequency) {
  std::string s;
  appendShortest(s, frequency);
  return s;
}

std::string areaCsvHeader(const std::vector<BandEntry>& bands, bool signals) {
  std::string h = "utc,lat,lon,range_km,azimuth,hops,fmuf,fluf,fecof";
  for (const BandEntry& b : bands) {
    const std::string mhz = bandName(b.frequency);
    h.append(",p").append(mhz).append(",ok").append(mhz).append(",state").append(mhz);
    if (signals) h += ",snr" + mhz;
  }
  return h + "\n";
}

namespace {

// p<MHz>,ok<MHz>,state<MHz> (and snr<MHz>) of one point, written into one
// buffer and appended at once: the CSV of a map holds millions of them.
void appendBandFields(std::string& out, const AreaJob& job, const AreaPoint& p, std::size_t b) {
  const auto prcv = static_cast<double>(p.Prcv[b]);
  const float snr = job.signals ? snrOf(*job.signals, p.Prcv[b], b) : 0.0f;
  if (!fitsFixedSmall(prcv) || !fitsFixedSmall(static_cast<double>(snr))) {
    // Beyond any real signal: the general writer, field by field.
    out += ',';
    appendFixed(out, prcv, 1);
    out += (job.signals ? openForModeOf(*job.signals, snr, p.state[b]) : p.open(b)) ? ",1," : ",0,";
    out += bandStateName(p.state[b]);
    if (job.signals) {
      out += ',';
      appendFixed(out, static_cast<double>(snr), kSnrDecimals);
    }
    return;
  }
  char fields[2 * kMaxFixedSmallText + 24];
  char* w = fields;
  *w++ = ',';
  w = writeFixedSmall(w, prcv, 1);
  const bool open = job.signals ? openForModeOf(*job.signals, snr, p.state[b]) : p.open(b);
  *w++ = ',';
  *w++ = open ? '1' : '0';
  *w++ = ',';
  const std::string_view state = bandStateName(p.state[b]);
  w = std::copy(state.begin(), state.end(), w);
  if (job.signals) {
    *w++ = ',';
    w = writeFixedSmall(w, static_cast<double>(snr), kSnrDecimals);
  }
  out.append(fields, w);
}

void appendAreaCsvPoint(std::string& out, const AreaJob& job, const AreaPoint& p, std::string_view utc) {
  out += utc;
  out += ',';
  appendShortest(out, p.lat);
  out += ',';
  appendShortest(out, p.lon);
  if (!p.predicted) {
    out.append(6 + (job.signals ? 4 : 3) * job.bands.size(), ',');
    out += '\n';
    return;
  }
  out += ',';
  appendFixed(out, static_cast<double>(p.rangeKm), 0);
  out += ',';
  appendFixed(out, static_cast<double>(p.azimuth), 1);
  out += ',';
  out += std::to_string(p.hops);
  for (float f : {p.Fmuf, p.Fluf, p.FEcof}) {
    out += ',';
    appendFixed(out, static_cast<double>(f), 2);
  }
  for (std::size_t b = 0; b < job.bands.size(); ++b) appendBandFields(out, job, p, b);
  out += '\n';
}

}  // namespace

void appendAreaCsvRows(std::string& out, const AreaJob& job, const AreaResult& result) {
  const std::string utc = utcText(job.utcHours);
  for (const AreaPoint& p : result.points) appendAreaCsvPoint(out, job, p, utc);
}

void appendAreaCsvGridRow(std::string& out, const AreaJob& job, const AreaResult& result, int row,
                          std::string_view utc) {
  const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(result.cols);
  out.reserve(out.size() + static_cast<std::size_t>(result.cols) * (64 + 24 * job.bands.size()));
  for (std::size_t c = 0; c < static_cast<std::size_t>(result.cols); ++c)
    appendAreaCsvPoint(out, job, result.points[first + c], utc);
}

bool writeAreaCsvRows(std::ostream& out, const AreaJob& job, const AreaResult& result, int threads) {
  const std::string utc = utcText(job.utcHours);
  // Each grid row's text is made on a worker, into a buffer of its own,
  // and the buffers are written in row order.
  std::vector<std::string> rows(static_cast<std::size_t>(result.rows));
  forEachRow(result.rows, threads,
             [&](int row) { appendAreaCsvGridRow(rows[static_cast<std::size_t>(row)], job, result, row, utc); });
  return writeAreaCsvText(out, rows);
}

bool writeAreaCsvText(std::ostream& out, std::span<const std::string> rows) {
  for (const std::string& text : rows) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

}  // namespace quorix
