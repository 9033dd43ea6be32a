#include "predict/json_result_text.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/grid_index.hpp"
#include "core/maidenhead.hpp"
#include "prediction/range_azimuth.hpp"
#include "prediction/s_meter.hpp"
#include "predict/fixed_decimals.hpp"
#include "predict/shortest_float.hpp"

namespace quorix {

namespace {

// The longest key with its punctuation (",\"FEcof\":", "{\"freq\":").
constexpr std::size_t kMaxKeyText = 12;
constexpr std::size_t kMaxNumberField = kMaxKeyText + kMaxShortestFloat;
// With a signal rule each band has four fields more: two numbers, the
// S-meter text in quotes and a flag.
constexpr std::size_t kMaxSignalText = 4 * kMaxKeyText + 2 * std::max(kMaxShortestFloat, kMaxFixedSmallText) +
                                       kMaxSMeterText + 2 + 5;
constexpr std::size_t kMaxBandText = 2 + 6 * kMaxNumberField + kMaxSignalText;
// One prediction's text without the dump: the hop count, five path values,
// the bands and the brackets.
constexpr std::size_t kMaxResultText = 32 + 5 * kMaxNumberField + toSize(kBandRows) * kMaxBandText + 16;

// The output grows by up to `room` bytes, written at the pointer returned;
// done() then ends it where the text ends.
char* roomAtEnd(std::string& out, std::size_t room) {
  const std::size_t size = out.size();
  out.resize(size + room);
  return out.data() + size;
}
void done(std::string& out, const char* end) { out.resize(static_cast<std::size_t>(end - out.data())); }

char* put(char* p, std::string_view text) { return std::copy(text.begin(), text.end(), p); }

// The shortest decimal that reads back as the same single.  JSON has no
// infinity or NaN: a value the arithmetic leaves so (a frequency of 1e38,
// say) is null, so the line stays readable.  Up to kMaxShortestFloat bytes
// at p may be written.
char* putReal(char* p, float v) {
  if (!std::isfinite(v)) return put(p, "null");
  return writeShortestFloat(p, v);
}

// As putReal, but a value the same as the one `earlier` holds is copied
// from that earlier text in the output (base: the output's start).
char* putRealOnce(char* p, float v, const char* base, DayResultText::Earlier& earlier) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  if (earlier.known && earlier.bits == bits) {
    // One move of a fixed size: the earlier text is a whole hour back, and
    // the bytes beyond this one's end are overwritten by what follows.
    std::memcpy(p, base + earlier.at, kMaxShortestFloat);
    return p + earlier.length;
  }
  char* end = putReal(p, v);
  if (std::isfinite(v))
    earlier = {bits, static_cast<std::uint32_t>(p - base), static_cast<std::uint8_t>(end - p), true};
  return end;
}

// A derived value to the decimals it is good for; one too large for the
// fixed form (a nonsense request's) in its shortest form instead.
char* putRounded(char* w, double v, int decimals) {
  if (fitsFixedSmall(v)) return writeFixedSmall(w, v, decimals);
  return putReal(w, static_cast<float>(v));
}

// A list of derived values (see putRounded), comma-separated.
char* putRoundedList(char* w, const double* values, std::size_t count, int decimals) {
  if (char* end = writeFixedList(w, values, count, decimals)) return end;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) *w++ = ',';
    w = putRounded(w, values[i], decimals);
  }
  return w;
}

// Band i's S-meter reading, SNR in the mode's bandwidth (against the noise
// the request made once) and whether it is open for the mode.
char* putSignal(char* w, const JsonRequest& rq, std::size_t i, float Prcv, const PathPrediction& p) {
  const SignalRule& rule = *rq.signals;
  const float frequency = rq.bands[i].frequency;
  const double snr = snrAgainstNoise(Prcv, rq.noiseDbw[i]);
  w = put(writeSMeterText(put(w, ",\"s_meter\":\""), Prcv), "\"");
  w = putRounded(put(w, ",\"s_units\":"), sUnitsOf(Prcv), kSUnitsDecimals);
  w = putRounded(put(w, ",\"snr\":"), snr, kSnrDecimals);
  const bool open = openForMode(snr, rule.mode, frequency, p.Fmuf, p.Fluf);
  return put(w, open ? ",\"open\":true" : ",\"open\":false");
}

