// Build step of the simdjson loader (simdjson_library.cpp): writes, as C++
// definitions, the constant tables that simdjson's header code reads in
// place (the character classes and the powers of ten and five of its
// number parsing).  The programs load simdjson only when they first parse
// JSON, so they cannot take these tables from it when they start; they
// carry copies, taken here from the very library they will load.
//   simdjson_tables_writer SONAME OUTPUT.cpp
#include <dlfcn.h>
#include <link.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum class Element { boolean, real, word };

struct Table {
  const char* symbol;       // the library's (mangled) name
  const char* declaration;  // the C++ definition's start, up to the bound
  Element element;
};

constexpr Table kTables[] = {
    {"_ZN8simdjson8internal32structural_or_whitespace_negatedE", "const bool structural_or_whitespace_negated",
     Element::boolean},
    {"_ZN8simdjson8internal24structural_or_whitespaceE", "const bool structural_or_whitespace", Element::boolean},
    {"_ZN8simdjson8internal12power_of_tenE", "const double power_of_ten", Element::real},
    {"_ZN8simdjson8internal17power_of_five_128E", "const uint64_t power_of_five_128", Element::word},
};

std::size_t elementSize(Element e) {
  switch (e) {
    case Element::boolean: return sizeof(bool);
    case Element::real: return sizeof(double);
    case Element::word: return sizeof(std::uint64_t);
  }
  return 1;
}

// One element's text: the exact value (doubles in hexadecimal).
std::string elementText(Element e, const unsigned char* at) {
  char text[64];
  switch (e) {
    case Element::boolean: return *at != 0 ? "true" : "false";
    case Element::real: {
      double d = 0;
      std::memcpy(&d, at, sizeof d);
      std::snprintf(text, sizeof text, "%a", d);
      return text;
    }
    case Element::word: {
      std::uint64_t w = 0;
      std::memcpy(&w, at, sizeof w);
      std::snprintf(text, sizeof text, "0x%016" PRIx64 "u", w);
      return text;
    }
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: simdjson_tables_writer SONAME OUTPUT.cpp\n");
    return 64;
  }
  void* library = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "simdjson_tables_writer: %s\n", ::dlerror());
    return 1;
  }
  std::string out =
      "// Written by simdjson_tables_writer from the library it names: its constant\n"
      "// tables, which simdjson's header code reads.\n"
      "#include <simdjson.h>\n\n"
      "namespace simdjson::internal {\n";
  for (const Table& t : kTables) {
    void* address = ::dlsym(library, t.symbol);
    Dl_info info{};
    void* entry = nullptr;  // the library's own symbol table entry, which gives the size
    if (address == nullptr || ::dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) {
      std::fprintf(stderr, "simdjson_tables_writer: %s has no table %s\n", argv[1], t.symbol);
      return 1;
    }
    const std::size_t count = static_cast<const ElfW(Sym)*>(entry)->st_size / elementSize(t.element);
    out += "\n" + std::string(t.declaration) + "[" + std::to_string(count) + "] = {";
    const auto* bytes = static_cast<const unsigned char*>(address);
    for (std::size_t i = 0; i < count; ++i) {
      out += i % 4 == 0 ? "\n    " : " ";
      out += elementText(t.element, bytes + i * elementSize(t.element)) + ",";
    }
    out += "\n};\n";
  }
  out += "\n}  // namespace simdjson::internal\n";
  std::FILE* file = std::fopen(argv[2], "w");
  if (file == nullptr || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
    std::fprintf(stderr, "simdjson_tables_writer: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
