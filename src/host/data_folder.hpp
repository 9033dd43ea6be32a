#pragma once
// Where the programs keep their files.  Both open their data by bare name in
// the current directory; a folder that already holds any of those files is
// the operator's own and is used as it is.  Started anywhere else (an empty
// folder, the desktop), they work in a data folder of their own,
// $XDG_DATA_HOME/quorix87 (default ~/.local/share/quorix87), created on the
// first start and seeded with copies of the installed data.  Seeding never
// overwrites a file, so the operator's QUORIX.DEF and the map caches persist.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorix {

// The names whose presence marks a folder as the program's data folder.
const std::vector<std::string>& programDataFileNames();

// True when `folder` holds at least one of the program's data files.
bool holdsProgramData(const std::filesystem::path& folder);

struct DataFolderInputs {
  std::filesystem::path currentFolder;             // where the program was started
  std::optional<std::filesystem::path> chosen;     // --data-dir, when given
  std::string xdgDataHome;                         // $XDG_DATA_HOME ("" when unset)
  std::string home;                                // $HOME ("" when unset)
  std::vector<std::filesystem::path> seedFolders;  // installed data, first that holds it wins
  // The caller only reads its data files (the batch tool): a folder that
  // already holds every shipped file serves it even when it is read-only.
  bool readsOnly = false;
  // Whether the process may write into a folder (null: access(2)).
  bool (*mayWrite)(const std::filesystem::path& folder) = nullptr;
};

struct DataFolder {
  std::filesystem::path folder;     // where the program works
  bool isCurrentFolder = true;      // false: the program must change to `folder`
  std::vector<std::string> seeded;  // file names copied in on this start
};

struct DataFolderError {
  std::string message;  // one line, without the program name
};

// The folder to work in; a folder other than the current one is created and
// seeded (missing files only).  An error when it cannot be created, written
// or seeded, or when no seed folder holds the data.
std::optional<DataFolder> chooseDataFolder(const DataFolderInputs& in, DataFolderError& error);

// The seed folders of an installed or built program: <exe>/../share/quorix87
// (any install prefix, including an unpacked package), the configured
// install folder, and the source tree's data folder of a development build.
std::vector<std::filesystem::path> defaultSeedFolders(const char* argv0);

// chooseDataFolder over this process's environment and current folder; on
// success changes into the folder when it is not the current one and sets
// `notice` to "PROGRAM: using data folder DIR" (else leaves it empty) for the
// caller to write to standard error.  Relative paths the caller took from
// the command line must be made absolute before (see absoluteFrom).
// Returns false after writing the error to standard error.
// `readsOnly` as in DataFolderInputs.
bool enterDataFolder(const char* program, const char* argv0, const std::optional<std::filesystem::path>& chosen,
                     std::string& notice, bool readsOnly = false);

// `path` made absolute against `base` (unchanged when already absolute or empty).
std::string absoluteFrom(const std::filesystem::path& base, const std::string& path);

// Removes "--data-dir DIR" (or --data-dir=DIR) from args and returns DIR;
// sets `error` when the option has no value.
std::optional<std::string> takeDataDirOption(std::vector<std::string>& args, std::string& error);

// The values of the named options (--name VALUE or --name=VALUE) made
// absolute against `base`; "-" (standard input or output) and a URL
// ("http://...") are left alone.
void makePathOptionsAbsolute(std::vector<std::string>& args, const std::vector<std::string>& names,
                             const std::filesystem::path& base);

}  // namespace quorix
