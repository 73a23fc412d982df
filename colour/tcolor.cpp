// SPDX-License-Identifier: MIT
#include "tcolor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The single-precision number nearest to 2.55, exactly 10695475 / 4194304, a little below 2.55.
// Products with it are taken in double: in float, 100 * K rounds to 255 instead of 254.
constexpr float K = 2.55f;
constexpr std::int64_t KNumerator = 10695475;
constexpr std::int64_t KDenominator = 4194304;
static_assert(static_cast<double>(K) == static_cast<double>(KNumerator) / KDenominator);

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// num / den truncated toward zero. Channels 0..255 keep both in 32 bits, where division is much
// faster than the 64-bit division that huge channels need.
std::int64_t Quotient(std::int64_t num, std::int64_t den) {
  if (num >= Int32Min && num <= Int32Max && den > 0 && den <= Int32Max) {
    return static_cast<std::int32_t>(num) / static_cast<std::int32_t>(den);
  }
  return num / den;
}

std::int32_t SaturateToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp(value, Int32Min, Int32Max));
}

// Truncates toward zero and saturates to the int32 range, so that no out-of-range double reaches the
// conversion. The two bounds are exact doubles; everything strictly between them truncates into range.
std::int32_t TruncToInt32(double value) {
  if (value >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// trunc(level * K), saturated. The double product is exact whenever the result fits in int32, since
// level * 10695475 then stays below 2^53; beyond that it saturates just as the exact value would.
std::int32_t ScaleByK(double level) { return TruncToInt32(level * static_cast<double>(K)); }

}  // namespace

int TColor::ConvertFromRGB() {
  // 64 bits hold every difference of two channels and every product below.
  const std::int64_t red = Red;
  const std::int64_t green = Green;
  const std::int64_t blue = Blue;
  const std::int64_t max = std::max({red, green, blue});
  const std::int64_t min = std::min({red, green, blue});

  // trunc(max / K) exactly; for 0..255 this equals (20 * max) / 51, and it first differs at 2673907.
  Brightness = static_cast<std::int32_t>(max * KDenominator / KNumerator);

  if (max == min) {
    Hue = 0;
    Saturation = 0;
    return 0;
  }

  // The hue before the wrap, -60..300, truncated toward zero: -30.12 becomes -30 and then 330.
  const std::int64_t d = max - min;
  std::int64_t raw;
  if (red == max) {
    raw = Quotient(60 * (green - blue), d);
  } else if (green == max) {
    raw = Quotient(60 * (2 * d + blue - red), d);
  } else {
    raw = Quotient(60 * (4 * d + red - green), d);
  }
  Hue = static_cast<std::int32_t>((raw + 360) % 360);

  // Negative channels can make max 0 with min below it, where the quotient has no value.
  Saturation = max == 0 ? 0 : SaturateToInt32(Quotient(100 * d, max));
  return 0;
}

int TColor::ConvertFromHSB() {
  const double brightness = Brightness;

  if (Saturation == 0) {
    Red = Green = Blue = ScaleByK(brightness);
    return 0;
  }
  if (Brightness == 0) {
    Red = Green = Blue = 0;
    return 0;
  }

  // The sector comes from the hue reduced into 0..359, so -30 converts as 330; Hue itself stays.
  const std::int32_t hue = (Hue % 360 + 360) % 360;
  const std::int32_t sector = hue / 60;
  // Float division of two exact floats is correctly rounded: the float nearest to the position.
  const float f = static_cast<float>(hue - 60 * sector) / 60.0f;
  const double position = f;
  const double saturation = Saturation;

  // Whole-percent levels, each truncated before it is scaled to a channel. p is a whole-number
  // quotient, exact in 64 bits for any fields; q and t in double are exact for the fields 0..100.
  const std::int64_t p =
      static_cast<std::int64_t>(Brightness) * (100 - static_cast<std::int64_t>(Saturation)) / 100;
  const double q = std::trunc(brightness * (100.0 - saturation * position) / 100.0);
  const double t = std::trunc(brightness * (100.0 - saturation * (1.0 - position)) / 100.0);

  const std::int32_t v = ScaleByK(brightness);
  const std::int32_t scaledP = ScaleByK(static_cast<double>(p));
  const std::int32_t scaledQ = ScaleByK(q);
  const std::int32_t scaledT = ScaleByK(t);

  switch (sector) {
    case 0: Red = v;       Green = scaledT; Blue = scaledP; break;
    case 1: Red = scaledQ; Green = v;       Blue = scaledP; break;
    case 2: Red = scaledP; Green = v;       Blue = scaledT; break;
    case 3: Red = scaledP; Green = scaledQ; Blue = v;       break;
    case 4: Red = scaledT; Green = scaledP; Blue = v;       break;
    default: Red = v;      Green = scaledP; Blue = scaledQ; break;  // sector 5
  }
  return 0;
}

int TColor::SetRGB(int r, int g, int b) {
  Red = r;
  Green = g;
  Blue = b;
  ConvertFromRGB();
  return 0;
}

int TColor::SetHSB(int h, int s, int b) {
  Hue = h % 360;
  Saturation = s;
  Brightness = b;
  ConvertFromHSB();
  return 0;
}
