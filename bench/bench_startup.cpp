#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program with the arguments, its output to /dev/null; the exit
// status, or -1.
int runQuiet(const std::vector<std::string>& args, const fs::path& folder = {}) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Start to the title screen and out: an empty key script ends the run
// (status 2) as soon as the program waits for its first key.
void BM_HeadlessStartToFirstScreen(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "quorix-bench-startup";
  fs::create_directories(dir);
  const fs::path keys = dir / "empty.keys";
  std::ofstream(keys).close();
  const std::vector<std::string> args = {QUORIX_PROGRAM, "--backend=headless", "--keys", keys.string(),
                                         "--data-dir", (dir / "data").string()};
  if (runQuiet(args) != 2) state.SkipWithError("quorix87 did not stop at its first screen");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = runQuiet(args);
    const auto stop = std::chrono::steady_clock::now();
    if (status != 2) state.SkipWithError("quorix87 did not stop at its first screen");
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToFirstScreen)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// Runs args as a process in a folder holding the shipped data files, each
// iteration timed from the spawn to the exit; what names the run in an error.
void timeProcessInDataFolder(benchmark::State& state, const std::vector<std::string>& args, const char* what) {
  const fs::path dir = fs::temp_directory_path() / "quorix-bench-report";
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(fs::path(QUORIX_SOURCE_DIR) / "data"))
    if (entry.path().filename() != "README.md")
      fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
  if (runQuiet(args, dir) != 0) state.SkipWithError(what);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = runQuiet(args, dir);
    const auto stop = std::chrono::steady_clock::now();
    if (status != 0) state.SkipWithError(what);
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  fs::remove_all(dir);
}

// One circuit's 24-hour report from the batch tool, the whole process: its
// start (the libraries it loads), the 25 predictions and the printed text.
void BM_BatchReportProcess(benchmark::State& state) {
  timeProcessInDataFolder(state,
                          {QUORIX_PREDICT, "--lat", "51", "--lon", "0", "--date", "03-21", "--utc", "12", "--report"},
                          "quorix87-predict --report failed");
}
BENCHMARK(BM_BatchReportProcess)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

// The batch tool's start alone: --version, which reads no file.
void BM_BatchVersionProcess(benchmark::State& state) {
  timeProcessInDataFolder(state, {QUORIX_PREDICT, "--version"}, "quorix87-predict --version failed");
}
BENCHMARK(BM_BatchVersionProcess)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

// The floor: a C++ program that does nothing, linked as the programs are.
void BM_DoNothingProcess(benchmark::State& state) {
  timeProcessInDataFolder(state, {QUORIX_DO_NOTHING}, "the do-nothing program failed");
}
BENCHMARK(BM_DoNothingProcess)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
