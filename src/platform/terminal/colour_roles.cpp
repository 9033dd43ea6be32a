#include "platform/terminal/colour_roles.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/grid_index.hpp"

namespace quorix {

ColourRoles::ColourRoles() { std::fill(std::begin(partner), std::end(partner), std::int8_t{-1}); }

ColourRoles colourRoles(const std::uint8_t* pixels, int stride, int width, int height) {
  ColourRoles roles;
  if (pixels == nullptr || width <= 0 || height <= 0) return roles;
  const auto at = [&](int x, int y) { return pixels[gridIndex(y, x, stride)] & 15; };

  long count[16] = {};
  long across[16][16] = {}, down[16][16] = {};  // neighbours in two colours, each way
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int c = at(x, y);
      ++count[c];
      if (x > 0 && at(x - 1, y) != c) ++across[std::min(c, at(x - 1, y))][std::max(c, at(x - 1, y))];
      if (y > 0 && at(x, y - 1) != c) ++down[std::min(c, at(x, y - 1))][std::max(c, at(x, y - 1))];
    }
  }
  // A tile: two colours that change into each other at a good part of
  // their pixels both across and down (a line beside a fill changes only
  // one way, or at a small part of the fill's pixels).
  long pairStrength[16] = {};
  for (int a = 0; a < 16; ++a) {
    for (int b = a + 1; b < 16; ++b) {
      const long both = count[a] + count[b];
      if (count[a] == 0 || count[b] == 0 || across[a][b] * 5 < both || down[a][b] * 5 < both) continue;
      const long strength = std::min(across[a][b], down[a][b]);
      if (strength > pairStrength[a] && strength > pairStrength[b]) {
        if (roles.partner[a] >= 0) roles.partner[roles.partner[a]] = -1;
        if (roles.partner[b] >= 0) roles.partner[roles.partner[b]] = -1;
        roles.partner[a] = static_cast<std::int8_t>(b);
        roles.partner[b] = static_cast<std::int8_t>(a);
        pairStrength[a] = pairStrength[b] = strength;
      }
    }
  }
  int group[16];
  for (int c = 0; c < 16; ++c) group[c] = roles.partner[c] >= 0 ? std::min(c, static_cast<int>(roles.partner[c])) : c;
  const auto groupAt = [&](int x, int y) { return group[at(x, y)]; };

  // Pixels in a solid 2 x 2 block of their group.
  std::vector<std::uint8_t> solid(gridSize(height, width), 0);
  for (int y = 0; y + 1 < height; ++y) {
    for (int x = 0; x + 1 < width; ++x) {
      const int g = groupAt(x, y);
      if (groupAt(x + 1, y) == g && groupAt(x, y + 1) == g && groupAt(x + 1, y + 1) == g) {
        solid[gridIndex(y, x, width)] = solid[gridIndex(y, x + 1, width)] = 1;
        solid[gridIndex(y + 1, x, width)] = solid[gridIndex(y + 1, x + 1, width)] = 1;
      }
    }
  }
  long solidCount[16] = {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) solidCount[at(x, y)] += solid[gridIndex(y, x, width)];
  bool* fill = roles.fill;
  long groupCount[16] = {};
  for (int c = 0; c < 16; ++c) {
    fill[c] = count[c] > 0 && solidCount[c] * 2 >= count[c];
    if (fill[c]) groupCount[group[c]] += count[c];
  }
  int largest = 0;
  for (int g = 1; g < 16; ++g) {
    if (groupCount[g] > groupCount[largest]) largest = g;
  }

  // Which fills each line runs along: the fill groups within two pixels of
  // each of its pixels, across and down.
  long along[16][16] = {};
  static const int kNear[8][2] = {{-1, 0}, {1, 0}, {-2, 0}, {2, 0}, {0, -1}, {0, 1}, {0, -2}, {0, 2}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int c = at(x, y);
      if (fill[c]) continue;
      unsigned seen = 0;
      for (const auto& d : kNear) {
        const int nx = x + d[0], ny = y + d[1];
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const int n = at(nx, ny);
        if (fill[n]) seen |= 1u << group[n];
      }
      for (int g = 0; g < 16; ++g) {
        if ((seen >> g) & 1u) ++along[c][g];
      }
    }
  }

  // The rarest line is kept whatever it runs along: a path over the land.
  int rarest = -1;
  for (int c = 0; c < 16; ++c) {
    if (count[c] > 0 && !fill[c] && (rarest < 0 || count[c] < count[rarest])) rarest = c;
  }
  long all = 0;
  for (const long n : count) all += n;
  for (int c = 0; c < 16; ++c) {
    const float rarity = count[c] > 0 ? std::sqrt(static_cast<float>(all) / static_cast<float>(count[c])) : 1.0f;
    if (roles.partner[c] >= 0) {
      roles.weight[c] = 0.001f;
      continue;
    }
    if (fill[c]) {
      roles.weight[c] = 0.05f * rarity;
      continue;
    }
    long first = 0;
    for (int g = 0; g < 16; ++g) first = std::max(first, along[c][g]);
    const bool outline = c == rarest || first == 0 || along[c][largest] * 5 >= first;
    roles.hidden[c] = !outline;
    roles.weight[c] = outline ? 10.0f * rarity : 0.0f;
  }
  return roles;
}

}  // namespace quorix
