// The band-by-hour chart drawn from a stand-in day whose values are known.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/grid_index.hpp"
#include "prediction/path_request.hpp"
#include "reports/chart_day.hpp"
#include "reports/path_header.hpp"
#include "../reports/worked_example_settings.hpp"

namespace quorix {
namespace {

// A day of the worked example's bands with the MUF rising through it:
// 10 MHz at 00 UTC, half a MHz more every hour.
struct Day {
  ProgramSettings settings = test::workedExampleSettings();
  RunState run;
  Candidate dx{"G", "England", 51.0f, 0.0f};
  std::vector<ReportHour> hours;

  static float mufAt(float hour) { return 10.0f + hour / 2.0f; }

  PathSummary summary() {
    test::setWorkedExampleMoment(run);
    const PathRequest rq = pathRequestFor(settings, run, dx, run.localHours);
    PathSummary s = summarize(ReportSubject{settings, run, dx}, rq, outcomeAt(7.0f + 5.0f));
    for (int h = 0; h <= 24; ++h) {
      ReportHour hour;
      hour.utcHour = static_cast<float>(h);
      hour.request = rq;
      hour.request.localTime = std::fmod(static_cast<float>(h) + 19.0f, 24.0f);
      hour.outcome = outcomeAt(static_cast<float>(h));
      hours.push_back(hour);
    }
    return s;
  }