// A day hour's signal fields, each a list in the bands' order: the lists
// hold only the values, so the fields cost a day line a third of what
// they cost in every band's object.
char* putSignalLists(char* w, const JsonRequest& rq, const std::array<BandSignal, kBandRows>& signals,
                     const PathPrediction& p) {
  const auto bands = static_cast<std::size_t>(rq.bandCount);
  std::array<double, kBandRows> snr{}, sUnits{};
  for (std::size_t i = 0; i < bands; ++i) {
    snr[i] = snrAgainstNoise(signals[i].Prcv, rq.noiseDbw[i]);
    sUnits[i] = sUnitsOf(signals[i].Prcv);
  }
  w = put(w, ",\"s_meter\":[");
  for (std::size_t i = 0; i < bands; ++i) {
    if (i > 0) *w++ = ',';
    *w++ = '"';
    w = writeSMeterText(w, signals[i].Prcv);
    *w++ = '"';
  }
  w = putRoundedList(put(w, "],\"s_units\":["), sUnits.data(), bands, kSUnitsDecimals);
  w = putRoundedList(put(w, "],\"snr\":["), snr.data(), bands, kSnrDecimals);
  w = put(w, "],\"open\":[");
  for (std::size_t i = 0; i < bands; ++i) {
    // Both words copied at one length, the pointer moved by the word's:
    // no branch on whether the band is open.
    static constexpr char kWords[2][8] = {{'f', 'a', 'l', 's', 'e', ','}, {'t', 'r', 'u', 'e', ','}};
    const bool open = openForMode(snr[i], rq.signals->mode, rq.bands[i].frequency, p.Fmuf, p.Fluf);
    std::memcpy(w, kWords[open ? 1 : 0], 8);
    w += open ? 5 : 6;
  }
  if (bands > 0) --w;  // the last word's comma
  *w++ = ']';
  return w;
}

void appendDump(std::string& out, const LinePrinter& printer) {
  out += ",\"dump\":";
  out += jsonStringText(printer.bytes());
}

}  // namespace

