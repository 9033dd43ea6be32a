#include "reports/chart_day.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

#include "prediction/band_choice.hpp"

namespace quorix {

namespace {

struct Rgb {
  double r, g, b;
};

// Received power from -20 dB (the feasibility limit) to +60 dB on a
// perceptually even ramp that also reads in grey and to colour-blind eyes.
constexpr double kPowerLow = -20.0;
constexpr double kPowerHigh = 60.0;
constexpr std::array<Rgb, 5> kRamp = {{{0.267, 0.005, 0.329},
                                       {0.231, 0.322, 0.545},
                                       {0.129, 0.569, 0.549},
                                       {0.369, 0.788, 0.384},
                                       {0.993, 0.906, 0.144}}};

Rgb powerColour(double prcv) {
  double t = (prcv - kPowerLow) / (kPowerHigh - kPowerLow);
  t = std::clamp(t, 0.0, 1.0) * static_cast<double>(kRamp.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(t), kRamp.size() - 2);
  const double f = t - static_cast<double>(i);
  const Rgb& a = kRamp[i];
  const Rgb& b = kRamp[i + 1];
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

// How strongly a cell shows: the best band of the hour solid, the other
// usable ones lighter; the rest is a thin grey strip.
constexpr double kUsableAlpha = 0.55;
constexpr double kClosedHeight = 0.35;  // of a strip

double mhz(float f) { return static_cast<double>(f); }

bool isDark(const Rgb& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 0.55; }

constexpr Rgb kMufColour{0.85, 0.07, 0.07};
constexpr Rgb kLufColour{0.05, 0.25, 0.85};
constexpr Rgb kCutoffColour{0.25, 0.25, 0.25};
constexpr Rgb kHomeGreyColour{1.0, 0.62, 0.1};
constexpr Rgb kDxGreyColour{0.3, 0.55, 0.9};
constexpr double kGreyAlpha = 0.2;
constexpr Rgb kClosedColour{0.86, 0.86, 0.86};  // a band the hour does not carry

void setColour(cairo_t* cr, const Rgb& c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void font(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

enum class Align { left, centre, right };

void text(cairo_t* cr, double x, double y, const std::string& s, Align align = Align::left) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  if (align == Align::centre) x -= e.x_advance / 2.0;
  if (align == Align::right) x -= e.x_advance;
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

std::string mhzText(float mhz) {
  char buf[16];
  if (std::fabs(mhz - std::round(mhz)) < 0.05f) std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(mhz));
  else std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(mhz));
  return buf;
}

std::string clockText(double hours) {
  int minutes = static_cast<int>(std::floor(hours * 60.0 + 0.5));
  minutes = ((minutes % 1440) + 1440) % 1440;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, minutes % 60);
  return buf;
}

// The cell of hour k: half an hour either side, within the day.
std::pair<double, double> cellSpan(const ChartLayout& l, double hour) {
  return {l.xOf(std::max(0.0, hour - 0.5)), l.xOf(std::min(24.0, hour + 0.5))};
}

struct BandRowPlace {
  int row;
  double y;  // centre
};

class ChartPainter {
 public:
  ChartPainter(cairo_t* cr, const ChartInput& in) : cr_(cr), in_(in), l_(chartLayout(in)) {}

  void paint() {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    titles();
    greylines();
    grid();
    strips();
    curves();
    nothingUsable();
    axes();
    bestRow();
    legend();
  }

 private:
  const ProgramSettings& settings() const { return in_.summary.settings; }

  double stripHeight() const {
    double gap = 24.0;
    for (int row = 2; row <= settings().bandCount; ++row) {
      const double d = std::fabs(l_.yOf(mhz(settings().band(row - 1).frequency)) - l_.yOf(mhz(settings().band(row).frequency)));
      if (d > 0.0) gap = std::min(gap, d);
    }
    return std::clamp(gap * 0.8, 6.0, 20.0);
  }