  PathOutcome outcomeAt(float hour) const {
    PathOutcome o;
    o.prediction.Fmuf = mufAt(hour);
    o.prediction.Fluf = 4.0f;
    o.prediction.FEcof = 6.0f;
    o.prediction.hops = 2;
    for (int row = 1; row <= settings.bandCount; ++row)
      o.signals.at(static_cast<std::size_t>(row - 1)).Prcv = 30.0f - settings.band(row).frequency;
    return o;
  }
};

cairo_status_t readFrom(void* closure, unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::pair<const std::string*, std::size_t>*>(closure);
  if (bytes->second + length > bytes->first->size()) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(bytes->first->data() + bytes->second, length, data);
  bytes->second += length;
  return CAIRO_STATUS_SUCCESS;
}

struct Pixel {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& png) {
    std::pair<const std::string*, std::size_t> from{&png, 0};
    surface_ = cairo_image_surface_create_from_png_stream(readFrom, &from);
  }
  ~Picture() { cairo_surface_destroy(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  Pixel at(double x, double y) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const auto* p = reinterpret_cast<const std::uint32_t*>(data +
                                                           gridIndex(static_cast<int>(std::lround(y)), 0, stride)) +
                    static_cast<int>(std::lround(x));
    return Pixel{static_cast<int>((*p >> 16) & 0xFF), static_cast<int>((*p >> 8) & 0xFF),
                 static_cast<int>(*p & 0xFF)};
  }

 private:
  cairo_surface_t* surface_;
};

bool isMufRed(const Pixel& p) { return p.r > 170 && p.g < 80 && p.b < 80; }

TEST(DayChart, TheMufCurvePassesThroughEachHoursMuf) {
  Day day;
  const PathSummary summary = day.summary();
  const ChartInput in{summary, day.hours, "Short path to G  England", "21 Mar", {{0.5, 1.5}}, {{6.0, 7.0}}, nullptr};
  std::string error;
  const std::string png = renderDayChart(in, ChartKind::png, error);
  ASSERT_FALSE(png.empty()) << error;
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());
  const ChartLayout layout = chartLayout(in);
  EXPECT_EQ(picture.width(), static_cast<int>(layout.width));
  EXPECT_EQ(picture.height(), static_cast<int>(layout.height));
  EXPECT_EQ(layout.topMHz, 30.0);  // the bands reach 28 MHz
  for (int h : {3, 12, 17}) {
    const double x = layout.xOf(h);
    EXPECT_TRUE(isMufRed(picture.at(x, layout.yOf(static_cast<double>(Day::mufAt(static_cast<float>(h)))))))
        << "hour " << h << " at " << x << "," << layout.yOf(static_cast<double>(Day::mufAt(static_cast<float>(h))));
    // Well above and below it the curve is not.
    EXPECT_FALSE(isMufRed(picture.at(x, layout.yOf(static_cast<double>(Day::mufAt(static_cast<float>(h)) + 3.0f)))));
    EXPECT_FALSE(isMufRed(picture.at(x, layout.yOf(static_cast<double>(Day::mufAt(static_cast<float>(h)) - 3.0f)))));
  }
  // The plot's frame: 0 MHz at the bottom, 30 at the top; hour 0 left, 24 right.
  EXPECT_LT(layout.xOf(0), layout.xOf(24));
  EXPECT_GT(layout.yOf(0), layout.yOf(30));
}

bool isBlack(const Pixel& p) { return p.r < 40 && p.g < 40 && p.b < 40; }

// Judged for a mode the hour's best band is the one with the best SNR
// among those open for it: with a signal falling 1 dB per MHz but the noise
// falling faster, a higher band than the signal table's strongest.  Its
// strip is framed; the table's best is not.
TEST(DayChart, WithAModeTheBestBandIsTheModesAndItsStripIsFramed) {
  Day day;
  const PathSummary summary = day.summary();
  SignalRule ft8;
  ft8.mode = *findMode("ft8");
  const ReportHour& noon = day.hours[12];
  const SignalTableInput table{day.settings, noon.outcome.signals, noon.outcome.prediction.Fmuf,
                               noon.outcome.prediction.Fluf};
  const int modeBest = bestBandForMode(table, ft8);
  const int tableBest = selectBands(table, kBandRows).bestRow;
  ASSERT_GT(modeBest, 0);
  ASSERT_GT(day.settings.band(modeBest).frequency, day.settings.band(tableBest).frequency);

  std::string error;
  const ChartInput plain{summary, day.hours, "t", "s", {}, {}, nullptr};
  const ChartInput judged{summary, day.hours, "t", "s", {}, {}, &ft8};
  const Picture plainPicture(renderDayChart(plain, ChartKind::png, error));
  const Picture modePicture(renderDayChart(judged, ChartKind::png, error));
  ASSERT_TRUE(plainPicture.ok() && modePicture.ok()) << error;
  const ChartLayout l = chartLayout(judged);
  // The frame's left side, in the middle of the strip.
  const double x = l.xOf(11.5) + 1.25;
  const auto yOf = [&](int row) { return l.yOf(static_cast<double>(day.settings.band(row).frequency)); };
  EXPECT_TRUE(isBlack(modePicture.at(x, yOf(modeBest))));
  EXPECT_FALSE(isBlack(modePicture.at(x, yOf(tableBest))));
  EXPECT_TRUE(isBlack(plainPicture.at(x, yOf(tableBest))));
  EXPECT_FALSE(isBlack(plainPicture.at(x, yOf(modeBest))));
}

TEST(DayChart, TheScaleReachesTheHighestBandAndEveryFormIsWritten) {
  Day day;
  day.settings.band(day.settings.bandCount).frequency = 50.1f;
  const PathSummary summary = day.summary();
  const ChartInput in{summary, day.hours, "t", "s", {}, {}, nullptr};
  EXPECT_EQ(chartLayout(in).topMHz, 55.0);
  std::string error;
  EXPECT_EQ(renderDayChart(in, ChartKind::svg, error).rfind("<?xml", 0), 0u) << error;
  EXPECT_EQ(renderDayChart(in, ChartKind::pdf, error).rfind("%PDF-", 0), 0u) << error;
  EXPECT_EQ(chartKindFor("a.PNG"), ChartKind::png);
  EXPECT_EQ(chartKindFor("a.svg"), ChartKind::svg);
  EXPECT_EQ(chartKindFor("a.pdf"), ChartKind::pdf);
  EXPECT_FALSE(chartKindFor("a.gif"));
  EXPECT_FALSE(chartKindFor(".png"));
}

}  // namespace
}  // namespace quorix
