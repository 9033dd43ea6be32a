#include "solar/curl_library.hpp"

#include "host/shared_library.hpp"

namespace quorix {

namespace {

LoadedFunctions<CurlLibrary> load() {
  LoadedFunctions<CurlLibrary> loaded;
  SharedLibrary curl({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}, "libcurl");
#define QUORIX_CURL_LOOKUP(name) curl.find(loaded.functions.name, "curl_" #name);
  QUORIX_CURL_FUNCTIONS(QUORIX_CURL_LOOKUP)
#undef QUORIX_CURL_LOOKUP
  loaded.error = curl.error();
  if (loaded.error.empty()) loaded.functions.global_init(CURL_GLOBAL_DEFAULT);
  return loaded;
}

}  // namespace

const CurlLibrary* loadCurl(std::string& error) {
  static const LoadedFunctions<CurlLibrary> loaded = load();
  return loaded.orError(error);
}

}  // namespace quorix
