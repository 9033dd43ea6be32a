#pragma once
// libcurl, loaded only when the solar indices are fetched over the network:
// the programs do not link it, so a run that fetches nothing does not load
// it and the thirty libraries it pulls in (TLS, HTTP/2, Kerberos, ...).  The
// functions are looked up by name once; curl's headers still give their
// types and constants.
#include <curl/curl.h>

#include <string>

namespace quorix {

// Looked up by name: the header's type-checking wrappers of the variadic
// setopt and getinfo are function-like macros, which these names avoid.
#define QUORIX_CURL_FUNCTIONS(X)                                                                                     \
  X(global_init)                                                                                                     \
  X(easy_init)                                                                                                       \
  X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(easy_cleanup) X(multi_init) X(multi_add_handle) X(multi_perform) \
      X(multi_poll) X(multi_info_read) X(multi_remove_handle) X(multi_cleanup)

struct CurlLibrary {
// The argument is a name (pasted and declared), not an expression to parenthesise.
#define QUORIX_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  QUORIX_CURL_FUNCTIONS(QUORIX_CURL_POINTER)
#undef QUORIX_CURL_POINTER
};

// libcurl's functions, loaded (and curl_global_init run) on the first call
// and kept for the run; nullptr with error set when the library or one of
// its functions cannot be found.
const CurlLibrary* loadCurl(std::string& error);

}  // namespace quorix
