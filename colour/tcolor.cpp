// SPDX-License-Identifier: MIT
#include "tcolor.h"

#include <algorithm>
#include <limits>

namespace {

// The single-precision number nearest to 2.55, exactly 10695475 / 4194304, a little below 2.55.
// Products with it are taken exactly as products with that fraction: in float, 100 * K would round
// to 255 instead of 254.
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

// 128 bits hold every product of two HSB fields with a sector position or with K.
__extension__ typedef __int128 Int128;

// trunc(level * K) exactly, saturated to the int32 range.
std::int32_t ScaleByK(std::int64_t level) {
  return SaturateToInt32(static_cast<std::int64_t>(Int128{level} * KNumerator / KDenominator));
}

// Every sector position, the float nearest to n / 60 for n = 0..59, is a whole multiple of 2^-29:
// the smallest non-zero one, 1/60, lies in [2^-6, 2^-5) and has 24 significant bits.
constexpr int PositionShift = 29;
constexpr std::int64_t PositionOne = std::int64_t{1} << PositionShift;

constexpr float SectorPosition(std::int32_t degrees) {
  // Float division of two exact floats is correctly rounded: the float nearest to the position.
  return static_cast<float>(degrees) / 60.0f;
}

constexpr bool EveryPositionIsAMultipleOfTheUnit() {
  for (std::int32_t degrees = 0; degrees < 60; ++degrees) {
    const double scaled = static_cast<double>(SectorPosition(degrees)) * PositionOne;
    if (scaled != static_cast<double>(static_cast<std::int64_t>(scaled))) return false;
  }
  return true;
}
static_assert(EveryPositionIsAMultipleOfTheUnit());

// trunc(brightness * (100 - saturation * fraction) / 100) exactly, with fraction = numerator / 2^29.
// For any int fields the factor stays below 2^61 and the product below 2^93, and the result fits
// in 64 bits.
std::int64_t Level(std::int64_t brightness, std::int64_t saturation, std::int64_t numerator) {
  constexpr std::int64_t hundred = 100 * PositionOne;
  const std::int64_t factor = hundred - saturation * numerator;
  return static_cast<std::int64_t>(Int128{brightness} * factor / hundred);
}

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
  if (Saturation == 0) {
    Red = Green = Blue = ScaleByK(Brightness);
    return 0;
  }
  if (Brightness == 0) {
    Red = Green = Blue = 0;
    return 0;
  }

  // The sector comes from the hue reduced into 0..359, so -30 converts as 330; Hue itself stays.
  const std::int32_t hue = (Hue % 360 + 360) % 360;
  const std::int32_t sector = hue / 60;
  // f as an exact multiple of 2^-29; scaling by a power of two keeps the double exact.
  const std::int64_t position =
      static_cast<std::int64_t>(static_cast<double>(SectorPosition(hue - 60 * sector)) * PositionOne);

  // Whole-percent levels, each the exact value truncated before it is scaled to a channel.
  const std::int64_t brightness = Brightness;
  const std::int64_t saturation = Saturation;
  const std::int64_t p = brightness * (100 - saturation) / 100;
  const std::int64_t q = Level(brightness, saturation, position);
  const std::int64_t t = Level(brightness, saturation, PositionOne - position);

  const std::int32_t v = ScaleByK(brightness);
  const std::int32_t scaledP = ScaleByK(p);
  const std::int32_t scaledQ = ScaleByK(q);
  const std::int32_t scaledT = ScaleByK(t);

  switch (sector) {
    // The six sectors in columns.
    // clang-format off
    case 0: Red = v;       Green = scaledT; Blue = scaledP; break;
    case 1: Red = scaledQ; Green = v;       Blue = scaledP; break;
    case 2: Red = scaledP; Green = v;       Blue = scaledT; break;
    case 3: Red = scaledP; Green = scaledQ; Blue = v;       break;
    case 4: Red = scaledT; Green = scaledP; Blue = v;       break;
    default: Red = v;      Green = scaledP; Blue = scaledQ; break;  // sector 5
      // clang-format on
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
