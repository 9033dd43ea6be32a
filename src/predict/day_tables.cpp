#include "predict/day_tables.hpp"

#include <cmath>
#include <cstdio>

#include "core/maidenhead.hpp"
#include "predict/fixed_decimals.hpp"
#include "predict/shortest_float.hpp"
#include "prediction/band_choice.hpp"
#include "prediction/s_meter.hpp"
#include "settings/setting_values.hpp"

namespace quorix {

namespace {

// The shortest decimal that reads back as the same single; JSON and most
// CSV readers have no infinity, so a non-finite value is left empty (CSV)
// or null (JSON).
std::string real(float v, const char* nonFinite) {
  if (!std::isfinite(v)) return nonFinite;
  std::string text;
  appendShortestFloat(text, v);
  return text;
}

std::string csvReal(float v) { return real(v, ""); }
std::string jsonReal(float v) { return real(v, "null"); }

std::string gridOf(const Location& where) { return locatorOf(static_cast<double>(where.lat), static_cast<double>(where.lon), 6); }

struct BandFlags {
  bool feasible = false;
  bool best = false;
};

BandFlags flagsOf(const ProgramSettings& settings, const ReportHour& h, int row) {
  const PathPrediction& p = h.outcome.prediction;
  const SignalTableInput in{settings, h.outcome.signals, p.Fmuf, p.Fluf};
  const BandSignal& s = h.outcome.signals.at(static_cast<std::size_t>(row - 1));
  return BandFlags{bandFeasible(settings.band(row).frequency, s, p.Fmuf, p.Fluf),
                   selectBands(in, kBandRows).bestRow == row};
}

// What a band's power means for the rule's mode.
struct BandQuality {
  SMeterReading meter;
  double snr = 0;  // dB in the mode's bandwidth
  bool open = false;
};

BandQuality qualityOf(const SignalRule& rule, float frequency, const BandSignal& s, const PathPrediction& p) {
  BandQuality q{sMeterReading(s.Prcv), snrInBandwidth(s.Prcv, frequency, rule), false};
  q.open = openForMode(q.snr, rule.mode, frequency, p.Fmuf, p.Fluf);
  return q;
}

// A derived value to the decimals it is good for (as the JSON mode writes it).
std::string rounded(double v, int decimals, const char* nonFinite) {
  if (!fitsFixedSmall(v)) return real(static_cast<float>(v), nonFinite);
  std::string text;
  appendFixed(text, v, decimals);
  return text;
}

// "MM-DD", as --date takes it.
std::string dateText(const PathRequest& rq) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d", rq.month, static_cast<int>(rq.day));
  return buf;
}

}  // namespace

std::vector<ReportHour> summaryAsHours(const PathSummary& summary) {
  ReportHour h;
  h.utcHour = summary.outcome.prediction.GMT;
  h.request = summary.request;
  h.homeClock = summary.homeClock;
  h.outcome = summary.outcome;
  return {h};
}

