#include "host/shared_library.hpp"

#include <dlfcn.h>

namespace quorix {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> fileNames, const std::string& what) : what_(what) {
  for (const char* fileName : fileNames) {
    handle_ = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr) return;
  }
  const char* why = ::dlerror();
  error_ = "cannot load " + what_ + " (" + (why != nullptr ? why : "not found") + ")";
}

void* SharedLibrary::lookUp(const char* symbol) {
  if (!error_.empty()) return nullptr;
  void* address = ::dlsym(handle_, symbol);
  if (address == nullptr) error_ = "the " + what_ + " library has no " + symbol;
  return address;
}

}  // namespace quorix
