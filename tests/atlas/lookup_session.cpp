/*
 * Puts a platform on a scripted backend, keeping a raw pointer to the backend before ownership
 * moves, then enters mode 12 for 30 rows, mode 9 otherwise, and reads the row count back from the
 * platform.
 */
#include "lookup_session.hpp"

namespace quorix::test {

namespace {

std::unique_ptr<Platform> makePlatform(ScriptedBackend*& keys, const std::string& directory) {
  auto backend = std::make_unique<ScriptedBackend>();
  keys = backend.get();
  PlatformOptions options;
  options.directory = directory;
  return std::make_unique<Platform>(std::move(backend), options);
}

}  // namespace

LookupSession::LookupSession(int rows, const std::string& directory) : platform(makePlatform(keys, directory)) {
  platform->enterMode(rows == 30 ? 12 : 9);
  textRows = platform->textRows();
}

}  // namespace quorix::test
