#include "settings/defaults_format.hpp"

#include <tuple>

#include <cmath>

#include "core/text_format.hpp"
#include "core/text_item_reader.hpp"
#include "settings/setting_values.hpp"

namespace quorix {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One output line with the column kept for the zone steps.
class LineWriter {
 public:
  explicit LineWriter(std::string& out) : out_(out) {}
  LineWriter& number(float v) { return text(numberItem(v)); }
  LineWriter& text(std::string_view t) {
    out_ += t;
    column_ += t.size();
    return *this;
  }
  // Texts go out unchanged unless the reader would take them otherwise: one
  // holding a comma would come back as two items, outer blanks would be
  // dropped, and an empty text alone on its line would be skipped with the
  // line, shifting every later item.  Those are quoted (a text holding a
  // quote cannot be; the reader never gives one that needs it).
  LineWriter& field(std::string_view t, bool aloneOnLine = false) {
    const bool outerBlank = !t.empty() && (isBlank(t.front()) || isBlank(t.back()));
    const bool needsQuotes = (t.empty() && aloneOnLine) || outerBlank || t.find(',') != std::string_view::npos;
    if (needsQuotes && t.find('"') == std::string_view::npos) return text("\"").text(t).text("\"");
    return text(t);
  }
  LineWriter& zone() { return text(zoneStep(column_)); }
  void end() {
    out_ += kLineEnd;
    column_ = 0;
  }

 private:
  std::string& out_;
  std::size_t column_ = 0;
};

void writeRecord(LineWriter& w, float frequency, float height, const std::string& pol, float gain) {
  w.number(frequency).text(",").zone().number(height).text(",").zone().field(pol).text(",").zone().number(gain).end();
}

// What a number reads back as once written in its seven-digit form.
float asWritten(float v) {
  float back = v;
  return parseNumberItem(plainNumber(v), back) ? back : v;
}

struct ParseFailure {
  std::string message;
};

// Reads items and names the item and its line in any failure.
class ItemSource {
 public:
  explicit ItemSource(std::string_view text) : reader_(std::string(text)) {}

  std::string text(std::string_view what, int expectedLine) {
    try {
      std::string t = reader_.readText();
      anyRead_ = true;
      return t;
    } catch (const ItemReadError& e) {
      fail(e, what, expectedLine);
    }
  }

  float number(std::string_view what, int expectedLine) {
    float v = 0.0f;
    try {
      v = reader_.readNumber();
      anyRead_ = true;
    } catch (const ItemReadError& e) {
      fail(e, what, expectedLine);
    }
    if (!std::isfinite(v)) {
      throw ParseFailure{"line " + std::to_string(reader_.line()) + ": the " + std::string(what) + " is out of range"};
    }
    return v;
  }

 private:
  [[noreturn]] void fail(const ItemReadError& e, std::string_view what, int expectedLine) {
    if (e.kind() == ItemReadError::Kind::NotANumber) {
      throw ParseFailure{"line " + std::to_string(e.line()) + ": the " + std::string(what) + " is not a number"};
    }
    if (!anyRead_) throw ParseFailure{"the file is empty"};
    throw ParseFailure{"the file ends before the " + std::string(what) + " (line " + std::to_string(expectedLine) + ")"};
  }

  TextItemReader reader_;
  bool anyRead_ = false;
};

}  // namespace

