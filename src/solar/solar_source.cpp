#include "solar/solar_source.hpp"

#include <filesystem>

#include "solar/solar_products.hpp"

namespace quorix {

namespace {
bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
}  // namespace

std::string solarSourceProblem(const std::string& base) {
  if (startsWith(base, "http://") || startsWith(base, "https://") || startsWith(base, "file://")) {
    const std::size_t rest = base.find("://") + 3;
    if (base.size() <= rest) return "\"" + base + "\" names no server or folder";
    return {};
  }
  if (base.find("://") != std::string::npos) return "\"" + base + "\" is not an http://, https:// or file:// address";
  std::error_code ec;
  if (!std::filesystem::is_directory(base, ec)) return "\"" + base + "\" is not a folder (nor an http:// address)";
  return {};
}

std::string productAddress(const std::optional<std::string>& base, SolarProduct p) {
  if (!base) return std::string(publishedAddress(p));
  std::string address = *base;
  while (address.size() > 1 && address.back() == '/' && !address.ends_with("://")) address.pop_back();
  return address + "/" + std::string(productFileName(p));
}

}  // namespace quorix
