// atlas_lookup DIR: for each line of standard input (a typed prefix or call
// sign), the first place the program's prefix lookup lists from DIR's
// QUORIX.ATL and PREFIX.ATL: "prefix<TAB>name", or an empty line when
// nothing is found.  Used by make_atlas.py to check every alias of the
// country file against the atlas it has written.
#include <iostream>
#include <string>
#include <vector>

#include "atlas/lookup_pages.hpp"
#include "predict/dx_lookup.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: atlas_lookup DIR < prefixes\n";
    return 2;
  }
  std::string error;
  std::vector<std::string> notes;
  const std::optional<quorix::DxAtlas> atlas = quorix::readAtlasFiles(argv[1], error, notes);
  for (const std::string& note : notes) std::cerr << "atlas_lookup: " << note << "\n";
  if (!atlas) {
    std::cerr << "atlas_lookup: " << error << "\n";
    return 1;
  }
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::vector<quorix::Candidate> found = quorix::findByPrefix(*atlas, line);
    if (found.empty()) {
      std::cout << "\n";
    } else {
      std::cout << found.front().prefix << '\t' << found.front().name << '\n';
    }
  }
  return std::cout.good() ? 0 : 1;
}
