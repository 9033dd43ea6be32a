#include "cluster/cluster_lines.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace quorix {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Printable ASCII and blanks only: a byte outside that is a fault of the
// link or an attack, never part of a spot.
bool plainText(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '\t' || (u >= 0x20 && u < 0x7f);
  });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The next blank-separated word of `text`, which is advanced past it.
std::string_view nextWord(std::string_view& text) {
  text = trimmed(text);
  std::size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool callCharacters(std::string_view word) {
  return !word.empty() && word.size() <= 16 && std::all_of(word.begin(), word.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                  c == '-' || c == '#';
         });
}

std::optional<double> decimal(std::string_view word) {
  if (word.empty() || word.size() > 12) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "HHMMZ" as minutes of the day.
std::optional<int> utcTime(std::string_view word) {
  if (word.size() != 5 || (word[4] != 'Z' && word[4] != 'z')) return std::nullopt;
  int digits[4] = {};
  for (int i = 0; i < 4; ++i) {
    const char c = word[static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return std::nullopt;
    digits[i] = c - '0';
  }
  const int hour = digits[0] * 10 + digits[1];
  const int minute = digits[2] * 10 + digits[3];
  if (hour > 23 || minute > 59) return std::nullopt;
  return hour * 60 + minute;
}

bool startsWithNoCase(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  return upper(text.substr(0, head.size())) == head;
}

// The number after "NAME=" in an announcement, if it is there.
std::optional<double> namedNumber(std::string_view text, std::string_view name) {
  const std::string upperText = upper(text);
  std::size_t at = 0;
  while ((at = upperText.find(name, at)) != std::string::npos) {
    const bool wordStart = at == 0 || !std::isalpha(static_cast<unsigned char>(upperText[at - 1]));
    const std::size_t valueAt = at + name.size();
    if (wordStart && valueAt < upperText.size() && upperText[valueAt] == '=') {
      std::size_t end = valueAt + 1;
      while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
      return decimal(text.substr(valueAt + 1, end - valueAt - 1));
    }
    at = valueAt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ClusterSpot> parseSpotLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  // Some nodes ring the bell before a spot.
  while (!line.empty() && line.front() == '\a') line.remove_prefix(1);
  if (line.size() > kMaxClusterLineLength || !plainText(line)) return std::nullopt;
  if (!startsWithNoCase(line, "DX DE ")) return std::nullopt;
  std::string_view rest = line.substr(6);
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view spotter = trimmed(rest.substr(0, colon));
  if (!callCharacters(spotter)) return std::nullopt;
  rest.remove_prefix(colon + 1);

  const auto freq = decimal(nextWord(rest));
  // 1.8 MHz up to the top of the microwave bands a node carries; anything
  // else is a typing error or junk.
  if (!freq || *freq < 100.0 || *freq > 300'000'000.0) return std::nullopt;
  const std::string_view dx = nextWord(rest);
  if (!callCharacters(dx) || dx.find_first_not_of("-#/") == std::string_view::npos) return std::nullopt;

  ClusterSpot spot;
  spot.spotter = upper(spotter);
  spot.freqKhz = *freq;
  spot.dxCall = upper(dx);
  // The time is the last HHMMZ word; a locator may follow it.
  std::vector<std::string_view> words;
  std::string_view scan = rest;
  for (std::string_view w = nextWord(scan); !w.empty(); w = nextWord(scan)) words.push_back(w);
  std::size_t timeWord = words.size();
  for (std::size_t i = words.size(); i-- > 0 && words.size() - i <= 2;) {
    if (const auto minutes = utcTime(words[i])) {
      spot.minuteOfDay = *minutes;
      timeWord = i;
      break;
    }
  }
  if (timeWord < words.size()) {
    const std::size_t commentEnd = static_cast<std::size_t>(words[timeWord].data() - rest.data());
    spot.comment = std::string(trimmed(rest.substr(0, commentEnd)));
  } else {
    spot.comment = std::string(trimmed(rest));
  }
  return spot;
}

std::optional<WwvAnnouncement> parseWwvLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.size() > kMaxClusterLineLength || !plainText(line)) return std::nullopt;
  if (!startsWithNoCase(line, "WWV DE ")) return std::nullopt;
  std::string_view rest = line.substr(7);
  std::string_view reporter = nextWord(rest);
  while (!reporter.empty() && reporter.back() == ':') reporter.remove_suffix(1);
  if (!callCharacters(reporter)) return std::nullopt;
  const auto sfi = namedNumber(rest, "SFI");
  const auto a = namedNumber(rest, "A");
  const auto k = namedNumber(rest, "K");
  // A flux outside what the sun has ever given, or an index outside its
  // scale, is a typing error: the announcement is not used.
  if (!sfi || !a || !k || *sfi < 50.0 || *sfi > 500.0 || *a > 400.0 || *k > 9.0) return std::nullopt;
  WwvAnnouncement wwv;
  wwv.reporter = upper(reporter);
  wwv.solarFlux = *sfi;
  wwv.aIndex = *a;
  wwv.kIndex = *k;
  const std::size_t open = rest.find('<');
  const std::size_t close = rest.find('>');
  if (open != std::string_view::npos && close != std::string_view::npos && close > open + 1 && close - open <= 4) {
    if (const auto hour = decimal(rest.substr(open + 1, close - open - 1)); hour && *hour >= 0 && *hour < 24) {
      wwv.hourUtc = static_cast<int>(*hour);
    }
  }
  return wwv;
}

}  // namespace quorix
