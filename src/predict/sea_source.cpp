#include "predict/sea_source.hpp"

#include <fstream>
#include <iterator>
#include <vector>

namespace quorix {

std::unique_ptr<SeaMap> readSeaMapFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the sea/land grid " + path;
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<SeaMap> map = seaMapFromFile(bytes);
  if (!map) {
    error = path + " is not a sea/land grid (a saved block of 9412 bytes)";
    return nullptr;
  }
  return std::make_unique<SeaMap>(*map);
}

SeaLandQuery* SeaSources::get(const std::string& source, std::string& error) {
  if (source == "sea") return &sea_;
  if (source == "land") return &land_;
  auto it = files_.find(source);
  if (it == files_.end()) {
    std::unique_ptr<SeaMap> map = readSeaMapFile(source, error);
    if (!map) return nullptr;
    it = files_.emplace(source, std::move(map)).first;
  }
  return it->second.get();
}

}  // namespace quorix
