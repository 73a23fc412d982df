// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

// One colour in two forms at once: red, green and blue channels on a 0..255 scale, and hue in whole
// degrees with saturation and brightness in whole percent. The operations recompute the other form at
// once; writing a field directly keeps nothing in step. No operation limits its arguments: values
// outside these ranges run through the same formulas, with the defined results noted below.
class TColor {
 public:
  std::int32_t Red = 0;
  std::int32_t Green = 0;
  std::int32_t Blue = 0;
  std::int32_t Hue = 0;
  std::int32_t Saturation = 0;
  std::int32_t Brightness = 0;

  // New: all six fields 0.
  TColor() = default;
  TColor(const TColor&) = default;
  TColor& operator=(const TColor&) = default;
  virtual ~TColor() = default;

  // Hue, Saturation and Brightness from the channels, each the exact quotient truncated toward zero.
  // Channels of any int value are accepted: when negative channels make the largest one 0 while the
  // smallest lies below it, Saturation is 0; a saturation beyond the int32 range is saturated to it.
  virtual int ConvertFromRGB();

  // Red, Green and Blue from the HSB fields, every level the exact value truncated for any int fields.
  // A Hue outside 0..359 picks the sector of its value reduced into 0..359 (-30 converts as 330); the
  // field itself is left as it is. Channels beyond the int32 range are saturated to it.
  virtual int ConvertFromHSB();

  // A new instance of T, then SetRGB through dispatch, so that a derived type gets an instance of
  // itself with its own conversions: TColor::NewRGB<MyColor>(r, g, b).
  template <class T = TColor>
  requires std::derived_from<T, TColor>
  static std::unique_ptr<T> NewRGB(int r, int g, int b) {
    auto color = std::make_unique<T>();
    color->SetRGB(r, g, b);
    return color;
  }

  template <class T = TColor>
  requires std::derived_from<T, TColor>
  static std::unique_ptr<T> NewHSB(int h, int s, int b) {
    auto color = std::make_unique<T>();
    color->SetHSB(h, s, b);
    return color;
  }

  // Stores the channels unmasked, then ConvertFromRGB.
  virtual int SetRGB(int r, int g, int b);

  // Stores Hue = h rem 360 with the sign of h (-30 stays -30), then ConvertFromHSB.
  virtual int SetHSB(int h, int s, int b);
};
