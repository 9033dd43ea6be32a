#include "platform/terminal/sixel.hpp"

#include <vector>

namespace quorix {

DeviceAttributesReply findDeviceAttributesReply(std::string_view bytes) {
  DeviceAttributesReply reply;
  const std::size_t start = bytes.find("\x1b[?");
  if (start == std::string_view::npos) return reply;
  std::size_t i = start + 3;
  int value = -1;
  bool sixel = false;
  for (; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else if (c == ';' || c == 'c') {
      if (value == 4) sixel = true;
      value = -1;
      if (c == 'c') {
        reply.begin = start;
        reply.length = i + 1 - start;
        reply.sixel = sixel;
        return reply;
      }
    } else {
      return reply;  // not an attributes answer
    }
  }
  return reply;  // unfinished
}

namespace {
void appendRun(std::string& out, char sixel, int count) {
  if (count <= 0) return;
  if (count > 3) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}
}  // namespace

std::string encodeSixel(const std::uint8_t* pixels, int width, int height, int stride,
                        const std::uint32_t palette[16], int outWidth, int outHeight) {
  std::string out = "\x1bPq";
  out += "\"1;1;" + std::to_string(outWidth) + ";" + std::to_string(outHeight);
  for (int c = 0; c < 16; ++c) {
    const auto percent = [&](int shift) { return std::to_string((((palette[c] >> shift) & 0xFF) * 100 + 127) / 255); };
    out += "#" + std::to_string(c) + ";2;" + percent(16) + ";" + percent(8) + ";" + percent(0);
  }
  if (width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0) return out + "\x1b\\";

  std::vector<int> sourceX(static_cast<std::size_t>(outWidth));
  for (int x = 0; x < outWidth; ++x) sourceX[x] = static_cast<int>(static_cast<long>(x) * width / outWidth);
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(outWidth));
  for (int top = 0; top < outHeight; top += 6) {
    const int rows = std::min(6, outHeight - top);
    const std::uint8_t* line[6];
    for (int r = 0; r < rows; ++r) {
      const int sy = static_cast<int>(static_cast<long>(top + r) * height / outHeight);
      line[r] = pixels + static_cast<std::size_t>(sy) * stride;
    }
    bool first = true;
    for (int colour = 0; colour < 16; ++colour) {
      bool used = false;
      for (int x = 0; x < outWidth; ++x) {
        std::uint8_t b = 0;
        for (int r = 0; r < rows; ++r) {
          if ((line[r][sourceX[x]] & 15) == colour) b |= static_cast<std::uint8_t>(1 << r);
        }
        bits[x] = b;
        used = used || b != 0;
      }
      if (!used) continue;
      if (!first) out += '$';  // back to the start of the band for the next colour
      first = false;
      out += "#" + std::to_string(colour);
      char run = 0;
      int count = 0;
      for (int x = 0; x < outWidth; ++x) {
        const char s = static_cast<char>('?' + bits[x]);
        if (s == run) {
          ++count;
        } else {
          appendRun(out, run, count);
          run = s;
          count = 1;
        }
      }
      // Trailing empty sixels need not be sent.
      if (run != '?') appendRun(out, run, count);
    }
    if (top + 6 < outHeight) out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace quorix
