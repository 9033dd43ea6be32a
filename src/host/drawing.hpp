#pragma once
// Drawing for the chart, the area pictures and the printed pages: paths,
// named colours, text in the DejaVu faces, images laid pixel for pixel, and
// the bytes of the finished picture (PNG, SVG) or document (PDF).  cairo is
// loaded when the first drawing is made (cairo_library.hpp), never linked.
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "host/drawing_colours.hpp"

namespace quorix {

struct CairoLibrary;

inline constexpr const char* kSansFace = "DejaVu Sans";
inline constexpr const char* kMonoFace = "DejaVu Sans Mono";

enum class Weight { normal, bold };
enum class Align { left, centre, right };
enum class Join { round, bevel };

class Image;

// One cairo context: the operations the drawings use, named as they read.
class Drawing {
 public:
  Drawing(const CairoLibrary& cairo, cairo_t* context) : c_(cairo), cr_(context) {}

  // The path.
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void rectangle(double x, double y, double width, double height);
  void arc(double cx, double cy, double radius, double fromAngle, double toAngle);
  void newPath();
  void newSubPath();

  // What is laid on it.
  void colour(const Colour& c, double alpha = 1.0);
  void paint();
  void fill();
  void fillPreserve();
  void stroke();
  void strokePreserve();
  void clip();
  void clipPreserve();
  void lineWidth(double width);
  void lineJoin(Join join);
  void roundCaps();
  void dash(std::span<const double> onOff);  // lengths on and off; none: solid
  void dash(std::initializer_list<double> onOff) { dash(std::span<const double>(onOff.begin(), onOff.size())); }
  void solid();
  void save();
  void restore();
  void translate(double x, double y);
  void rotate(double radians);

  // Text: a face at a size (the glyphs' height and width), then text set
  // from its baseline.
  void font(double size, Weight weight = Weight::normal, const char* face = kSansFace);
  void fontScaled(double width, double height);  // the chosen face, glyphs width by height
  double advance(const std::string& text);       // how far the text moves the pen
  void text(double x, double y, const std::string& text, Align align = Align::left);
  // Text as a path (for a halo stroked round it before it is filled).
  void textPath(double x, double y, const std::string& text, Align align = Align::left);

  // An image with its top left at (x, y), one image pixel to one unit,
  // never smoothed.
  void image(const Image& image, double x, double y);

  // A PDF document's page is done; the next one begins.
  void showPage();

  const CairoLibrary& library() const { return c_; }

 private:
  void alignedMove(double x, double y, const std::string& text, Align align);
  const CairoLibrary& c_;
  cairo_t* cr_;
};

// Pixels drawn directly: 32-bit words 0xAARRGGBB (premultiplied), rows of
// stride() bytes, clear when made.
class Image {
 public:
  Image(const Drawing& drawing, int width, int height);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  unsigned char* pixels();
  int stride() const;
  // After the pixels were written, before the image is drawn.
  void written();
  cairo_surface_t* surface() const { return surface_; }

 private:
  const CairoLibrary& c_;
  cairo_surface_t* surface_;
};

enum class DrawingFormat { png, svg, pdf };

// The bytes of a width x height drawing (pixels; points for PDF) that draw
// makes (a PDF gets a page for each showPage, and the last one drawn); empty with
// error set when cairo cannot be loaded or fails.  A PDF document with a
// title (pdfTitle) names this program as its maker.
std::string drawingBytes(DrawingFormat format, double width, double height, const std::function<void(Drawing&)>& draw,
                         std::string& error, std::string_view pdfTitle = {});

// A PDF document written as its pages are drawn: each page goes out to
// `write` when it ends, so a page costs the same however many came before;
// the document is whole once finished.
class PdfDocument {
 public:
  // Takes the document's bytes as they come; false when they could not be kept.
  using Writer = std::function<bool(std::string_view bytes)>;
  // Pages of width x height points; error set (and nothing drawable) when
  // cairo cannot be loaded.
  PdfDocument(Writer write, double width, double height, std::string_view title, std::string& error);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
  // The page being drawn; valid while the document is open.
  Drawing& page() { return *drawing_; }
  // Ends the page (it is written out) and begins the next; false with error
  // set when the document could not be written.
  bool endPage(std::string& error);
  // Writes what completes the document; false with error set on failure.
  bool finish(std::string& error);

 private:
  bool checked(std::string& error) const;
  const CairoLibrary* c_ = nullptr;
  Writer write_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  Drawing* drawing_ = nullptr;
};

// Gives back what cairo and the font library keep between drawings (font
// caches), when they were loaded, so a leak check sees a clean exit.  Call
// when nothing is being drawn; a later drawing sets them up again.
void releaseDrawingCaches();

}  // namespace quorix
