#include "solar/solar_cache.hpp"

#include <simdjson.h>

#include "solar/solar_products.hpp"

namespace quorix {

namespace {

namespace dom = simdjson::dom;

constexpr const char* kFormatKey = "quorix87_solar_cache";
constexpr std::int64_t kFormatVersion = 1;

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string solarCacheJson(const SolarIndices& indices) {
  std::string out = "{\"" + std::string(kFormatKey) + "\":" + std::to_string(kFormatVersion) + ",\"products\":[";
  bool first = true;
  for (SolarProduct p : kSolarProducts) {
    const std::optional<ProductOrigin>& origin = indices.origin(p);
    if (!origin) continue;
    if (!first) out += ",\n";
    first = false;
    out += "{\"file\":" + jsonString(productFileName(p)) + ",\"address\":" + jsonString(origin->address) +
           ",\"fetched\":" + std::to_string(origin->fetchedAt) + ",\"entries\":" + productJson(p, indices) + "}";
  }
  return out + "]}\n";
}

SolarIndices readSolarCache(std::string_view json, std::string& fault) {
  SolarIndices indices;
  dom::parser parser;
  dom::element root;
  dom::array products;
  std::int64_t version = 0;
  if (parser.parse(json.data(), json.size()).get(root) != simdjson::SUCCESS ||
      root[kFormatKey].get_int64().get(version) != simdjson::SUCCESS || version != kFormatVersion ||
      root["products"].get_array().get(products) != simdjson::SUCCESS) {
    fault = "not a cache of solar indices";
    return indices;
  }
  for (dom::element item : products) {
    std::string_view file, address;
    std::int64_t fetched = 0;
    dom::element entries;
    if (item["file"].get_string().get(file) != simdjson::SUCCESS ||
        item["address"].get_string().get(address) != simdjson::SUCCESS ||
        item["fetched"].get_int64().get(fetched) != simdjson::SUCCESS ||
        item["entries"].get(entries) != simdjson::SUCCESS) {
      fault = "a product without its file, address, time or entries";
      continue;
    }
    const std::optional<SolarProduct> p = productNamed(file);
    if (!p) continue;  // a product of a later version
    const std::string entriesJson = simdjson::to_string(entries);
    const std::string problem = readProduct(*p, entriesJson, indices);
    if (!problem.empty()) {
      fault = std::string(file) + ": " + problem;
      continue;
    }
    indices.origin(*p) = ProductOrigin{std::string(address), fetched};
  }
  return indices;
}

}  // namespace quorix