  void titles() {
    setColour(cr_, {0.1, 0.1, 0.1});
    font(cr_, 21, true);
    text(cr_, l_.left, 34, in_.title);
    font(cr_, 14);
    setColour(cr_, {0.3, 0.3, 0.3});
    text(cr_, l_.left, 58, in_.subtitle);
  }

  void greylines() {
    const auto shade = [this](const std::vector<HourSpan>& spans, const Rgb& c) {
      for (const HourSpan& s : spans) {
        setColour(cr_, c, kGreyAlpha);
        cairo_rectangle(cr_, l_.xOf(s.from), l_.top, l_.xOf(s.to) - l_.xOf(s.from), l_.bottom - l_.top);
        cairo_fill(cr_);
      }
    };
    shade(in_.homeGreyline, kHomeGreyColour);
    shade(in_.dxGreyline, kDxGreyColour);
  }

  void grid() {
    cairo_set_line_width(cr_, 1.0);
    cairo_set_source_rgb(cr_, 0.86, 0.86, 0.86);
    for (int mhz = 5; mhz < static_cast<int>(l_.topMHz); mhz += 5) {
      cairo_move_to(cr_, l_.left, l_.yOf(mhz));
      cairo_line_to(cr_, l_.right, l_.yOf(mhz));
    }
    for (int h = 2; h < 24; h += 2) {
      cairo_move_to(cr_, l_.xOf(h), l_.top);
      cairo_line_to(cr_, l_.xOf(h), l_.bottom);
    }
    cairo_stroke(cr_);
  }

  void strips() {
    const double h = stripHeight();
    for (const ReportHour& hour : in_.hours) {
      if (!hour.outcome.made()) continue;
      const PathPrediction& p = hour.outcome.prediction;
      const SignalTableInput table{settings(), hour.outcome.signals, p.Fmuf, p.Fluf};
      const BandSelection sel = selectBands(table, kBandRows);
      const auto [x0, x1] = cellSpan(l_, static_cast<double>(hour.utcHour));
      for (int row = 1; row <= settings().bandCount; ++row) {
        const float f = settings().band(row).frequency;
        const BandSignal& s = hour.outcome.signals.at(static_cast<std::size_t>(row - 1));
        const bool feasible = bandFeasible(f, s, p.Fmuf, p.Fluf);
        const double y = l_.yOf(mhz(f));
        // Hours the band does not carry stay pale, so the usable ones stand out.
        const bool best = feasible && !sel.noneFeasible && sel.bestRow == row;
        if (feasible) {
          setColour(cr_, powerColour(static_cast<double>(s.Prcv)), best ? 1.0 : kUsableAlpha);
          cairo_rectangle(cr_, x0, y - h / 2.0, x1 - x0, h);
        } else {
          setColour(cr_, kClosedColour);
          cairo_rectangle(cr_, x0, y - h * kClosedHeight / 2.0, x1 - x0, h * kClosedHeight);
        }
        cairo_fill(cr_);
        if (best) {
          cairo_set_source_rgb(cr_, 0, 0, 0);
          cairo_set_line_width(cr_, 2.5);
          cairo_rectangle(cr_, x0 + 1.25, y - h / 2.0 - 1.5, x1 - x0 - 2.5, h + 3.0);
          cairo_stroke(cr_);
        }
      }
    }
    // Band names at the right-hand edge.
    font(cr_, 12, true);
    setColour(cr_, {0.2, 0.2, 0.2});
    for (int row = 1; row <= settings().bandCount; ++row) {
      const float f = settings().band(row).frequency;
      text(cr_, l_.right + 6, l_.yOf(mhz(f)) + 4, mhzText(f) + " MHz");
    }
  }

