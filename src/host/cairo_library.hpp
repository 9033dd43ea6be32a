#pragma once
// cairo, loaded only when a PDF is made: the program does not link it, so
// a start that prints nothing to PDF does not load cairo and the twenty
// libraries it pulls in.  The functions are looked up by name once;
// cairo's headers still give their types and constants.
#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

namespace quorix {

#define QUORIX_CAIRO_FUNCTIONS(X)                                                                               \
  X(pdf_surface_create_for_stream)                                                                              \
  X(pdf_surface_set_metadata) X(create) X(select_font_face) X(set_font_size) X(set_font_matrix) X(text_extents) \
      X(set_source_rgb) X(move_to) X(show_text) X(show_page) X(destroy) X(surface_finish) X(surface_status)     \
          X(surface_destroy) X(status_to_string)

struct CairoLibrary {
// The argument is a name (pasted and declared), not an expression to parenthesise.
#define QUORIX_CAIRO_POINTER(name) decltype(&::cairo_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  QUORIX_CAIRO_FUNCTIONS(QUORIX_CAIRO_POINTER)
#undef QUORIX_CAIRO_POINTER
};

// cairo's functions, loaded on the first call (and kept for the run);
// nullptr with error set when the library or one of its functions cannot
// be found.
const CairoLibrary* loadCairo(std::string& error);

}  // namespace quorix
