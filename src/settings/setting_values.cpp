#include "settings/setting_values.hpp"

#include "settings/band_table.hpp"

#include <cmath>

#include "core/numeric.hpp"

namespace quorix {

float fluxToSunspot(float entry) {
  if (entry >= 0.0f) return entry;
  const float f = -entry;
  // Each product is kept in single precision, as the stored settings are.
  const float s = 1.797429f * f - 0.003384356f * (f * f) - 103.7767f + 4.525515e-06f * (f * f * f);
  return std::floor(s * 100.0f + 0.5f) / 100.0f;
}

bool sunspotNumberInRange(float ssn) { return ssn >= kLowestSunspotNumber && ssn <= kHighestSunspotNumber; }
bool homeLatitudeInRange(float lat) { return lat >= -90.0f && lat <= 90.0f; }
bool storedLongitudeInRange(float lonEast) { return lonEast >= -180.0f && lonEast <= 180.0f; }
bool powerInRange(float watts) { return watts > 0.0f && std::isfinite(watts); }
bool minElevationInRange(float degrees) { return degrees >= 0.0f && degrees <= 89.9f; }
bool methodCodeInRange(int code) { return code == 1 || code == -1 || code == 2 || code == -2; }
bool bandFrequencyInRange(float mhz) { return mhz > kLowestBandMHz && mhz <= kHighestBandMHz; }
bool antennaHeightInRange(float metres) { return metres >= 0.0f && metres <= kHighestAntennaMetres; }
bool antennaGainInRange(float dbi) { return dbi >= -kAntennaGainLimitDbi && dbi <= kAntennaGainLimitDbi; }
bool polarisationKnown(std::string_view pol) {
  const std::string upper = upperAscii(pol);
  return upper == "HOR" || upper == "VER" || upper == "VERT";
}

std::string methodDescription(int methodCode) {
  std::string text = (methodCode == 1 || methodCode == -1) ? "MaxiMUF 3.0 using " : "MiniMUF 3.5 using ";
  text += methodCode > 0 ? "All Bounces" : "Path Endpoint Bounces";
  return text;
}

std::optional<int> wholeNumber(float typed) {
  if (!std::isfinite(typed)) return std::nullopt;
  const double r = std::nearbyint(static_cast<double>(typed));
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int>(r);
}

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

void computeWavelengths(ProgramSettings& settings) {
  for (int row = 1; row <= settings.bandCount; ++row) {
    BandEntry& b = settings.band(row);
    b.wavelength = 300.0f / b.frequency;
  }
}

void setVerticalFlags(BandEntry& band) {
  band.homeVertical = !band.homePol.empty() && band.homePol.front() == 'V';
  band.dxVertical = !band.dxPol.empty() && band.dxPol.front() == 'V';
}

void setVerticalFlags(ProgramSettings& settings) {
  for (int row = 1; row <= settings.bandCount; ++row) setVerticalFlags(settings.band(row));
}

std::optional<int> redrawTimerSeconds(float minutes) {
  const double seconds = std::nearbyint(static_cast<double>(minutes) * 60.0);
  if (!(seconds >= 1.0 && seconds <= 86400.0)) return std::nullopt;
  return static_cast<int>(seconds);
}

}  // namespace quorix
