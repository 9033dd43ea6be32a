#pragma once
// Where the batch tool's predictions get their sea/land answers: a grid
// file (SEA-MAP.DAT by default), read once per name for the whole run, or
// a constant answer.
#include <map>
#include <memory>
#include <string>

#include "core/data_file_names.hpp"
#include "engine/sea_map.hpp"

namespace quorix {

// Reads a saved-block sea/land grid file.  Empty, with error set, when the
// file cannot be read or is not a 9,412-byte grid.  A name that is not a
// regular file (a folder, a FIFO, a device) or is larger than a grid file
// is refused before anything is read, and *refused says so: nothing blocks
// or fills memory.
std::unique_ptr<SeaMap> readSeaMapFile(const std::string& path, std::string& error, bool* refused = nullptr);

class SeaSources {
 public:
  // "sea" and "land" give constant answers; any other text names a grid
  // file.  nullptr (error set) when the file cannot be used; refused as
  // readSeaMapFile sets it.
  SeaLandQuery* get(const std::string& source, std::string& error, bool& refused);

 private:
  ConstantSeaLand sea_{true};
  ConstantSeaLand land_{false};
  std::map<std::string, std::unique_ptr<SeaMap>> files_;
};

}  // namespace quorix