  void curve(float PathPrediction::*value, const Rgb& colour, double width, const std::vector<double>& dashes) {
    setColour(cr_, colour);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0.0);
    bool drawing = false;
    for (const ReportHour& hour : in_.hours) {
      if (!hour.outcome.made()) {
        drawing = false;
        continue;
      }
      const double mhz = std::clamp(static_cast<double>(hour.outcome.prediction.*value), 0.0, l_.topMHz);
      const double x = l_.xOf(static_cast<double>(hour.utcHour));
      const double y = l_.yOf(mhz);
      if (drawing) cairo_line_to(cr_, x, y);
      else cairo_move_to(cr_, x, y);
      drawing = true;
    }
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0.0);
  }

  // Said in words when no band carries the path at any hour.
  void nothingUsable() {
    for (const ReportHour& hour : in_.hours) {
      if (!hour.outcome.made()) continue;
      const PathPrediction& p = hour.outcome.prediction;
      if (!selectBands(SignalTableInput{settings(), hour.outcome.signals, p.Fmuf, p.Fluf}, kBandRows).noneFeasible)
        return;
    }
    font(cr_, 18, true);
    const std::string note = "No band of the table is usable at any hour";
    cairo_text_extents_t e;
    cairo_text_extents(cr_, note.c_str(), &e);
    const double xc = (l_.left + l_.right) / 2.0;
    const double yc = l_.yOf(l_.topMHz * 0.9);
    cairo_set_source_rgba(cr_, 1, 1, 1, 0.85);
    cairo_rectangle(cr_, xc - e.x_advance / 2.0 - 12, yc - 24, e.x_advance + 24, 36);
    cairo_fill(cr_);
    cairo_set_source_rgb(cr_, 0.3, 0.3, 0.3);
    text(cr_, xc, yc, note, Align::centre);
  }

  void curves() {
    cairo_save(cr_);
    cairo_rectangle(cr_, l_.left, l_.top, l_.right - l_.left, l_.bottom - l_.top);
    cairo_clip(cr_);
    curve(&PathPrediction::FEcof, kCutoffColour, 2.0, {2.0, 4.0});
    curve(&PathPrediction::Fluf, kLufColour, 2.5, {9.0, 5.0});
    curve(&PathPrediction::Fmuf, kMufColour, 3.5, {});
    cairo_restore(cr_);
  }

