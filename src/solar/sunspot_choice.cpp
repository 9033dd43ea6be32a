#include "solar/sunspot_choice.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "solar/solar_products.hpp"

namespace quorix {

std::optional<SunspotSource> sunspotSourceNamed(std::string_view text) {
  if (text == "now") return SunspotSource::now;
  if (text == "predicted") return SunspotSource::predicted;
  return std::nullopt;
}

std::vector<SolarProduct> productsFor(SunspotSource source) {
  switch (source) {
    case SunspotSource::now: return {SolarProduct::observed};
    case SunspotSource::predicted: return {SolarProduct::predicted};
    case SunspotSource::typed: break;
  }
  return {};
}

std::optional<SunspotPick> pickSunspot(SunspotSource source, const SolarIndices& indices, YearMonth month,
                                       std::string& fault) {
  switch (source) {
    case SunspotSource::typed: break;
    case SunspotSource::now: {
      if (!indices.has(SolarProduct::observed)) {
        fault = "the observed monthly indices could not be had";
        return std::nullopt;
      }
      const ObservedMonth* latest = latestObservedSunspots(indices);
      if (!latest) {
        fault = "the observed monthly indices give no sunspot number";
        return std::nullopt;
      }
      return SunspotPick{std::round(*latest->ssn), "observed in " + monthText(latest->month)};
    }
    case SunspotSource::predicted: {
      if (!indices.has(SolarProduct::predicted) || indices.predicted.empty()) {
        fault = "the predicted solar cycle could not be had";
        return std::nullopt;
      }
      const PredictedMonth* p = predictedFor(indices, month);
      if (!p) {
        fault = "the predicted solar cycle has no value for " + monthText(month) + " (it runs from " +
                monthText(indices.predicted.front().month) + " to " + monthText(indices.predicted.back().month) + ")";
        return std::nullopt;
      }
      return SunspotPick{std::round(p->ssn), "predicted for " + monthText(month)};
    }
  }
  fault = "a typed number has no solar source";
  return std::nullopt;
}

YearMonth predictionMonth(YearMonth today, int month) {
  return YearMonth{month >= today.month ? today.year : today.year + 1, month};
}

YearMonth monthAt(std::int64_t utcSeconds) {
  const auto t = static_cast<std::time_t>(utcSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return YearMonth{tm.tm_year + 1900, tm.tm_mon + 1};
}

std::string sunspotTitle(float ssn, const std::string& label) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "SSN %g", static_cast<double>(ssn));
  return label.empty() ? std::string(buf) : std::string(buf) + ", " + label;
}

}  // namespace quorix
