#pragma once
// A library the programs do not link, opened by file name when it is first
// needed and its functions looked up by name, so a run that never uses it
// never loads it (and what it pulls in).  The handle is kept for the run:
// the functions found stay callable until the process ends.
#include <initializer_list>
#include <string>

namespace quorix {

class SharedLibrary {
 public:
  // Opens the first of fileNames that loads (the run-time name, then the
  // development link); what names the library in the error ("SDL2").
  SharedLibrary(std::initializer_list<const char*> fileNames, const std::string& what);

  // Points function at the library's function symbol; false, with error()
  // set, when the library did not open or has no such function.  After the
  // first failure every later call fails too, keeping the first error.
  template <class Function>
  bool find(Function*& function, const char* symbol) {
    function = reinterpret_cast<Function*>(lookUp(symbol));
    return function != nullptr;
  }

  // Why the library or one of its functions could not be found; empty
  // while everything looked for was found.
  const std::string& error() const { return error_; }

 private:
  void* lookUp(const char* symbol);

  void* handle_ = nullptr;
  std::string what_;
  std::string error_;
};

// A table of function pointers from one SharedLibrary, filled on the first
// call and kept for the run.
template <class Functions>
struct LoadedFunctions {
  Functions functions{};
  std::string error;  // empty when every function was found

  // The functions, or nullptr with why set.
  const Functions* orError(std::string& why) const {
    if (!error.empty()) {
      why = error;
      return nullptr;
    }
    return &functions;
  }
};

}  // namespace quorix