  void axes() {
    cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr_, 1.2);
    cairo_rectangle(cr_, l_.left, l_.top, l_.right - l_.left, l_.bottom - l_.top);
    cairo_stroke(cr_);
    font(cr_, 12);
    for (int mhz = 0; mhz <= static_cast<int>(l_.topMHz); mhz += 5) text(cr_, l_.left - 8, l_.yOf(mhz) + 4, std::to_string(mhz), Align::right);
    // The frequency axis named along its side.
    font(cr_, 13, true);
    cairo_save(cr_);
    cairo_move_to(cr_, 0, 0);
    cairo_translate(cr_, l_.left - 44, (l_.top + l_.bottom) / 2.0);
    cairo_rotate(cr_, -std::numbers::pi / 2.0);
    text(cr_, 0, 0, "Frequency (MHz)", Align::centre);
    cairo_restore(cr_);
    for (int h = 0; h <= 24; h += 2) {
      // The end labels keep inside the plot's width.
      const Align align = h == 0 ? Align::left : h == 24 ? Align::right : Align::centre;
      const double x = h == 0 ? l_.xOf(0) - 4 : h == 24 ? l_.xOf(24) + 4 : l_.xOf(h);
      font(cr_, 12, true);
      cairo_set_source_rgb(cr_, 0.15, 0.15, 0.15);
      char utc[4];
      std::snprintf(utc, sizeof utc, "%02d", h);
      text(cr_, x, l_.bottom + 18, utc, align);
      font(cr_, 11);
      cairo_set_source_rgb(cr_, 0.4, 0.4, 0.4);
      const auto at = static_cast<std::size_t>(h);
      if (at < in_.hours.size()) text(cr_, x, l_.bottom + 36, clockText(static_cast<double>(in_.hours[at].request.localTime)), align);
    }
    font(cr_, 12, true);
    cairo_set_source_rgb(cr_, 0.15, 0.15, 0.15);
    text(cr_, l_.left - 12, l_.bottom + 18, "UTC", Align::right);
    font(cr_, 11);
    cairo_set_source_rgb(cr_, 0.4, 0.4, 0.4);
    text(cr_, l_.left - 12, l_.bottom + 36, "home", Align::right);
  }

  // The row above the plot: the best band of each hour, by name.
  void bestRow() {
    const double y0 = l_.top - 34.0;
    const double h = 26.0;
    font(cr_, 12, true);
    cairo_set_source_rgb(cr_, 0.15, 0.15, 0.15);
    text(cr_, l_.left - 8, y0 + 11, "best", Align::right);
    text(cr_, l_.left - 8, y0 + 24, "band", Align::right);
    for (const ReportHour& hour : in_.hours) {
      const auto [x0, x1] = cellSpan(l_, static_cast<double>(hour.utcHour));
      const double xc = (x0 + x1) / 2.0;
      if (!hour.outcome.made()) continue;
      const PathPrediction& p = hour.outcome.prediction;
      const BandSelection sel = selectBands(SignalTableInput{settings(), hour.outcome.signals, p.Fmuf, p.Fluf}, kBandRows);
      if (sel.noneFeasible) {
        cairo_set_source_rgb(cr_, 0.93, 0.93, 0.93);
        cairo_rectangle(cr_, x0 + 0.5, y0, x1 - x0 - 1.0, h);
        cairo_fill(cr_);
        cairo_set_source_rgb(cr_, 0.55, 0.55, 0.55);
        font(cr_, 12);
        text(cr_, xc, y0 + 17, "-", Align::centre);
        continue;
      }
      const Rgb c = powerColour(static_cast<double>(hour.outcome.signals.at(static_cast<std::size_t>(sel.bestRow - 1)).Prcv));
      setColour(cr_, c);
      cairo_rectangle(cr_, x0 + 0.5, y0, x1 - x0 - 1.0, h);
      cairo_fill(cr_);
      if (isDark(c)) cairo_set_source_rgb(cr_, 1, 1, 1);
      else cairo_set_source_rgb(cr_, 0, 0, 0);
      // The half cells at 00 and 24 take a smaller name.
      font(cr_, (x1 - x0) < 30.0 ? 9.0 : 12.5, true);
      text(cr_, xc, y0 + 17, mhzText(settings().band(sel.bestRow).frequency), Align::centre);
    }
  }

  void legend() {
    const double x = l_.right + 78.0;
    double y = l_.top - 26.0;
    font(cr_, 13, true);
    cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
    text(cr_, x, y, "Received power (dB)");
    y += 10.0;
    const double barWidth = 170.0;
    for (int i = 0; i < 170; ++i) {
      setColour(cr_, powerColour(kPowerLow + (kPowerHigh - kPowerLow) * i / 169.0));
      cairo_rectangle(cr_, x + i, y, 1.5, 16);
      cairo_fill(cr_);
    }
    font(cr_, 11);
    cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
    for (int db = -20; db <= 60; db += 20)
      text(cr_, x + barWidth * (db - kPowerLow) / (kPowerHigh - kPowerLow), y + 30, std::to_string(db), Align::centre);
    y += 52.0;

    const auto swatch = [&](const std::string& label, const std::function<void(double, double)>& draw) {
      draw(x, y);
      font(cr_, 12);
      cairo_set_source_rgb(cr_, 0.15, 0.15, 0.15);
      text(cr_, x + 40, y + 12, label);
      y += 26.0;
    };
    const Rgb sample = powerColour(30.0);
    swatch("band usable that hour", [&](double sx, double sy) {
      setColour(cr_, sample, kUsableAlpha);
      cairo_rectangle(cr_, sx, sy, 30, 16);
      cairo_fill(cr_);
    });
    swatch("not usable", [&](double sx, double sy) {
      setColour(cr_, kClosedColour);
      cairo_rectangle(cr_, sx, sy + 8.0 - 8.0 * kClosedHeight, 30, 16 * kClosedHeight);
      cairo_fill(cr_);
    });
    swatch("best band of the hour", [&](double sx, double sy) {
      setColour(cr_, sample);
      cairo_rectangle(cr_, sx, sy, 30, 16);
      cairo_fill(cr_);
      cairo_set_source_rgb(cr_, 0, 0, 0);
      cairo_set_line_width(cr_, 2.5);
      cairo_rectangle(cr_, sx + 1.25, sy - 1.5, 27.5, 19);
      cairo_stroke(cr_);
    });
    y += 8.0;
    const auto line = [&](const std::string& label, const Rgb& c, double width, const std::vector<double>& dashes) {
      swatch(label, [&, dashes](double sx, double sy) {
        setColour(cr_, c);
        cairo_set_line_width(cr_, width);
        cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0.0);
        cairo_move_to(cr_, sx, sy + 8);
        cairo_line_to(cr_, sx + 30, sy + 8);
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0.0);
      });
    };
    line("MUF", kMufColour, 3.5, {});
    line("LUF", kLufColour, 2.5, {9.0, 5.0});
    line("F-E cut-off", kCutoffColour, 2.0, {2.0, 4.0});
    y += 8.0;
    const auto grey = [&](const std::string& label, const Rgb& c) {
      swatch(label, [&](double sx, double sy) {
        setColour(cr_, c, kGreyAlpha);
        cairo_rectangle(cr_, sx, sy, 30, 16);
        cairo_fill(cr_);
      });
    };
    grey("greyline at home", kHomeGreyColour);
    grey("greyline at the DX", kDxGreyColour);
  }

  cairo_t* cr_;
  const ChartInput& in_;
  ChartLayout l_;
};

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<ChartKind> chartKindFor(std::string_view fileName) {
  if (fileName.size() <= 4) return std::nullopt;
  std::string ending(fileName.substr(fileName.size() - 4));
  for (char& c : ending)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (ending == ".png") return ChartKind::png;
  if (ending == ".svg") return ChartKind::svg;
  if (ending == ".pdf") return ChartKind::pdf;
  return std::nullopt;
}

