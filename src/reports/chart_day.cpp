#include "reports/chart_day.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

#include "host/drawing.hpp"
#include "prediction/band_choice.hpp"
#include "prediction/s_meter.hpp"
#include "prediction/signal_units.hpp"

namespace quorix {

namespace {

// Received power from -20 dB (the feasibility limit) to +60 dB on a
// perceptually even ramp that also reads in grey and to colour-blind eyes.
constexpr double kPowerLow = -20.0;
constexpr double kPowerHigh = 60.0;
constexpr std::array<Colour, 5> kRamp = {{{0.267, 0.005, 0.329},
                                          {0.231, 0.322, 0.545},
                                          {0.129, 0.569, 0.549},
                                          {0.369, 0.788, 0.384},
                                          {0.993, 0.906, 0.144}}};

Colour rampAt(double t) {
  t = std::clamp(t, 0.0, 1.0) * static_cast<double>(kRamp.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(t), kRamp.size() - 2);
  const double f = t - static_cast<double>(i);
  const Colour& a = kRamp[i];
  const Colour& b = kRamp[i + 1];
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

Colour powerColour(double prcv) { return rampAt((prcv - kPowerLow) / (kPowerHigh - kPowerLow)); }

// Judged for a mode: the SNR's margin over the mode's need, 0 to 40 dB.
constexpr double kMarginHigh = 40.0;
Colour marginColour(double margin) { return rampAt(margin / kMarginHigh); }

// How strongly a cell shows: the best band of the hour solid, the other
// usable ones lighter; the rest is a thin grey strip.
constexpr double kUsableAlpha = 0.55;
constexpr double kClosedHeight = 0.35;  // of a strip
constexpr double kSMeterTextStrip = 11.0;  // the lowest strip that takes an S-meter reading

double mhz(float f) { return static_cast<double>(f); }

bool isDark(const Colour& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 0.55; }

constexpr Colour kMufColour{0.85, 0.07, 0.07};
constexpr Colour kLufColour{0.05, 0.25, 0.85};
constexpr Colour kCutoffColour{0.25, 0.25, 0.25};
constexpr Colour kHomeGreyColour{1.0, 0.62, 0.1};
constexpr Colour kDxGreyColour{0.3, 0.55, 0.9};
constexpr double kGreyAlpha = 0.2;
constexpr Colour kClosedColour = colours::rule;  // a band the hour does not carry

constexpr double kNoteBackdropAlpha = 0.85;  // behind the note that nothing is usable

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
  ChartPainter(Drawing& d, const ChartInput& in) : d_(d), in_(in), l_(chartLayout(in)) {}

  void paint() {
    d_.colour(colours::white);
    d_.paint();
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

  // A band at one hour: usable (feasible by the signal table's rule, or
  // open for the mode) and the colour of its power or of its SNR's margin.
  struct Cell {
    bool usable = false;
    Colour colour;
  };
  Cell cellOf(float f, const BandSignal& s, const PathPrediction& p) const {
    if (in_.signals == nullptr) return {bandFeasible(f, s, p.Fmuf, p.Fluf), powerColour(static_cast<double>(s.Prcv))};
    const double snr = snrInBandwidth(s.Prcv, f, *in_.signals);
    return {openForMode(snr, in_.signals->mode, f, p.Fmuf, p.Fluf),
            marginColour(snr - in_.signals->mode.requiredSnrDb)};
  }

  // The hour's best band by the signal table's rule, or the mode's; 0: none usable.
  int bestRowOf(const SignalTableInput& table) const {
    if (in_.signals != nullptr) return bestBandForMode(table, *in_.signals);
    const BandSelection sel = selectBands(table, kBandRows);
    return sel.noneFeasible ? 0 : sel.bestRow;
  }

  double stripHeight() const {
    double gap = 24.0;
    for (int row = 2; row <= settings().bandCount; ++row) {
      const double d = std::fabs(l_.yOf(mhz(settings().band(row - 1).frequency)) - l_.yOf(mhz(settings().band(row).frequency)));
      if (d > 0.0) gap = std::min(gap, d);
    }
    return std::clamp(gap * 0.8, 6.0, 20.0);
  }

  void titles() {
    d_.colour(colours::ink);
    d_.font(21, Weight::bold);
    d_.text(l_.left, 34, in_.title);
    d_.font(14);
    d_.colour(colours::softInk);
    d_.text(l_.left, 58, in_.subtitle);
  }

  void greylines() {
    const auto shade = [this](const std::vector<HourSpan>& spans, const Colour& c) {
      for (const HourSpan& s : spans) {
        d_.colour(c, kGreyAlpha);
        d_.rectangle(l_.xOf(s.from), l_.top, l_.xOf(s.to) - l_.xOf(s.from), l_.bottom - l_.top);
        d_.fill();
      }
    };
    shade(in_.homeGreyline, kHomeGreyColour);
    shade(in_.dxGreyline, kDxGreyColour);
  }

  void grid() {
    d_.lineWidth(1.0);
    d_.colour(colours::rule);
    for (int mhz = 5; mhz < static_cast<int>(l_.topMHz); mhz += 5) {
      d_.moveTo(l_.left, l_.yOf(mhz));
      d_.lineTo(l_.right, l_.yOf(mhz));
    }
    for (int h = 2; h < 24; h += 2) {
      d_.moveTo(l_.xOf(h), l_.top);
      d_.lineTo(l_.xOf(h), l_.bottom);
    }
    d_.stroke();
  }

  void strips() {
    const double h = stripHeight();
    for (const ReportHour& hour : in_.hours) {
      if (!hour.outcome.made()) continue;
      const PathPrediction& p = hour.outcome.prediction;
      const SignalTableInput table{settings(), hour.outcome.signals, p.Fmuf, p.Fluf};
      const int bestRow = bestRowOf(table);
      const auto [x0, x1] = cellSpan(l_, static_cast<double>(hour.utcHour));
      for (int row = 1; row <= settings().bandCount; ++row) {
        const float f = settings().band(row).frequency;
        const BandSignal& s = hour.outcome.signals.at(static_cast<std::size_t>(row - 1));
        const Cell cell = cellOf(f, s, p);
        const double y = l_.yOf(mhz(f));
        // Hours the band does not carry stay pale, so the usable ones stand out.
        const bool best = cell.usable && bestRow == row;
        if (cell.usable) {
          d_.colour(cell.colour, best ? 1.0 : kUsableAlpha);
          d_.rectangle(x0, y - h / 2.0, x1 - x0, h);
        } else {
          d_.colour(kClosedColour);
          d_.rectangle(x0, y - h * kClosedHeight / 2.0, x1 - x0, h * kClosedHeight);
        }
        d_.fill();
        if (best) {
          d_.colour(colours::black);
          d_.lineWidth(2.5);
          d_.rectangle(x0 + 1.25, y - h / 2.0 - 1.5, x1 - x0 - 2.5, h + 3.0);
          d_.stroke();
        }
        // Judged for a mode, an open cell tall enough says what the S-meter shows.
        if (in_.signals != nullptr && cell.usable && h >= kSMeterTextStrip) {
          d_.font(8.5, Weight::bold);
          d_.colour(isDark(cell.colour) && best ? colours::white : colours::black);
          d_.text((x0 + x1) / 2.0, y + 3.0, sMeterReading(s.Prcv).text, Align::centre);
        }
      }
    }
    // Band names at the right-hand edge.
    d_.font(12, Weight::bold);
    d_.colour(colours::axisInk);
    for (int row = 1; row <= settings().bandCount; ++row) {
      const float f = settings().band(row).frequency;
      d_.text(l_.right + 6, l_.yOf(mhz(f)) + 4, mhzText(f) + " MHz");
    }
  }

  void curve(float PathPrediction::*value, const Colour& colour, double width, const std::vector<double>& dashes) {
    d_.colour(colour);
    d_.lineWidth(width);
    d_.lineJoin(Join::round);
    d_.roundCaps();
    d_.dash(dashes);
    bool drawing = false;
    for (const ReportHour& hour : in_.hours) {
      if (!hour.outcome.made()) {
        drawing = false;
        continue;
      }
      const double mhz = std::clamp(static_cast<double>(hour.outcome.prediction.*value), 0.0, l_.topMHz);
      const double x = l_.xOf(static_cast<double>(hour.utcHour));
      const double y = l_.yOf(mhz);
      if (drawing) d_.lineTo(x, y);
      else d_.moveTo(x, y);
      drawing = true;
    }
    d_.stroke();
    d_.solid();
  }

  // Said in words when no band carries the path at any hour.
  void nothingUsable() {
    for (const ReportHour& hour : in_.hours) {
      if (!hour.outcome.made()) continue;
      const PathPrediction& p = hour.outcome.prediction;
      if (bestRowOf(SignalTableInput{settings(), hour.outcome.signals, p.Fmuf, p.Fluf}) != 0) return;
    }
    d_.font(18, Weight::bold);
    const std::string note = in_.signals == nullptr
                                 ? "No band of the table is usable at any hour"
                                 : "No band of the table is open for " + modeLegend(in_.signals->mode) + " at any hour";
    const double noteWidth = d_.advance(note);
    const double xc = (l_.left + l_.right) / 2.0;
    const double yc = l_.yOf(l_.topMHz * 0.9);
    d_.colour(colours::white, kNoteBackdropAlpha);
    d_.rectangle(xc - noteWidth / 2.0 - 12, yc - 24, noteWidth + 24, 36);
    d_.fill();
    d_.colour(colours::softInk);
    d_.text(xc, yc, note, Align::centre);
  }

  void curves() {
    d_.save();
    d_.rectangle(l_.left, l_.top, l_.right - l_.left, l_.bottom - l_.top);
    d_.clip();
    curve(&PathPrediction::FEcof, kCutoffColour, 2.0, {2.0, 4.0});
    curve(&PathPrediction::Fluf, kLufColour, 2.5, {9.0, 5.0});
    curve(&PathPrediction::Fmuf, kMufColour, 3.5, {});
    d_.restore();
  }

  void axes() {
    d_.colour(colours::axisInk);
    d_.lineWidth(1.2);
    d_.rectangle(l_.left, l_.top, l_.right - l_.left, l_.bottom - l_.top);
    d_.stroke();
    d_.font(12);
    for (int mhz = 0; mhz <= static_cast<int>(l_.topMHz); mhz += 5)
      d_.text(l_.left - 8, l_.yOf(mhz) + 4, std::to_string(mhz), Align::right);
    // The frequency axis named along its side.
    d_.font(13, Weight::bold);
    d_.save();
    d_.moveTo(0, 0);
    d_.translate(l_.left - 44, (l_.top + l_.bottom) / 2.0);
    d_.rotate(-std::numbers::pi / 2.0);
    d_.text(0, 0, "Frequency (MHz)", Align::centre);
    d_.restore();
    for (int h = 0; h <= 24; h += 2) {
      // The end labels keep inside the plot's width.
      const Align align = h == 0 ? Align::left : h == 24 ? Align::right : Align::centre;
      const double x = h == 0 ? l_.xOf(0) - 4 : h == 24 ? l_.xOf(24) + 4 : l_.xOf(h);
      d_.font(12, Weight::bold);
      d_.colour(colours::frameInk);
      char utc[4];
      std::snprintf(utc, sizeof utc, "%02d", h);
      d_.text(x, l_.bottom + 18, utc, align);
      d_.font(11);
      d_.colour(colours::mutedInk);
      const auto at = static_cast<std::size_t>(h);
      if (at < in_.hours.size())
        d_.text(x, l_.bottom + 36, clockText(static_cast<double>(in_.hours[at].homeClock)), align);
    }
    d_.font(12, Weight::bold);
    d_.colour(colours::frameInk);
    d_.text(l_.left - 12, l_.bottom + 18, "UTC", Align::right);
    d_.font(11);
    d_.colour(colours::mutedInk);
    d_.text(l_.left - 12, l_.bottom + 36, "home", Align::right);
  }

  // The row above the plot: the best band of each hour, by name.
  void bestRow() {
    const double y0 = l_.top - 34.0;
    const double h = 26.0;
    d_.font(12, Weight::bold);
    d_.colour(colours::frameInk);
    d_.text(l_.left - 8, y0 + 11, "best", Align::right);
    d_.text(l_.left - 8, y0 + 24, "band", Align::right);
    for (const ReportHour& hour : in_.hours) {
      const auto [x0, x1] = cellSpan(l_, static_cast<double>(hour.utcHour));
      const double xc = (x0 + x1) / 2.0;
      if (!hour.outcome.made()) continue;
      const PathPrediction& p = hour.outcome.prediction;
      const int bestRow = bestRowOf(SignalTableInput{settings(), hour.outcome.signals, p.Fmuf, p.Fluf});
      if (bestRow == 0) {
        d_.colour(colours::emptyCell);
        d_.rectangle(x0 + 0.5, y0, x1 - x0 - 1.0, h);
        d_.fill();
        d_.colour(colours::faintInk);
        d_.font(12);
        d_.text(xc, y0 + 17, "-", Align::centre);
        continue;
      }
      const Colour c = cellOf(settings().band(bestRow).frequency,
                              hour.outcome.signals.at(static_cast<std::size_t>(bestRow - 1)), p)
                           .colour;
      d_.colour(c);
      d_.rectangle(x0 + 0.5, y0, x1 - x0 - 1.0, h);
      d_.fill();
      if (isDark(c)) d_.colour(colours::white);
      else d_.colour(colours::black);
      // The half cells at 00 and 24 take a smaller name.
      d_.font((x1 - x0) < 30.0 ? 9.0 : 12.5, Weight::bold);
      d_.text(xc, y0 + 17, mhzText(settings().band(bestRow).frequency), Align::centre);
    }
  }

  void legend() {
    const double x = l_.right + 78.0;
    double y = l_.top - 26.0;
    const bool mode = in_.signals != nullptr;
    d_.font(13, Weight::bold);
    d_.colour(colours::ink);
    d_.text(x, y, mode ? "SNR over the need (dB)" : "Received power (dB)");
    // What the numbers are measured against.
    d_.font(10);
    d_.colour(colours::softInk);
    if (mode) {
      d_.text(x, y + 14, modeLegend(in_.signals->mode));
      d_.text(x, y + 27, noiseSettingName(in_.signals->noise) + " noise");
    } else {
      d_.text(x, y + 14, "dB above 0.5 \u00b5V (50 \u03a9)");
      d_.text(x, y + 27, "S9 = +40 dB (-73 dBm)");
    }
    y += 36.0;
    const double barWidth = 170.0;
    const double low = mode ? 0.0 : kPowerLow, high = mode ? kMarginHigh : kPowerHigh;
    for (int i = 0; i < 170; ++i) {
      const double v = low + (high - low) * i / 169.0;
      d_.colour(mode ? marginColour(v) : powerColour(v));
      d_.rectangle(x + i, y, 1.5, 16);
      d_.fill();
    }
    d_.font(11);
    d_.colour(colours::axisInk);
    for (double db = low; db <= high; db += mode ? 10.0 : 20.0)
      d_.text(x + barWidth * (db - low) / (high - low), y + 30, std::to_string(static_cast<int>(db)), Align::centre);
    y += 52.0;

    const auto swatch = [&](const std::string& label, const std::function<void(double, double)>& draw) {
      draw(x, y);
      d_.font(12);
      d_.colour(colours::frameInk);
      d_.text(x + 40, y + 12, label);
      y += 26.0;
    };
    const Colour sample = mode ? marginColour(25.0) : powerColour(30.0);
    swatch(mode ? "band open for the mode" : "band usable that hour", [&](double sx, double sy) {
      d_.colour(sample, kUsableAlpha);
      d_.rectangle(sx, sy, 30, 16);
      d_.fill();
    });
    swatch(mode ? "not open for the mode" : "not usable", [&](double sx, double sy) {
      d_.colour(kClosedColour);
      d_.rectangle(sx, sy + 8.0 - 8.0 * kClosedHeight, 30, 16 * kClosedHeight);
      d_.fill();
    });
    swatch(mode ? "best band for the mode" : "best band of the hour", [&](double sx, double sy) {
      d_.colour(sample);
      d_.rectangle(sx, sy, 30, 16);
      d_.fill();
      d_.colour(colours::black);
      d_.lineWidth(2.5);
      d_.rectangle(sx + 1.25, sy - 1.5, 27.5, 19);
      d_.stroke();
    });
    y += 8.0;
    const auto line = [&](const std::string& label, const Colour& c, double width, const std::vector<double>& dashes) {
      swatch(label, [&, dashes](double sx, double sy) {
        d_.colour(c);
        d_.lineWidth(width);
        d_.dash(dashes);
        d_.moveTo(sx, sy + 8);
        d_.lineTo(sx + 30, sy + 8);
        d_.stroke();
        d_.solid();
      });
    };
    line("MUF", kMufColour, 3.5, {});
    line("LUF", kLufColour, 2.5, {9.0, 5.0});
    line("F-E cut-off", kCutoffColour, 2.0, {2.0, 4.0});
    y += 8.0;
    const auto grey = [&](const std::string& label, const Colour& c) {
      swatch(label, [&](double sx, double sy) {
        d_.colour(c, kGreyAlpha);
        d_.rectangle(sx, sy, 30, 16);
        d_.fill();
      });
    };
    grey("greyline at home", kHomeGreyColour);
    grey("greyline at the DX", kDxGreyColour);
  }

  Drawing& d_;
  const ChartInput& in_;
  ChartLayout l_;
};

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
  const DrawingFormat format = kind == ChartKind::png   ? DrawingFormat::png
                               : kind == ChartKind::svg ? DrawingFormat::svg
                                                        : DrawingFormat::pdf;
  std::string bytes = drawingBytes(
      format, l.width, l.height, [&](Drawing& d) { ChartPainter(d, in).paint(); }, error);
  if (bytes.empty()) error = "cannot draw the chart: " + error;
  return bytes;
}

}  // namespace quorix
