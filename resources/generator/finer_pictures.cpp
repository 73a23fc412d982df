// SPDX-License-Identifier: MIT
#include "finer_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// The finer pictures for screens with two device pixels to a pixel show the same picture with
// twice the detail. Device pixel (i, j) has its centre at ((i + 0.5) / 2, (j + 0.5) / 2) in
// pixels, and pixel (x, y) has its centre at (x + 0.5, y + 0.5), so the wheel's centre, the
// middle of pixel (100, 100), lies at device (200.5, 200.5).
constexpr double FinerCentre = WheelCentre * FinerScale + 0.5;

// Opaque up to half a device pixel inside the radius where the wheel's rim is half covered (the
// middle of its ramp, 99.705 pixels), transparent from half a device pixel outside it: the same
// disc with a rim one device pixel wide instead of two and a half pixels.
std::uint8_t FinerDiscAlpha(int i, int j) {
  const double distance = std::hypot(i - FinerCentre, j - FinerCentre) / FinerScale;
  const double rimMiddle = (InnerRadius + OuterRadius) / 2;
  const double halfDevicePixel = 0.5 / FinerScale;
  const double coverage = std::clamp((rimMiddle + halfDevicePixel - distance) / (2 * halfDevicePixel), 0.0, 1.0);
  return static_cast<std::uint8_t>(std::lround(255.0 * coverage));
}

// Every angle a drag can give a ring: base angles from -420 to 269 plus offsets from 0 to 330.
constexpr int FirstRingAngle = -420;
constexpr int LastRingAngle = 599;

// Spreads an alpha over four device pixels in proportion to their weights (evenly where none is
// given), none above 255, so that the four add up to exactly four times the alpha: their mean is it.
std::array<std::uint8_t, 4> SpreadAlpha(std::uint8_t alpha, std::array<double, 4> weight) {
  const int total = 4 * alpha;
  if (std::all_of(weight.begin(), weight.end(), [](double w) { return w == 0; })) weight.fill(1.0);
  // Real shares: a share that would pass 255 is held at 255, and the rest is spread again.
  std::array<double, 4> share{};
  std::array<bool, 4> held{};
  for (int round = 0; round < 4; ++round) {
    double left = total, weights = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      if (held[k]) left -= 255;
      else weights += weight[k];
    }
    if (weights == 0) {
      for (std::size_t k = 0; k < 4; ++k) weight[k] = held[k] ? 0.0 : 1.0;
      weights = static_cast<double>(std::count(held.begin(), held.end(), false));
    }
    bool newlyHeld = false;
    for (std::size_t k = 0; k < 4; ++k) {
      if (held[k]) continue;
      share[k] = left * weight[k] / weights;
      if (share[k] > 255) share[k] = 255, held[k] = newlyHeld = true;
    }
    if (!newlyHeld) break;
  }
  // Whole numbers that keep the sum: each share rounded down, the units left over to the largest
  // remainders.
  std::array<std::uint8_t, 4> out{};
  std::array<std::size_t, 4> byRemainder = {0, 1, 2, 3};
  int given = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    out[k] = static_cast<std::uint8_t>(std::floor(share[k]));
    given += out[k];
  }
  std::stable_sort(byRemainder.begin(), byRemainder.end(), [&](std::size_t a, std::size_t b) {
    return share[a] - std::floor(share[a]) > share[b] - std::floor(share[b]);
  });
  for (std::size_t k : byRemainder)
    if (given < total && out[k] < 255) ++out[k], ++given;
  return out;
}

}  // namespace

RgbaImage PaintFinerWheel(const WheelColours& colours) {
  RgbaImage image(WheelSize * FinerScale, WheelSize * FinerScale);
  for (int j = 0; j < image.Height; ++j) {
    for (int i = 0; i < image.Width; ++i) {
      const double direction = std::atan2(j - FinerCentre, i - FinerCentre) * (180.0 / std::numbers::pi);
      SetPixel(image, {i, j}, ConicalColour(colours, direction < 0 ? direction + 360.0 : direction),
               FinerDiscAlpha(i, j));
    }
  }
  for (int angle = FirstRingAngle; angle <= LastRingAngle; ++angle) {
    const PixelIndex read = SamplingPixel(angle);
    const std::uint32_t colour = ConicalColour(colours, DirectionOf(read));
    for (int j = 0; j < FinerScale; ++j)
      for (int i = 0; i < FinerScale; ++i)
        SetPixel(image, {read.X * FinerScale + i, read.Y * FinerScale + j}, colour, 255);
  }
  return image;
}

RgbaImage PaintFinerRing() {
  constexpr int Size = RingSize * FinerScale;
  constexpr double Centre = RingSize / 2.0, MiddleRadius = 4.5, Reach = 1.0;
  RgbaImage image(Size, Size);
  for (int y = 0; y < RingSize; ++y) {
    for (int x = 0; x < RingSize; ++x) {
      std::array<double, FinerScale * FinerScale> weight{};
      for (int k = 0; k < FinerScale * FinerScale; ++k) {
        const int column = k % FinerScale, row = k / FinerScale;
        const double px = x + (column + 0.5) / FinerScale, py = y + (row + 0.5) / FinerScale;
        const double nearness =
            std::max(0.0, 1.0 - std::fabs(std::hypot(px - Centre, py - Centre) - MiddleRadius) / Reach);
        weight[static_cast<std::size_t>(k)] = nearness * nearness;
      }
      const auto sub = SpreadAlpha(RingAlpha[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], weight);
      for (int k = 0; k < FinerScale * FinerScale; ++k)
        SetPixel(image, {x * FinerScale + k % FinerScale, y * FinerScale + k / FinerScale}, 0x000000,
                 sub[static_cast<std::size_t>(k)]);
    }
  }
  return image;
}
