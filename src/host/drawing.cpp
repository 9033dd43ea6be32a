#include "host/drawing.hpp"

#include "host/cairo_library.hpp"
#include "host/png_bytes.hpp"
#include "host/shared_library.hpp"

namespace quorix {

void Drawing::moveTo(double x, double y) { c_.move_to(cr_, x, y); }
void Drawing::lineTo(double x, double y) { c_.line_to(cr_, x, y); }
void Drawing::rectangle(double x, double y, double width, double height) { c_.rectangle(cr_, x, y, width, height); }
void Drawing::arc(double cx, double cy, double radius, double fromAngle, double toAngle) {
  c_.arc(cr_, cx, cy, radius, fromAngle, toAngle);
}
void Drawing::newPath() { c_.new_path(cr_); }
void Drawing::newSubPath() { c_.new_sub_path(cr_); }

void Drawing::colour(const Colour& c, double alpha) { c_.set_source_rgba(cr_, c.r, c.g, c.b, alpha); }
void Drawing::paint() { c_.paint(cr_); }
void Drawing::fill() { c_.fill(cr_); }
void Drawing::fillPreserve() { c_.fill_preserve(cr_); }
void Drawing::stroke() { c_.stroke(cr_); }
void Drawing::strokePreserve() { c_.stroke_preserve(cr_); }
void Drawing::clip() { c_.clip(cr_); }
void Drawing::clipPreserve() { c_.clip_preserve(cr_); }
void Drawing::lineWidth(double width) { c_.set_line_width(cr_, width); }
void Drawing::lineJoin(Join join) {
  c_.set_line_join(cr_, join == Join::round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_BEVEL);
}
void Drawing::roundCaps() { c_.set_line_cap(cr_, CAIRO_LINE_CAP_ROUND); }
void Drawing::dash(std::span<const double> onOff) {
  c_.set_dash(cr_, onOff.data(), static_cast<int>(onOff.size()), 0.0);
}
void Drawing::solid() { c_.set_dash(cr_, nullptr, 0, 0.0); }
void Drawing::save() { c_.save(cr_); }
void Drawing::restore() { c_.restore(cr_); }
void Drawing::translate(double x, double y) { c_.translate(cr_, x, y); }
void Drawing::rotate(double radians) { c_.rotate(cr_, radians); }

void Drawing::font(double size, Weight weight, const char* face) {
  c_.select_font_face(cr_, face, CAIRO_FONT_SLANT_NORMAL,
                      weight == Weight::bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  c_.set_font_size(cr_, size);
}

void Drawing::fontScaled(double width, double height) {
  const cairo_matrix_t glyphs{width, 0.0, 0.0, height, 0.0, 0.0};
  c_.set_font_matrix(cr_, &glyphs);
}

double Drawing::advance(const std::string& text) {
  cairo_text_extents_t e;
  c_.text_extents(cr_, text.c_str(), &e);
  return e.x_advance;
}

void Drawing::alignedMove(double x, double y, const std::string& text, Align align) {
  if (align != Align::left) {
    const double width = advance(text);
    x -= align == Align::centre ? width / 2.0 : width;
  }
  c_.move_to(cr_, x, y);
}

void Drawing::text(double x, double y, const std::string& text, Align align) {
  alignedMove(x, y, text, align);
  c_.show_text(cr_, text.c_str());
}

void Drawing::textPath(double x, double y, const std::string& text, Align align) {
  alignedMove(x, y, text, align);
  c_.text_path(cr_, text.c_str());
}

void Drawing::image(const Image& image, double x, double y) {
  c_.set_source_surface(cr_, image.surface(), x, y);
  c_.pattern_set_filter(c_.get_source(cr_), CAIRO_FILTER_NEAREST);
  c_.paint(cr_);
}

void Drawing::showPage() { c_.show_page(cr_); }

Image::Image(const Drawing& drawing, int width, int height)
    : c_(drawing.library()), surface_(c_.image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
  c_.surface_flush(surface_);
}
Image::~Image() { c_.surface_destroy(surface_); }
unsigned char* Image::pixels() { return c_.image_surface_get_data(surface_); }
int Image::stride() const { return c_.image_surface_get_stride(surface_); }
void Image::written() { c_.surface_mark_dirty(surface_); }

namespace {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string drawingBytes(DrawingFormat format, double width, double height, const std::function<void(Drawing&)>& draw,
                         std::string& error, std::string_view pdfTitle) {
  const CairoLibrary* library = loadCairo(error);
  if (library == nullptr) return {};
  const CairoLibrary& c = *library;
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  switch (format) {
    case DrawingFormat::png:
      surface = c.image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
      break;
    case DrawingFormat::svg: surface = c.svg_surface_create_for_stream(appendToString, &bytes, width, height); break;
    case DrawingFormat::pdf:
      surface = c.pdf_surface_create_for_stream(appendToString, &bytes, width, height);
      if (!pdfTitle.empty()) {
        c.pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, std::string(pdfTitle).c_str());
        c.pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "quorix87");
      }
      break;
  }
  cairo_t* cr = c.create(surface);
  {
    Drawing drawing(c, cr);
    draw(drawing);  // finishing the surface ends a PDF's last page
  }
  c.destroy(cr);
  if (format == DrawingFormat::png && c.surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    bytes = rgbPngBytes(c, surface, error);
  }
  c.surface_finish(surface);
  const cairo_status_t status = c.surface_status(surface);
  c.surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = c.status_to_string(status);
    return {};
  }
  return bytes;
}

namespace {

cairo_status_t writeOut(void* closure, const unsigned char* data, unsigned int length) {
  return (*static_cast<PdfDocument::Writer*>(closure))(std::string_view(reinterpret_cast<const char*>(data), length))
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

PdfDocument::PdfDocument(Writer write, double width, double height, std::string_view title, std::string& error)
    : c_(loadCairo(error)), write_(std::move(write)) {
  if (c_ == nullptr) return;
  surface_ = c_->pdf_surface_create_for_stream(writeOut, &write_, width, height);
  c_->pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, std::string(title).c_str());
  c_->pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "quorix87");
  cr_ = c_->create(surface_);
  drawing_ = new Drawing(*c_, cr_);
}

PdfDocument::~PdfDocument() {
  if (c_ == nullptr) return;
  delete drawing_;
  c_->destroy(cr_);
  c_->surface_destroy(surface_);
}

bool PdfDocument::checked(std::string& error) const {
  const cairo_status_t status = c_->surface_status(surface_);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = c_->status_to_string(status);
  return false;
}

bool PdfDocument::endPage(std::string& error) {
  if (c_ == nullptr) return false;
  c_->show_page(cr_);
  return checked(error);
}

bool PdfDocument::finish(std::string& error) {
  if (c_ == nullptr) return false;
  c_->surface_finish(surface_);
  return checked(error);
}

void releaseDrawingCaches() {
  if (!cairoLoaded()) return;
  std::string error;
  loadCairo(error)->debug_reset_static_data();
  // cairo brought the font library in; this opens the same one again.
  SharedLibrary fonts({"libfontconfig.so.1", "libfontconfig.so"}, "fontconfig");
  void (*fontsFini)() = nullptr;
  if (fonts.find(fontsFini, "FcFini")) fontsFini();
}

}  // namespace quorix