std::string jsonStringText(const std::string& text) {
  using nlohmann::json;
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string pathFieldsText(const PathRequest& path) {
  const RangeAzimuth header = pathRangeAzimuth(path.home, path.dx, path.longPath);
  std::array<char, 3 * kMaxNumberField> buf{};
  char* w = putReal(put(buf.data(), ",\"range_km\":"), header.rangeKm);
  w = putReal(put(w, ",\"range_nm\":"), header.rangeKm / 1.85f);
  w = putReal(put(w, ",\"azimuth\":"), header.azimuth);
  std::string out(buf.data(), static_cast<std::size_t>(w - buf.data()));
  out += ",\"home_grid\":\"";
  out += locatorOf(static_cast<double>(path.home.lat), static_cast<double>(path.home.lon), 6);
  out += "\",\"dx_grid\":\"";
  out += locatorOf(static_cast<double>(path.dx.lat), static_cast<double>(path.dx.lon), 6);
  out += '"';
  return out;
}

void appendResult(std::string& out, const PathPrediction& p, const JsonRequest& rq, std::string_view pathFields,
                  const std::array<BandSignal, kBandRows>& signals, const LinePrinter& printer) {
  char* w = put(roomAtEnd(out, kMaxResultText + pathFields.size()), "{\"hops\":");
  w = std::to_chars(w, w + kMaxShortestFloat, p.hops).ptr;
  w = put(w, pathFields);
  w = putReal(put(w, ",\"Fmuf\":"), p.Fmuf);
  w = putReal(put(w, ",\"Fluf\":"), p.Fluf);
  w = putReal(put(w, ",\"FEcof\":"), p.FEcof);
  w = putReal(put(w, ",\"GMT\":"), p.GMT);
  w = putReal(put(w, ",\"ELEV\":"), p.ELEV);
  w = put(w, ",\"bands\":[");
  for (int b = 0; b < rq.bandCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    const BandSignal& s = signals[i];
    if (b > 0) *w++ = ',';
    w = putReal(put(w, "{\"freq\":"), rq.bands[i].frequency);
    w = putReal(put(w, ",\"Ltx\":"), s.Ltx);
    w = putReal(put(w, ",\"Lrx\":"), s.Lrx);
    w = putReal(put(w, ",\"Lref\":"), s.Lref);
    w = putReal(put(w, ",\"Labs\":"), s.Labs);
    w = putReal(put(w, ",\"Prcv\":"), s.Prcv);
    if (rq.signals) w = putSignal(w, rq, i, s.Prcv, p);
    *w++ = '}';
  }
  *w++ = ']';
  done(out, w);
  if (rq.diagnostic) appendDump(out, printer);
  out += '}';
}

// The hops, range, bearing, locators and elevation, and each band's
// frequency and antenna losses (of the elevation alone); the hours follow.
void DayResultText::head(const PathPrediction& p, std::string_view pathFields,
                         const std::array<BandSignal, kBandRows>& signals) {
  char* w = put(roomAtEnd(out_, kMaxResultText + pathFields.size()), "{\"hops\":");
  w = std::to_chars(w, w + kMaxShortestFloat, p.hops).ptr;
  w = put(w, pathFields);
  w = putReal(put(w, ",\"ELEV\":"), p.ELEV);
  w = put(w, ",\"bands\":[");
  for (int b = 0; b < rq_.bandCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (b > 0) *w++ = ',';
    w = putReal(put(w, "{\"freq\":"), rq_.bands[i].frequency);
    w = putReal(put(w, ",\"Ltx\":"), signals[i].Ltx);
    w = putReal(put(w, ",\"Lrx\":"), signals[i].Lrx);
    *w++ = '}';
  }
  w = put(w, "],\"hours\":[");
  done(out_, w);
}

// What changes with the hour.
void DayResultText::hour(const PathPrediction& p, const std::array<BandSignal, kBandRows>& signals,
                         const LinePrinter& printer) {
  char* w = roomAtEnd(out_, kMaxResultText);
  const char* base = out_.data();
  if (!firstHour_) *w++ = ',';
  firstHour_ = false;
  w = putReal(put(w, "{\"Fmuf\":"), p.Fmuf);
  w = putRealOnce(put(w, ",\"Fluf\":"), p.Fluf, base, hourFields_[0]);
  w = putRealOnce(put(w, ",\"FEcof\":"), p.FEcof, base, hourFields_[1]);
  w = putReal(put(w, ",\"GMT\":"), p.GMT);
  w = put(w, ",\"bands\":[");
  for (int b = 0; b < rq_.bandCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    const BandSignal& s = signals[i];
    std::array<Earlier, 3>& earlier = bandFields_[i];
    if (b > 0) *w++ = ',';
    w = putRealOnce(put(w, "{\"Lref\":"), s.Lref, base, earlier[0]);
    w = putRealOnce(put(w, ",\"Labs\":"), s.Labs, base, earlier[1]);
    w = putRealOnce(put(w, ",\"Prcv\":"), s.Prcv, base, earlier[2]);
    *w++ = '}';
  }
  *w++ = ']';
  if (rq_.signals) w = putSignalLists(w, rq_, signals, p);
  done(out_, w);
  if (rq_.diagnostic) appendDump(out_, printer);
  out_ += '}';
}

void DayResultText::end() { out_ += "]}"; }

}  // namespace quorix