std::string csvTable(const PathSummary& summary, const std::vector<ReportHour>& hours, const SignalRule* signals) {
  const ProgramSettings& settings = summary.settings;
  const std::string grids = "," + gridOf(summary.request.home) + "," + gridOf(summary.request.dx);
  std::string out =
      "utc,local,fmuf,fluf,fecof,hops,elevation,freq,ltx,lrx,lref,labs,prcv,feasible,best,home_grid,dx_grid";
  out += signals ? ",s_meter,s_units,snr,open\n" : "\n";
  for (const ReportHour& h : hours) {
    if (!h.outcome.made()) continue;
    const PathPrediction& p = h.outcome.prediction;
    const std::string path = csvReal(h.utcHour) + "," + csvReal(h.homeClock) + "," + csvReal(p.Fmuf) + "," +
                             csvReal(p.Fluf) + "," + csvReal(p.FEcof) + "," + std::to_string(p.hops) + "," +
                             csvReal(p.ELEV);
    for (int row = 1; row <= settings.bandCount; ++row) {
      const BandSignal& s = h.outcome.signals.at(static_cast<std::size_t>(row - 1));
      const BandFlags flags = flagsOf(settings, h, row);
      out.append(path).append(",").append(csvReal(settings.band(row).frequency));
      for (const float v : {s.Ltx, s.Lrx, s.Lref, s.Labs, s.Prcv}) out.append(",").append(csvReal(v));
      out.append(flags.feasible ? ",1" : ",0").append(flags.best ? ",1" : ",0").append(grids);
      if (signals) {
        const BandQuality q = qualityOf(*signals, settings.band(row).frequency, s, p);
        out.append(",").append(q.meter.text).append(",").append(rounded(q.meter.sUnits, kSUnitsDecimals, ""));
        out.append(",").append(rounded(q.snr, kSnrDecimals, "")).append(q.open ? ",1" : ",0");
      }
      out += '\n';
    }
  }
  return out;
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string jsonDocument(const PathSummary& summary, const std::vector<ReportHour>& hours, const SignalRule* signals) {
  const ProgramSettings& settings = summary.settings;
  const PathRequest& rq = summary.request;
  const auto place = [](const Location& where) {
    return "{\"lat\":" + jsonReal(where.lat) + ",\"lon\":" + jsonReal(where.lon) +
           ",\"grid\":" + jsonString(gridOf(where)) + "}";
  };
  std::string out = "{\"path\":{\"home\":" + place(rq.home) + ",\"dx\":" + place(rq.dx) +
                    ",\"title\":" + jsonString(summary.header.title) +
                    ",\"range_km\":" + jsonReal(summary.header.rangeKm) +
                    ",\"range_nm\":" + jsonReal(summary.header.rangeKm / 1.85f) +
                    ",\"azimuth\":" + jsonReal(summary.header.azimuth) +
                    ",\"long_path\":" + (rq.longPath ? "true" : "false") + ",\"date\":" + jsonString(dateText(rq)) +
                    ",\"month\":" + std::to_string(rq.month) + ",\"day\":" + jsonReal(rq.day) +
                    ",\"local_time\":" + jsonReal(rq.localTime) + ",\"ssn\":" + jsonReal(rq.SSN) +
                    // Only a number from the solar indices says where it came from.
                    (settings.sunspotLabel.empty() ? "" : ",\"ssn_source\":" + jsonString(settings.sunspotLabel)) +
                    ",\"method\":" + std::to_string(rq.methodCode) +
                    ",\"method_text\":" + jsonString(methodDescription(rq.methodCode)) + "},\"hours\":[";
  bool firstHour = true;
  for (const ReportHour& h : hours) {
    if (!firstHour) out += ',';
    firstHour = false;
    out += "{\"utc\":" + jsonReal(h.utcHour) + ",\"local\":" + jsonReal(h.homeClock);
    if (!h.outcome.made()) {
      out += ",\"error\":" + jsonString(std::string(statusMessage(h.outcome.status))) + "}";
      continue;
    }
    const PathPrediction& p = h.outcome.prediction;
    out += ",\"gmt\":" + jsonReal(p.GMT) + ",\"fmuf\":" + jsonReal(p.Fmuf) + ",\"fluf\":" + jsonReal(p.Fluf) +
           ",\"fecof\":" + jsonReal(p.FEcof) + ",\"hops\":" + std::to_string(p.hops) +
           ",\"elevation\":" + jsonReal(p.ELEV) + ",\"bands\":[";
    for (int row = 1; row <= settings.bandCount; ++row) {
      const BandSignal& s = h.outcome.signals.at(static_cast<std::size_t>(row - 1));
      const BandFlags flags = flagsOf(settings, h, row);
      if (row > 1) out += ',';
      out += "{\"freq\":" + jsonReal(settings.band(row).frequency) + ",\"ltx\":" + jsonReal(s.Ltx) +
             ",\"lrx\":" + jsonReal(s.Lrx) + ",\"lref\":" + jsonReal(s.Lref) + ",\"labs\":" + jsonReal(s.Labs) +
             ",\"prcv\":" + jsonReal(s.Prcv) + ",\"feasible\":" + (flags.feasible ? "true" : "false") +
             ",\"best\":" + (flags.best ? "true" : "false");
      if (signals) {
        const BandQuality q = qualityOf(*signals, settings.band(row).frequency, s, p);
        out += ",\"s_meter\":" + jsonString(q.meter.text) +
               ",\"s_units\":" + rounded(q.meter.sUnits, kSUnitsDecimals, "null") +
               ",\"snr\":" + rounded(q.snr, kSnrDecimals, "null") + ",\"open\":" + (q.open ? "true" : "false");
      }
      out += "}";
    }
    out += "]}";
  }
  return out + "]}\n";
}

}  // namespace quorix
