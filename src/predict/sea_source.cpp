#include "predict/sea_source.hpp"

#include <span>

#include "host/file_store.hpp"
#include "host/memory_block.hpp"

namespace quorix {

std::unique_ptr<SeaMap> readSeaMapFile(const std::string& path, std::string& error, bool* refused) {
  constexpr std::size_t kLimit = kBlockHeaderBytes + kSeaMapBytes;
  DataFileRead file = readDataFile(path, kLimit);
  if (refused != nullptr) *refused = false;
  if (file.problem == DataFileProblem::notRegular || file.problem == DataFileProblem::tooLarge) {
    if (refused != nullptr) *refused = true;
    error = "the sea/land grid " + path + " is " + dataFileProblemText(file.problem, kLimit);
    return nullptr;
  }
  if (!file.bytes) {
    error = "cannot open the sea/land grid " + path;
    return nullptr;
  }
  const auto bytes = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(file.bytes->data()),
                                                   file.bytes->size());
  const std::optional<SeaMap> map = seaMapFromFile(bytes);
  if (!map) {
    error = path + " is not a sea/land grid (a saved block of 9412 bytes)";
    return nullptr;
  }
  return std::make_unique<SeaMap>(*map);
}

SeaLandQuery* SeaSources::get(const std::string& source, std::string& error, bool& refused) {
  refused = false;
  if (source == "sea") return &sea_;
  if (source == "land") return &land_;
  auto it = files_.find(source);
  if (it == files_.end()) {
    std::unique_ptr<SeaMap> map = readSeaMapFile(source, error, &refused);
    if (!map) return nullptr;
    it = files_.emplace(source, std::move(map)).first;
  }
  return it->second.get();
}

}  // namespace quorix
