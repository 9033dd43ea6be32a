#include "platform/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/grid_index.hpp"

namespace quorix {
namespace {

// Far-off points still give a line of the right slope without overflow.
constexpr double kPixelLimit = 1 << 28;
// No screen is wider or higher: a capture beyond this is cut.
constexpr int kMaxImageSide = 4096;

long toPixelCoordinate(double v) {
  if (std::isnan(v)) return static_cast<long>(kPixelLimit);
  return static_cast<long>(std::nearbyint(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

// Index of the first byte equal to `value` in row[from..to], or to + 1.
int firstOf(const std::uint8_t* row, int from, int to, std::uint8_t value) {
  if (from > to) return to + 1;
  const void* hit = std::memchr(row + from, value, toSize(to) - toSize(from) + 1);
  return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row) : to + 1;
}

// Index of the last byte equal to `value` in row[from..to], or from - 1.
int lastOf(const std::uint8_t* row, int from, int to, std::uint8_t value) {
  if (from > to) return from - 1;
  const void* hit = ::memrchr(row + from, value, toSize(to) - toSize(from) + 1);
  return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row) : from - 1;
}

// round(a / n) for n > 0, halves upward.
long roundDiv(long long a, long long n) {
  const long long twice = 2 * a + n;
  long long q = twice / (2 * n);
  if (twice % (2 * n) != 0 && twice < 0) --q;
  return static_cast<long>(q);
}

std::size_t bytesPerPlaneRow(int width) { return (static_cast<std::size_t>(width) + 7) / 8; }

std::uint8_t imageByte(std::span<const std::uint16_t> image, std::size_t k) {
  const std::uint16_t w = image[2 + k / 2];
  return static_cast<std::uint8_t>(k % 2 == 0 ? w & 0xFF : w >> 8);
}

void setImageByte(std::span<std::uint16_t> image, std::size_t k, std::uint8_t b) {
  std::uint16_t& w = image[2 + k / 2];
  w = static_cast<std::uint16_t>(k % 2 == 0 ? (w & 0xFF00) | b : (w & 0x00FF) | (b << 8));
}

}  // namespace

std::size_t imageWords(int width, int height, int planes) {
  const std::size_t bytes = bytesPerPlaneRow(width) * toSize(planes) * toSize(height);
  return 2 + (bytes + 1) / 2;
}

void Raster::reset(const ModeGeometry& g, Framebuffer& fb) {
  g_ = &g;
  fb_ = &fb;
  hasWindow_ = false;
  resetViewport();
}

void Raster::resetViewport() {
  view_ = PixelRect{0, 0, fb_->width() - 1, fb_->height() - 1};
  setLastPointToCentre();
}

void Raster::setViewport(int x1, int y1, int x2, int y2, int borderColour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::clamp(x1, 0, fb_->width() - 1);
  x2 = std::clamp(x2, 0, fb_->width() - 1);
  y1 = std::clamp(y1, 0, fb_->height() - 1);
  y2 = std::clamp(y2, 0, fb_->height() - 1);
  if (borderColour >= 0) {
    const PixelRect outer{x1 - 1, y1 - 1, x2 + 1, y2 + 1};
    view_ = PixelRect{0, 0, fb_->width() - 1, fb_->height() - 1};
    const std::uint8_t c = reduceColour(*g_, borderColour);
    drawPixelLine({outer.x1, outer.y1}, {outer.x2, outer.y1}, c);
    drawPixelLine({outer.x1, outer.y2}, {outer.x2, outer.y2}, c);
    drawPixelLine({outer.x1, outer.y1}, {outer.x1, outer.y2}, c);
    drawPixelLine({outer.x2, outer.y1}, {outer.x2, outer.y2}, c);
  }
  view_ = PixelRect{x1, y1, x2, y2};
  setLastPointToCentre();
}

void Raster::setWindow(float x1, float y1, float x2, float y2) {
  if (x1 == x2 || y1 == y2 || std::isnan(x1) || std::isnan(x2) || std::isnan(y1) || std::isnan(y2)) return;
  wx1_ = std::min(x1, x2);
  wx2_ = std::max(x1, x2);
  wy1_ = std::min(y1, y2);
  wy2_ = std::max(y1, y2);
  hasWindow_ = true;
  setLastPointToCentre();
}

void Raster::setLastPointToCentre() {
  if (hasWindow_) {
    lastX_ = (wx1_ + wx2_) / 2;
    lastY_ = (wy1_ + wy2_) / 2;
  } else {
    // The whole pixel at the centre.
    const int centreX = view_.width() / 2, centreY = view_.height() / 2;
    lastX_ = static_cast<float>(centreX);
    lastY_ = static_cast<float>(centreY);
  }
}

PixelPoint Raster::toPixel(float wx, float wy) const {
  if (!hasWindow_) {
    return {toPixelCoordinate(static_cast<double>(view_.x1) + static_cast<double>(wx)),
            toPixelCoordinate(static_cast<double>(view_.y1) + static_cast<double>(wy))};
  }
  const double px = view_.x1 + (static_cast<double>(wx) - static_cast<double>(wx1_)) * (view_.width() - 1) /
                                   (static_cast<double>(wx2_) - static_cast<double>(wx1_));
  const double py = view_.y1 + (static_cast<double>(wy2_) - static_cast<double>(wy)) * (view_.height() - 1) /
                                   (static_cast<double>(wy2_) - static_cast<double>(wy1_));
  return {toPixelCoordinate(px), toPixelCoordinate(py)};
}

void Raster::drawPixelLine(PixelPoint a, PixelPoint b, std::uint8_t colour) {
  const long long dx = b.x - a.x, dy = b.y - a.y;
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  if (n == 0) {
    plot(a.x, a.y, colour);
    return;
  }
  // Step along the major axis; only the steps whose major coordinate lies in
  // the viewport are visited, so a far-off line costs no more than a short one.
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long d = xMajor ? dx : dy;
  const long start = xMajor ? a.x : a.y;
  const long lo = xMajor ? view_.x1 : view_.y1;
  const long hi = xMajor ? view_.x2 : view_.y2;
  const int s = d > 0 ? 1 : -1;
  long long kFrom = s > 0 ? lo - start : start - hi;
  long long kTo = s > 0 ? hi - start : start - lo;
  kFrom = std::max(kFrom, 0LL);
  kTo = std::min(kTo, n);
  for (long long k = kFrom; k <= kTo; ++k) {
    const long major = static_cast<long>(start + s * k);
    if (xMajor) plot(major, a.y + roundDiv(k * dy, n), colour);
    else plot(a.x + roundDiv(k * dx, n), major, colour);
  }
}

void Raster::line(float x1, float y1, float x2, float y2, int colour) {
  drawPixelLine(toPixel(x1, y1), toPixel(x2, y2), reduceColour(*g_, colour));
  lastX_ = x2;
  lastY_ = y2;
}

void Raster::lineStep(float dx, float dy, int colour) { line(lastX_, lastY_, lastX_ + dx, lastY_ + dy, colour); }

void Raster::box(float x1, float y1, float x2, float y2, int colour) {
  const PixelPoint a = toPixel(x1, y1), b = toPixel(x2, y2);
  const std::uint8_t c = reduceColour(*g_, colour);
  drawPixelLine({a.x, a.y}, {b.x, a.y}, c);
  drawPixelLine({a.x, b.y}, {b.x, b.y}, c);
  drawPixelLine({a.x, a.y}, {a.x, b.y}, c);
  drawPixelLine({b.x, a.y}, {b.x, b.y}, c);
  lastX_ = x2;
  lastY_ = y2;
}

template <class PaintSpan>
void Raster::fill(long sx, long sy, std::uint8_t border, PaintSpan paintSpan) {
  if (!view_.contains(sx, sy) || fb_->at(static_cast<int>(sx), static_cast<int>(sy)) == border) return;
  const int vw = view_.width(), vh = view_.height();
  // One byte per viewport pixel: 0 while it may still be filled, 1 once it
  // is the border or done.  Built in one pass, so the scans below touch one
  // small array instead of the pixels and a second mark.
  visited_.resize(gridSize(vh, vw));
  for (int y = 0; y < vh; ++y) {
    const std::uint8_t* src = fb_->row(view_.y1 + y) + view_.x1;
    std::uint8_t* dst = visited_.data() + gridIndex(y, 0, vw);
    for (int x = 0; x < vw; ++x) dst[x] = src[x] == border;
  }
  auto state = [&](int y) { return visited_.data() + gridIndex(y, 0, vw); };
  seeds_.clear();
  seeds_.push_back({static_cast<int>(sx - view_.x1), static_cast<int>(sy - view_.y1), 0, 0, -1});
  // Pushes one seed per run of open pixels of row ny within [from, to].
  auto scan = [&](int ny, int from, int to, int dir, int xl, int xr) {
    const std::uint8_t* next = state(ny);
    int x = from;
    while (x <= to) {
      x = firstOf(next, x, to, 0);
      if (x > to) break;
      seeds_.push_back({x, ny, dir, xl, xr});
      x = firstOf(next, x, to, 1);
    }
  };
  while (!seeds_.empty()) {
    const Seed seed = seeds_.back();
    seeds_.pop_back();
    const int y = seed.y;
    std::uint8_t* row = state(y);
    if (row[seed.x]) continue;
    const int xr = firstOf(row, seed.x, vw - 1, 1) - 1;
    const int xl = lastOf(row, 0, seed.x, 1) + 1;
    std::fill(row + xl, row + xr + 1, 1);
    const int py = view_.y1 + y;
    paintSpan(fb_->row(py), view_.x1 + xl, view_.x1 + xr, py);
    fb_->touchSpan(py, view_.x1 + xl, view_.x1 + xr);
    // Onward (away from the row this span was seeded from) the whole span is
    // looked at; back toward it only the parts that stick out past the parent
    // span, which is done already.
    for (int dir : {-1, 1}) {
      const int ny = y + dir;
      if (ny < 0 || ny >= vh) continue;
      if (dir == -seed.dir) {
        if (xl < seed.parentLeft) scan(ny, xl, seed.parentLeft - 1, dir, xl, xr);
        if (xr > seed.parentRight) scan(ny, seed.parentRight + 1, xr, dir, xl, xr);
      } else {
        scan(ny, xl, xr, dir, xl, xr);
      }
    }
  }
}

void Raster::paint(float x, float y, int colour, int borderColour) {
  const PixelPoint p = toPixel(x, y);
  const std::uint8_t c = reduceColour(*g_, colour);
  fill(p.x, p.y, reduceColour(*g_, borderColour),
       [c](std::uint8_t* line, int x1, int x2, int) { std::fill(line + x1, line + x2 + 1, c); });
  lastX_ = x;
  lastY_ = y;
}

void Raster::paintTile(float x, float y, const ShadingTile& tile, int borderColour) {
  // Tile pixels are aligned to the screen, so neighbouring fills match up.
  ShadingTile reduced{};
  for (std::size_t r = 0; r < 8; ++r)
    for (std::size_t c = 0; c < 8; ++c) reduced[r][c] = reduceColour(*g_, tile[r][c]);
  const PixelPoint p = toPixel(x, y);
  fill(p.x, p.y, reduceColour(*g_, borderColour), [&reduced](std::uint8_t* line, int x1, int x2, int py) {
    const std::array<std::uint8_t, 8>& pattern = reduced[static_cast<std::size_t>(py & 7)];
    for (int col = x1; col <= x2; ++col) line[col] = pattern[static_cast<std::size_t>(col & 7)];
  });
  lastX_ = x;
  lastY_ = y;
}

int Raster::pointColour(float x, float y) const {
  const PixelPoint p = toPixel(x, y);
  if (!view_.contains(p.x, p.y)) return -1;
  return fb_->at(static_cast<int>(p.x), static_cast<int>(p.y));
}

void Raster::getImage(float x1, float y1, float x2, float y2, std::span<std::uint16_t> image) const {
  if (image.size() < 2 || g_->mode == 0) return;
  PixelPoint a = toPixel(x1, y1), b = toPixel(x2, y2);
  const long left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int width = static_cast<int>(std::min<long>(std::max(a.x, b.x) - left + 1, kMaxImageSide));
  int height = static_cast<int>(std::min<long>(std::max(a.y, b.y) - top + 1, kMaxImageSide));
  const int planes = g_->planes;
  const std::size_t rowBytes = bytesPerPlaneRow(width) * toSize(planes);
  // Rows that do not fit the array are left out (the height word says how many were taken).
  const std::size_t roomBytes = (image.size() - 2) * 2;
  height = static_cast<int>(std::min(toSize(height), roomBytes / rowBytes));
  image[0] = static_cast<std::uint16_t>(width);
  image[1] = static_cast<std::uint16_t>(height);
  // One row at a time: its pixels inside the viewport are read once each and
  // their colour bits spread over the row's plane bytes (outside: 0).
  const std::size_t planeBytes = bytesPerPlaneRow(width);
  const long from = std::max<long>(left, view_.x1);
  const long to = std::min<long>(left + width - 1, view_.x2);
  std::vector<std::uint8_t> rowPlanes(rowBytes);
  std::size_t k = 0;
  for (int r = 0; r < height; ++r) {
    const long y = top + r;
    std::fill(rowPlanes.begin(), rowPlanes.end(), std::uint8_t{0});
    if (y >= view_.y1 && y <= view_.y2) {
      const std::uint8_t* line = fb_->row(static_cast<int>(y));
      for (long x = from; x <= to; ++x) {
        const std::uint8_t colour = line[x];
        if (colour == 0) continue;
        const auto column = static_cast<std::size_t>(x - left);
        const auto bit = static_cast<std::uint8_t>(0x80 >> (column % 8));
        for (int p = 0; p < planes; ++p)
          if ((colour >> p) & 1) rowPlanes[toSize(p) * planeBytes + column / 8] |= bit;
      }
    }
    for (const std::uint8_t byte : rowPlanes) setImageByte(image, k++, byte);
  }
}

void Raster::putImageOr(float x, float y, std::span<const std::uint16_t> image) {
  if (image.size() < 2 || g_->mode == 0) return;
  const int width = image[0];
  int height = image[1];
  const int planes = g_->planes;
  const std::size_t planeBytes = bytesPerPlaneRow(width);
  const std::size_t rowBytes = planeBytes * toSize(planes);
  if (width == 0 || height == 0) return;
  height = static_cast<int>(std::min(toSize(height), (image.size() - 2) * 2 / rowBytes));
  const PixelPoint corner = toPixel(x, y);  // lower-left
  const long top = corner.y - image[1] + 1;
  // The plane bytes of the eight pixels at hand, read once for all eight.
  std::vector<std::uint8_t> planeByte(toSize(planes));
  // The columns inside the viewport, found once for all rows.
  const int firstColumn = static_cast<int>(std::clamp<long>(view_.x1 - corner.x, 0, width));
  const int lastColumn = static_cast<int>(std::clamp<long>(view_.x2 - corner.x, -1, width - 1));
  for (int r = 0; r < height; ++r) {
    const long py = top + r;
    if (py < view_.y1 || py > view_.y2 || firstColumn > lastColumn) continue;
    const int iy = static_cast<int>(py);
    std::uint8_t* line = fb_->row(iy);
    const std::size_t base = static_cast<std::size_t>(r) * rowBytes;
    // Each run of set pixels marks its text cells drawn over at once, as
    // plotting its pixels one by one would.
    int runStart = -1;
    for (int c = firstColumn; c <= lastColumn; ++c) {
      if (c == firstColumn || c % 8 == 0) {
        for (int p = 0; p < planes; ++p)
          planeByte[toSize(p)] = imageByte(image, base + toSize(p) * planeBytes + toSize(c / 8));
      }
      std::uint8_t colour = 0;
      for (int p = 0; p < planes; ++p)
        if (planeByte[toSize(p)] & (0x80 >> (c % 8))) colour |= static_cast<std::uint8_t>(1 << p);
      const int px = static_cast<int>(corner.x + c);
      if (colour != 0) {
        line[px] = static_cast<std::uint8_t>(line[px] | colour);
        if (runStart < 0) runStart = px;
      } else if (runStart >= 0) {
        fb_->touchSpan(iy, runStart, px - 1);
        runStart = -1;
      }
    }
    if (runStart >= 0) fb_->touchSpan(iy, runStart, static_cast<int>(corner.x + lastColumn));
  }
}

void Raster::clearViewport() {
  for (int y = view_.y1; y <= view_.y2; ++y) {
    std::memset(fb_->row(y) + view_.x1, 0, static_cast<std::size_t>(view_.width()));
    fb_->touchSpan(y, view_.x1, view_.x2);
  }
}

void Raster::recolourViewport(const std::function<int(float, float, int)>& recolour) {
  // The inverse of toPixel: each pixel's own world coordinates.
  const double x1 = static_cast<double>(wx1_), x2 = static_cast<double>(wx2_);
  const double y1 = static_cast<double>(wy1_), y2 = static_cast<double>(wy2_);
  const double sx = hasWindow_ && view_.width() > 1 ? (x2 - x1) / (view_.width() - 1) : 1.0;
  const double sy = hasWindow_ && view_.height() > 1 ? (y2 - y1) / (view_.height() - 1) : 1.0;
  for (int y = view_.y1; y <= view_.y2; ++y) {
    const auto wy = static_cast<float>(hasWindow_ ? y2 - (y - view_.y1) * sy : y - view_.y1);
    for (int x = view_.x1; x <= view_.x2; ++x) {
      const auto wx = static_cast<float>(hasWindow_ ? x1 + (x - view_.x1) * sx : x - view_.x1);
      const int old = fb_->at(x, y);
      const int colour = recolour(wx, wy, old);
      if (colour != old && colour >= 0 && colour <= 15) fb_->plot(x, y, static_cast<std::uint8_t>(colour));
    }
  }
}

}  // namespace quorix
