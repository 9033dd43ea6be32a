#pragma once
// cairo, loaded only when something is drawn: the programs do not link it,
// so a run that draws no chart, picture or PDF page does not load cairo and
// the twenty libraries it pulls in.  The functions are looked up by name
// once; cairo's headers still give their types and constants.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <string>

namespace quorix {

#define QUORIX_CAIRO_FUNCTIONS(X)                                                                                     \
  X(pdf_surface_create_for_stream)                                                                                    \
  X(pdf_surface_set_metadata)                                                                                         \
  X(svg_surface_create_for_stream) X(image_surface_create) X(image_surface_get_data) X(image_surface_get_stride)      \
      X(image_surface_get_width) X(image_surface_get_height) X(surface_flush) X(surface_mark_dirty) X(surface_finish) \
          X(surface_status) X(surface_destroy) X(create) X(destroy) X(status) X(status_to_string) X(select_font_face) \
              X(set_font_size) X(set_font_matrix) X(text_extents) X(text_path) X(show_text) X(set_source_rgba)        \
                  X(set_source_surface) X(get_source) X(pattern_set_filter) X(move_to) X(line_to) X(rectangle) X(arc) \
                      X(new_path) X(new_sub_path) X(paint) X(fill) X(fill_preserve) X(stroke) X(stroke_preserve)      \
                          X(clip) X(clip_preserve) X(set_line_width) X(set_line_join) X(set_line_cap) X(set_dash) X(save) X(restore)   \
                              X(translate) X(rotate) X(show_page) X(debug_reset_static_data)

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

// Whether cairo has been loaded in this run (nothing is loaded to answer).
bool cairoLoaded();

}  // namespace quorix
