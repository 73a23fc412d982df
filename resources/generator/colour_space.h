// SPDX-License-Identifier: MIT
#pragma once

// Colours while the images are drawn: red, green and blue as real numbers, and hue, saturation and
// value, with the blends between two colours the wheels use.

#include <array>
#include <cstdint>

// Red, green and blue on the scale 0..255, before rounding to bytes.
using Rgb = std::array<double, 3>;

struct Hsv {
  double H;  // degrees, [0, 360)
  double S;  // 0..1
  double V;  // 0..1
};

Rgb Unpack(std::uint32_t rgb);
// Each channel clamped to 0..255, as 0xRRGGBB.
std::uint32_t Pack(const std::array<long, 3>& bytes);
std::uint32_t RoundToBytes(const Rgb& colour);
double SquaredDistance(const Rgb& a, const Rgb& b);
Rgb MixRgb(std::uint32_t from, std::uint32_t to, double t);
Hsv ToHsv(std::uint32_t rgb);
Rgb FromHsv(Hsv c);
// Hue takes the shorter way round; saturation and value run linearly.
Rgb MixHsv(std::uint32_t from, std::uint32_t to, double t);
