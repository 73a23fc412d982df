// SPDX-License-Identifier: MIT
#pragma once

#include "tcolor.h"

// Turns every hue to its complement and inverts every channel, so a result shows which conversion
// ran: the base type's or this derived one's.
class ComplementColor : public TColor {
 public:
  int ConvertFromRGB() override {
    TColor::ConvertFromRGB();
    Hue = (Hue + 180) % 360;
    return 0;
  }
  int ConvertFromHSB() override {
    TColor::ConvertFromHSB();
    Red = 254 - Red;
    Green = 254 - Green;
    Blue = 254 - Blue;
    return 0;
  }
};
