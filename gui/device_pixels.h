// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend, with no Win32 in it: the program's pixels on a screen of `dpi` dots
// an inch, where a pixel is dpi / 96 device pixels, and pictures scaled to that screen.
//
// An edge at pixel p lies at device pixel ceil(p · dpi / 96), and device pixel d belongs to pixel
// floor(d · 96 / dpi). The two rules agree: device pixel d lies between the edges of pixels a and
// b exactly when its pixel lies between a and b. So the native hit test and the routing, which
// works in pixels, always find the same gadget, and a shape read back in pixels is the one that
// was set. At 150 % and 200 % an edge falls on a whole or a half device pixel, where ceil is the
// same as rounding half up (as Qt rounds its geometry); pointer positions are floored to whole
// pixels, as the Qt backend does. Below 96 dpi the backend does not go: a pixel never shrinks
// below a device pixel.

#include <algorithm>
#include <cstdint>
#include <vector>

inline constexpr int StandardDpi = 96;

constexpr int FlooredQuotient(long long dividend, long long divisor) {
  const long long quotient = dividend / divisor;
  return static_cast<int>(quotient * divisor > dividend ? quotient - 1 : quotient);
}

// The device pixel at which an edge at `pixels` lies.
constexpr int ToDevice(int pixels, int dpi) {
  return -FlooredQuotient(-static_cast<long long>(pixels) * dpi, StandardDpi);
}
// The pixel that device pixel `device` belongs to, also for negative positions.
constexpr int ToPixels(int device, int dpi) {
  return FlooredQuotient(static_cast<long long>(device) * StandardDpi, dpi);
}
// The fewest device pixels that a span of `pixels` covers wherever it starts.
constexpr int FewestDevicePixels(int pixels, int dpi) {
  return FlooredQuotient(static_cast<long long>(pixels) * dpi, StandardDpi);
}

// A premultiplied 0xAARRGGBB picture of `width` by `height` scaled smoothly to `toWidth` by
// `toHeight`: each new pixel is the mean of the old pixels under it, weighted by how much of each
// it covers, with every channel rounded to the nearest. A picture of one colour keeps it exactly,
// and no channel exceeds the alpha, so the result is premultiplied too.
inline std::vector<std::uint32_t> ScaledPicture(const std::vector<std::uint32_t>& picture, int width, int height,
                                                int toWidth, int toHeight) {
  // Along one axis: which old pixels each new one covers, and how much of each, in units of
  // 1 / `to` of an old pixel, so that a new pixel's weights add up to `from`.
  struct Cover {
    int First;
    std::vector<int> Weights;
  };
  const auto covers = [](int from, int to) {
    std::vector<Cover> made(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
      const long long start = static_cast<long long>(i) * from, end = start + from;
      Cover& cover = made[static_cast<std::size_t>(i)];
      cover.First = static_cast<int>(start / to);
      for (long long old = cover.First; old * to < end; ++old)
        cover.Weights.push_back(static_cast<int>(std::min(end, (old + 1) * to) - std::max(start, old * to)));
    }
    return made;
  };
  const std::vector<Cover> columns = covers(width, toWidth), rows = covers(height, toHeight);

  // Across first, four channels a pixel, as sums of weight times channel; then down, and divided.
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  const auto toW = static_cast<std::size_t>(toWidth), toH = static_cast<std::size_t>(toHeight);
  std::vector<std::uint64_t> across(toW * h * 4);
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < toW; ++x) {
      const Cover& cover = columns[x];
      std::uint64_t* sums = &across[(y * toW + x) * 4];
      for (std::size_t k = 0; k < cover.Weights.size(); ++k) {
        const std::uint32_t pixel = picture[y * w + static_cast<std::size_t>(cover.First) + k];
        for (int c = 0; c < 4; ++c) sums[c] += static_cast<std::uint64_t>(cover.Weights[k]) * (pixel >> (8 * c) & 255);
      }
    }
  const std::uint64_t whole = std::uint64_t{w} * h;
  std::vector<std::uint32_t> scaled(toW * toH);
  for (std::size_t y = 0; y < toH; ++y) {
    const Cover& cover = rows[y];
    for (std::size_t x = 0; x < toW; ++x) {
      std::uint64_t sums[4] = {};
      for (std::size_t k = 0; k < cover.Weights.size(); ++k) {
        const std::uint64_t* from = &across[((static_cast<std::size_t>(cover.First) + k) * toW + x) * 4];
        for (int c = 0; c < 4; ++c) sums[c] += static_cast<std::uint64_t>(cover.Weights[k]) * from[c];
      }
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) pixel |= static_cast<std::uint32_t>((sums[c] + whole / 2) / whole) << (8 * c);
      scaled[y * toW + x] = pixel;
    }
  }
  return scaled;
}
