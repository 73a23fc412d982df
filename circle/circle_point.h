// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>

// Points on the circles around the wheel's centre (100, 100), angles in whole degrees, growing
// clockwise on screen. The image generator and the markers share this, so that the pixel a marker
// reads is the pixel the generator painted.
//
// The arithmetic is fixed to the last bit: pi/180 is the double nearest to it, widened to long
// double (a long double literal of pi/180 gives other pixels); the product, the cosine or sine,
// the scaling by the radius and the addition of 100 run in 80-bit extended precision; only then
// is the sum rounded to a double. Callers subtract their corner offset from that double and
// truncate. Never build this with -ffast-math.

inline constexpr long double DegreesToRadians = 0.017453292519943295;

inline double CirclePointX(std::int64_t angle, int radius) {
  const long double sum = 100.0L + radius * std::cos(static_cast<long double>(angle) * DegreesToRadians);
  return static_cast<double>(sum);
}

inline double CirclePointY(std::int64_t angle, int radius) {
  const long double sum = 100.0L + radius * std::sin(static_cast<long double>(angle) * DegreesToRadians);
  return static_cast<double>(sum);
}
