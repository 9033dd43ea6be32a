#include "predict/spot_lines.hpp"

#include <cmath>
#include <cstdio>

#include "predict/day_tables.hpp"
#include "predict/shortest_float.hpp"

namespace quorix {

namespace {

std::string oneDecimal(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

void field(std::string& out, const char* name) {
  out += out.size() == 1 ? "\"" : ",\"";
  out += name;
  out += "\":";
}

void number(std::string& out, const char* name, float value) {
  field(out, name);
  // A pole's longitude may come as -0: written as 0.
  if (std::isfinite(value)) appendShortestFloat(out, value + 0.0f);
  else out += "null";
}

// SNR and S-units are computed in double; a tenth of a decibel is all a
// prediction can tell.
void tenths(std::string& out, const char* name, double value) {
  field(out, name);
  if (std::isfinite(value)) out += oneDecimal(value);
  else out += "null";
}

void text(std::string& out, const char* name, const std::string& value) {
  field(out, name);
  out += jsonString(value);
}

std::string isoMinute(UtcSeconds when) {
  const auto day = std::chrono::floor<std::chrono::days>(when);
  const std::chrono::year_month_day date{day};
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(when - day).count();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return text;
}

}  // namespace

std::string judgedSpotJson(const JudgedSpot& spot) {
  std::string out = "{";
  text(out, "time", isoMinute(spot.when));
  text(out, "spotter", spot.spot.spotter);
  field(out, "freq_khz");
  out += oneDecimal(spot.spot.freqKhz);
  text(out, "dx", spot.spot.dxCall);
  text(out, "comment", spot.spot.comment);
  text(out, "band", spot.band);
  text(out, "mode", spot.mode ? spot.mode->name : std::string("ssb"));
  if (spot.place) {
    text(out, "place", spot.place->name);
    text(out, "prefix", spot.place->prefix);
    number(out, "lat", spot.place->position.lat);
    number(out, "lon", spot.place->position.lon);
    field(out, "entity_centre");
    out += spot.place->entityCentre ? "true" : "false";
  }
  if (spot.path) {
    const SpotPath& p = *spot.path;
    number(out, "range_km", p.rangeKm);
    number(out, "azimuth", p.azimuth);
    field(out, "hops");
    out += std::to_string(p.hops);
    number(out, "fmuf", p.Fmuf);
    number(out, "fluf", p.Fluf);
    number(out, "prcv", p.Prcv);
    tenths(out, "snr", p.snrDb);
    text(out, "s_meter", p.sMeter);
    tenths(out, "s_units", p.sUnits);
    field(out, "open");
    out += p.open ? "true" : "false";
  } else {
    text(out, "problem", spot.problem);
  }
  out += "}\n";
  return out;
}

}  // namespace quorix