ChartLayout chartLayout(const ChartInput& in) {
  ChartLayout l;
  l.left = 96.0;
  l.right = l.width - 290.0;
  l.top = 118.0;
  l.bottom = l.height - 70.0;
  float highest = 0.0f;
  for (int row = 1; row <= in.summary.settings.bandCount; ++row)
    highest = std::max(highest, in.summary.settings.band(row).frequency);
  if (highest > 29.0f) l.topMHz = std::ceil((static_cast<double>(highest) + 1.0) / 5.0) * 5.0;
  return l;
}

std::string renderDayChart(const ChartInput& in, ChartKind kind, std::string& error) {
  const ChartLayout l = chartLayout(in);
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  switch (kind) {
    case ChartKind::png:
      surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(l.width), static_cast<int>(l.height));
      break;
    case ChartKind::svg:
      surface = cairo_svg_surface_create_for_stream(appendToString, &bytes, l.width, l.height);
      break;
    case ChartKind::pdf:
      surface = cairo_pdf_surface_create_for_stream(appendToString, &bytes, l.width, l.height);
      break;
  }
  cairo_t* cr = cairo_create(surface);
  ChartPainter(cr, in).paint();
  cairo_destroy(cr);
  if (kind == ChartKind::png) {
    cairo_surface_flush(surface);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
      cairo_surface_write_to_png_stream(surface, appendToString, &bytes);
  }
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("cannot draw the chart: ") + cairo_status_to_string(status);
    return {};
  }
  return bytes;
}

}  // namespace quorix
