# Writes OUTPUT, a C++ source defining the function NAME (declared in
# HEADER) that returns the bytes of INPUT as a std::string_view, byte for
# byte (line ends included).  Run as a build step, so a changed INPUT is
# embedded again.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
set(text "// Generated from ${INPUT}; do not edit.
#include \"${HEADER}\"

namespace quorix {

namespace {
constexpr char kBytes[] = {${bytes}};
}  // namespace

std::string_view ${NAME}() { return std::string_view(kBytes, ${byteCount}); }

}  // namespace quorix
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
