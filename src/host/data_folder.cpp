#include "host/data_folder.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/data_file_names.hpp"
#include "host/file_store.hpp"

namespace quorix {
namespace fs = std::filesystem;

namespace {

// The files shipped with the program: what a new data folder is seeded with.
const std::vector<std::string> kShippedFiles = {kDefaultsFileName, kAtlasFileName, kRangeFileName, kWorldFileName,
                                                kSeaMapFileName};

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::optional<fs::path> firstSeedFolder(const std::vector<fs::path>& candidates) {
  for (const fs::path& c : candidates)
    if (isRegularFile(c / kAtlasFileName)) return c;
  return std::nullopt;
}

// Copies through a temporary file and a link to the name, so a copy cut
// short never leaves a partial data file under the real name, and a file
// another program made meanwhile (seeding the same folder, or its
// operator's rewrite) is never overwritten.
bool copyMissing(const fs::path& from, const fs::path& to, bool& copied, std::string& message) {
  copied = false;
  const DataFileRead source = readDataFile(from.string());
  bool alreadyThere = false;
  if (source.bytes && writeFileIfAbsent(to.string(), *source.bytes, alreadyThere)) {
    copied = true;
    return true;
  }
  if (alreadyThere) return true;
  message = "cannot copy " + from.string() + " into " + to.parent_path().string() + ": " +
            (source.bytes ? std::string(std::strerror(errno))
                          : dataFileProblemText(source.problem, kDefaultDataFileLimit));
  return false;
}

bool accessAllowsWriting(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

bool holdsEveryShippedFile(const fs::path& folder) {
  return std::all_of(kShippedFiles.begin(), kShippedFiles.end(),
                     [&](const std::string& n) { return isRegularFile(folder / n); });
}

std::string environment(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

}  // namespace

const std::vector<std::string>& programDataFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = kShippedFiles;
    n.push_back(kWestHalfFileName);
    n.push_back(kEastHalfFileName);
    return n;
  }();
  return names;
}

bool holdsProgramData(const fs::path& folder) {
  const auto& names = programDataFileNames();
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return isRegularFile(folder / n); });
}

std::optional<DataFolder> chooseDataFolder(const DataFolderInputs& in, DataFolderError& error) {
  fs::path folder;
  if (in.chosen) {
    folder = fs::absolute(*in.chosen);
  } else if (holdsProgramData(in.currentFolder)) {
    return DataFolder{in.currentFolder, true, {}};
  } else if (!in.xdgDataHome.empty() && fs::path(in.xdgDataHome).is_absolute()) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    folder = fs::path(in.xdgDataHome) / "quorix87";
  } else if (!in.home.empty()) {
    // Taken relative to wherever the program was started, a relative HOME
    // would give every folder a data folder of its own.
    if (!fs::path(in.home).is_absolute()) {
      error.message = "no data folder: HOME (" + in.home + ") is not an absolute path (use --data-dir DIR)";
      return std::nullopt;
    }
    folder = fs::path(in.home) / ".local" / "share" / "quorix87";
  } else {
    error.message = "no data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir DIR)";
    return std::nullopt;
  }
  folder = folder.lexically_normal();

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    error.message = "cannot create data folder " + folder.string() + ": " +
                    (ec ? ec.message() : std::string("not a directory"));
    return std::nullopt;
  }
  const auto mayWrite = in.mayWrite != nullptr ? in.mayWrite : accessAllowsWriting;
  if (!(in.readsOnly && holdsEveryShippedFile(folder)) && !mayWrite(folder)) {
    error.message = "data folder " + folder.string() + " is not writable";
    return std::nullopt;
  }

  DataFolder result{folder, fs::equivalent(folder, in.currentFolder, ec), {}};
  const std::optional<fs::path> seed = firstSeedFolder(in.seedFolders);
  if (!seed) {
    if (holdsProgramData(folder)) return result;
    error.message = "data folder " + folder.string() + " is empty and no installed data was found to copy into it";
    return std::nullopt;
  }
  for (const std::string& name : kShippedFiles) {
    const fs::path target = folder / name;
    if (fs::exists(fs::symlink_status(target, ec)) || !isRegularFile(*seed / name)) continue;
    bool copied = false;
    if (!copyMissing(*seed / name, target, copied, error.message)) return std::nullopt;
    if (copied) result.seeded.push_back(name);
  }
  return result;
}

std::vector<fs::path> defaultSeedFolders(const char* argv0) {
  std::vector<fs::path> folders;
  std::error_code ec;
  // The running program's own file, not argv[0], which need not hold a path.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0 != nullptr) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) folders.push_back((exe.parent_path() / ".." / "share" / "quorix87").lexically_normal());
#ifdef QUORIX_INSTALL_DATA_DIR
  folders.emplace_back(QUORIX_INSTALL_DATA_DIR);
#endif
#ifdef QUORIX_SOURCE_DATA_DIR
  folders.emplace_back(QUORIX_SOURCE_DATA_DIR);
#endif
  return folders;
}

bool enterDataFolder(const char* program, const char* argv0, const std::optional<fs::path>& chosen, std::string& notice,
                     bool readsOnly) {
  DataFolderInputs in;
  in.readsOnly = readsOnly;
  std::error_code ec;
  in.currentFolder = fs::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot read the current folder: %s\n", program, ec.message().c_str());
    return false;
  }
  in.chosen = chosen;
  in.xdgDataHome = environment("XDG_DATA_HOME");
  in.home = environment("HOME");
  in.seedFolders = defaultSeedFolders(argv0);
  DataFolderError error;
  const std::optional<DataFolder> folder = chooseDataFolder(in, error);
  if (!folder) {
    std::fprintf(stderr, "%s: %s\n", program, error.message.c_str());
    return false;
  }
  if (folder->isCurrentFolder) return true;
  fs::current_path(folder->folder, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot change to data folder %s: %s\n", program, folder->folder.c_str(),
                 ec.message().c_str());
    return false;
  }
  notice = std::string(program) + ": using data folder " + folder->folder.string();
  return true;
}

std::string absoluteFrom(const fs::path& base, const std::string& path) {
  if (path.empty() || fs::path(path).is_absolute()) return path;
  return (base / path).lexically_normal().string();
}

std::optional<std::string> takeDataDirOption(std::vector<std::string>& args, std::string& error) {
  static const std::string kName = "--data-dir";
  std::optional<std::string> dir;
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] == kName) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      dir = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else if (args[i].rfind(kName + "=", 0) == 0) {
      dir = args[i].substr(kName.size() + 1);
      if (dir->empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return dir;
}

void makePathOptionsAbsolute(std::vector<std::string>& args, const std::vector<std::string>& names,
                             const fs::path& base) {
  // "-" is standard input or output, and a URL ("http://...") no file.
  const auto fix = [&](std::string& value) {
    if (value != "-" && value.find("://") == std::string::npos) value = absoluteFrom(base, value);
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    for (const std::string& name : names) {
      // An option where the value should be is left for the option parser
      // to refuse ("--csv needs a value"), not taken for a file name.
      if (args[i] == name && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        fix(args[++i]);
        break;
      }
      if (args[i].rfind(name + "=", 0) == 0) {
        std::string value = args[i].substr(name.size() + 1);
        fix(value);
        args[i].assign(name).append("=").append(value);
        break;
      }
    }
  }
}

}  // namespace quorix
