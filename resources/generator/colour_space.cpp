// SPDX-License-Identifier: MIT
#include "colour_space.h"

#include <algorithm>
#include <cmath>

// Bits above the low 24 are dropped: 0xFF8000 gives {255, 128, 0}.
Rgb Unpack(std::uint32_t rgb) {
  return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
          static_cast<double>(rgb & 0xFF)};
}

std::uint32_t Pack(const std::array<long, 3>& bytes) {
  // Clamping keeps each channel in its own byte: -3 gives 0, and 300 gives 255.
  const auto byte = [](long v) { return static_cast<std::uint32_t>(std::clamp(v, 0L, 255L)); };
  return byte(bytes[0]) << 16 | byte(bytes[1]) << 8 | byte(bytes[2]);
}

std::uint32_t RoundToBytes(const Rgb& colour) {
  // lround rounds halves away from zero, so 127.5 becomes 128.
  return Pack({std::lround(colour[0]), std::lround(colour[1]), std::lround(colour[2])});
}

double SquaredDistance(const Rgb& a, const Rgb& b) {
  return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}

Rgb MixRgb(std::uint32_t from, std::uint32_t to, double t) {
  const Rgb a = Unpack(from), b = Unpack(to);
  // Not rounded: from 0 to 255 at t 0.5 gives 127.5.
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

Hsv ToHsv(std::uint32_t rgb) {
  const Rgb c = Unpack(rgb);
  const double r = c[0] / 255.0, g = c[1] / 255.0, b = c[2] / 255.0;
  // H comes out in degrees from 0 up to 360, and S and V from 0 to 1; a grey has delta 0 and keeps
  // hue 0.
  const double max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
  double h = 0;
  if (delta > 0) {
    if (max == r) h = 60.0 * (g - b) / delta;
    else if (max == g) h = 60.0 * (b - r) / delta + 120.0;
    else h = 60.0 * (r - g) / delta + 240.0;
  }
  // Magentas on the red side come out negative: 0xFF00FF gives -60, then 300.
  if (h < 0) h += 360.0;
  return {h, max > 0 ? delta / max : 0.0, max};
}

Rgb FromHsv(Hsv c) {
  const double chroma = c.V * c.S;
  const double sector = c.H / 60.0;
  // The middle channel: at sector 1.5 it is half the chroma.
  const double second = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
  const double m = c.V - chroma;
  double r = 0, g = 0, b = 0;
  // A hue of 360 gives sector 6, which falls into case 0, the same as hue 0.
  switch (static_cast<int>(sector) % 6) {
    case 0: r = chroma, g = second; break;
    case 1: r = second, g = chroma; break;
    case 2: g = chroma, b = second; break;
    case 3: g = second, b = chroma; break;
    case 4: r = second, b = chroma; break;
    default: r = chroma, b = second; break;
  }
  return {(r + m) * 255.0, (g + m) * 255.0, (b + m) * 255.0};
}

Rgb MixHsv(std::uint32_t from, std::uint32_t to, double t) {
  const Hsv a = ToHsv(from), b = ToHsv(to);
  double turn = b.H - a.H;
  // The turn takes the short way round: from 350 to 10 it is 20, not -340.
  if (turn > 180.0) turn -= 360.0;
  if (turn < -180.0) turn += 360.0;
  double h = a.H + turn * t;
  if (h < 0) h += 360.0;
  if (h >= 360.0) h -= 360.0;
  return FromHsv({h, a.S + (b.S - a.S) * t, a.V + (b.V - a.V) * t});
}
