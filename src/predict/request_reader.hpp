#pragma once
// Reads a request line into its fields.  A fast reader (simdjson's
// On-Demand parser, straight into the fields, no tree) takes the common
// case; a line it does not take (malformed, a \u escape, a number beyond a
// double, deep nesting) goes to the general parser, which either reads it
// too or words the complaint, so the answers do not depend on the reader.
#include <cstddef>
#include <memory>
#include <string_view>

#include "predict/request_fields.hpp"

namespace quorix {

// Readable bytes the fast reader needs after a line's last byte (any
// content; they are not part of the line).
inline constexpr std::size_t kLinePadding = 64;

class RequestReader {
 public:
  RequestReader();
  ~RequestReader();
  RequestReader(const RequestReader&) = delete;
  RequestReader& operator=(const RequestReader&) = delete;

  // The fields of line, whose buffer holds at least kLinePadding bytes
  // beyond line.size() (readable up to line.data() + capacity).  Throws
  // RequestError ("malformed JSON: ...", or a request nested too deep).
  void read(std::string_view line, std::size_t capacity, RequestFields& fields);

  // The fast reader alone: false when it leaves the line to the general
  // parser (fields are then partly filled).
  bool readFast(std::string_view line, std::size_t capacity, RequestFields& fields);

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
};

// The general parser alone; throws as read does.
void readRequestGeneral(std::string_view line, RequestFields& fields);

// An unknown key as its complaint names it: "\"padding\"", "\"alt\" of \"home\"".
std::string unknownFieldName(std::string_view key, std::string_view where);

// The unknown fields sorted, each once, as both readers leave them.
void settleUnknownFields(RequestFields& fields);

}  // namespace quorix
