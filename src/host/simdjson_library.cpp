// simdjson, loaded when the first JSON text is parsed (a --json run, the
// solar indices' cache) instead of linked: a run that reads no JSON, a
// one-circuit report above all, does not load it nor the shared C++ runtime
// it needs, so the programs can carry their own copy of that runtime and
// start the quicker.
//
// The header's inline code calls into the library through these three
// functions only (the parser's implementation, whose work is behind virtual
// functions, and two number routines); each is defined here to forward to
// the library's own, found by its symbol name in the library of the soname
// the build was configured with.  Code that uses more of simdjson's compiled
// part fails to link until its function is forwarded here too.
#include <simdjson.h>

#include <dlfcn.h>
#include <errno.h>

#include <cstdio>
#include <cstdlib>

namespace {

using ActiveImplementation = simdjson::internal::atomic_ptr<const simdjson::implementation>& (*)();
using FromChars = double (*)(const char*) noexcept;
using ToChars = char* (*)(char*, const char*, double);

struct SimdjsonFunctions {
  ActiveImplementation activeImplementation = nullptr;
  FromChars fromChars = nullptr;
  ToChars toChars = nullptr;
};

// The library is a dependency of the installed programs, like one they
// link: without it a run that needs it stops as the dynamic loader would
// have stopped every run.
[[noreturn]] void cannotLoad(const char* why) {
  std::fprintf(stderr, "%s: cannot load simdjson (%s)\n", program_invocation_short_name,
               why != nullptr ? why : "not found");
  std::exit(127);
}

template <class Function>
Function find(void* library, const char* symbol) {
  void* address = ::dlsym(library, symbol);
  if (address == nullptr) cannotLoad(::dlerror());
  return reinterpret_cast<Function>(address);
}

SimdjsonFunctions load() {
  // Its own symbols stay its own (RTLD_LOCAL): the C++ runtime it pulls in
  // serves it alone, never the program's code.
  void* library = ::dlopen(QUORIX_SIMDJSON_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) cannotLoad(::dlerror());
  SimdjsonFunctions f;
  f.activeImplementation = find<ActiveImplementation>(library, "_ZN8simdjson25get_active_implementationEv");
  f.fromChars = find<FromChars>(library, "_ZN8simdjson8internal10from_charsEPKc");
  f.toChars = find<ToChars>(library, "_ZN8simdjson8internal8to_charsEPcPKcd");
  return f;
}

const SimdjsonFunctions& functions() {
  static const SimdjsonFunctions loaded = load();
  return loaded;
}

}  // namespace

namespace simdjson {

internal::atomic_ptr<const implementation>& get_active_implementation() { return functions().activeImplementation(); }

namespace internal {

double from_chars(const char* first) noexcept { return functions().fromChars(first); }

char* to_chars(char* first, const char* last, double value) { return functions().toChars(first, last, value); }

}  // namespace internal
}  // namespace simdjson