std::string menuLimitProblem(const ProgramSettings& s) {
  const auto outOfRange = [](int line, const std::string& item, const char* limits) {
    return "line " + std::to_string(line) + ": the " + item + " is out of range (" + limits + ")";
  };
  struct Limit {
    int line;
    const char* item;
    float value;
    bool (*inRange)(float);
    const char* limits;
  };
  const Limit limits[] = {
      {2, "home latitude", s.home.lat, homeLatitudeInRange, kHomeLatitudeLimits},
      {2, "home longitude", s.home.lon, storedLongitudeInRange, kStoredLongitudeLimits},
      {2, "sunspot number", s.sunspotNumber, sunspotNumberInRange, kSunspotNumberLimits},
  };
  for (const Limit& l : limits)
    if (!l.inRange(l.value)) return outOfRange(l.line, l.item, l.limits);
  for (int row = 1; row <= s.bandCount && row <= kBandRows; ++row) {
    const BandEntry& b = s.band(row);
    const int homeLine = 3 + 2 * (row - 1), dxLine = homeLine + 1;
    const std::string band = " of band " + std::to_string(row);
    if (!bandFrequencyInRange(b.frequency)) return outOfRange(homeLine, "frequency" + band, kBandFrequencyLimits);
    for (const auto& [line, end, height, pol, gain] :
         {std::tuple{homeLine, "home", b.homeHeight, &b.homePol, b.homeGain},
          std::tuple{dxLine, "DX", b.dxHeight, &b.dxPol, b.dxGain}}) {
      if (!antennaHeightInRange(height))
        return outOfRange(line, std::string(end) + " antenna height" + band, kAntennaHeightLimits);
      if (!polarisationKnown(*pol))
        return outOfRange(line, std::string(end) + " polarisation" + band, kPolarisationLimits);
      if (!antennaGainInRange(gain))
        return outOfRange(line, std::string(end) + " antenna gain" + band, kAntennaGainLimits);
    }
  }
  const Limit lastLine[] = {
      {23, "transmitter power", s.transmitterPower, powerInRange, kPowerLimits},
      {23, "minimum elevation angle", s.minElevation, minElevationInRange, kMinElevationLimits},
  };
  for (const Limit& l : lastLine)
    if (!l.inRange(l.value)) return outOfRange(l.line, l.item, l.limits);
  if (!methodCodeInRange(s.methodCode)) return outOfRange(23, "method code", kMethodCodeLimits);
  return {};
}

std::string formatDefaults(const ProgramSettings& s) {
  std::string out;
  LineWriter w(out);
  w.field(s.graphicsModeName, true).end();
  w.number(s.home.lat).zone().number(s.home.lon).zone().number(s.sunspotNumber).zone().number(s.redrawMinutes).end();
  for (const BandEntry& b : s.bands) {
    writeRecord(w, b.frequency, b.homeHeight, b.homePol, b.homeGain);
    writeRecord(w, b.frequency, b.dxHeight, b.dxPol, b.dxGain);
  }
  w.number(s.transmitterPower).text(",").zone().number(s.minElevation).zone().text(",").zone()
      .number(static_cast<float>(s.methodCode)).end();
  return out;
}

DefaultsParseResult parseDefaults(std::string_view text, const ProgramSettings& previous) {
  DefaultsParseResult result;
  ProgramSettings s = previous;
  ItemSource in(text);
  try {
    s.graphicsModeName = in.text("graphics mode name", 1);
    // A blank name names no mode; taking it would write a file whose items
    // all shift by one when read again.
    if (s.graphicsModeName.find_first_not_of(" \t") == std::string::npos)
      throw ParseFailure{"line 1: the graphics mode name is blank"};
    s.home.lat = in.number("home latitude", 2);
    s.home.lon = in.number("home longitude", 2);
    s.sunspotNumber = in.number("sunspot number", 2);
    s.redrawMinutes = in.number("redraw interval", 2);
    int kept = 0;
    for (int row = 1; row <= kBandRows; ++row) {
      const int homeLine = 3 + 2 * (row - 1);
      const int dxLine = homeLine + 1;
      BandEntry b;
      b.frequency = in.number("band frequency", homeLine);
      b.homeHeight = in.number("home antenna height", homeLine);
      b.homePol = in.text("home polarisation", homeLine);
      b.homeGain = in.number("home antenna gain", homeLine);
      in.number("band frequency", dxLine);  // written again, not used
      b.dxHeight = in.number("DX antenna height", dxLine);
      b.dxPol = in.text("DX polarisation", dxLine);
      b.dxGain = in.number("DX antenna gain", dxLine);
      // Kept by the value as the file will hold it (seven digits): a row of
      // 1.0000005 MHz would be written as 1 and dropped at the next reading.
      if (asWritten(b.frequency) > 1.0f) {
        ++kept;
        BandEntry& slot = s.band(kept);
        b.homeVertical = slot.homeVertical;
        b.dxVertical = slot.dxVertical;
        slot = b;
      }
    }
    s.bandCount = kept;
    s.transmitterPower = in.number("transmitter power", 23);
    s.minElevation = in.number("minimum elevation angle", 23);
    const float method = in.number("method code", 23);
    // A whole number: 1.5 is no method, not method 2.
    const std::optional<int> code = wholeNumber(method);
    if (!code || static_cast<float>(*code) != method) throw ParseFailure{"line 23: the method code is out of range"};
    s.methodCode = *code;
  } catch (const ParseFailure& f) {
    result.error = f.message;
    return result;
  }
  computeWavelengths(s);
  result.ok = true;
  result.settings = std::move(s);
  return result;
}

}  // namespace quorix
