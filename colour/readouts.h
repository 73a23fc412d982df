// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

class TColor;

// The two texts a colour marker shows for a colour value 0xAARRGGBB. Both take red, green and blue
// from bits 16..23, 8..15 and 0..7; the alpha byte plays no part.

// The colour's hue in whole degrees, 0..359, found by SetRGB on colorConverter, whose six fields it
// overwrites; what the converter held before makes no difference.
int HueText(TColor& colorConverter, std::uint32_t colour);

// Six lowercase hexadecimal digits, red, green, blue, leading zeros kept, no prefix.
std::string HexCode(std::uint32_t colour);

// The digit for n = 0..15: '0'..'9', then 'a'..'f'. Any other n gives the digit of its low four bits.
char HexDigit(int n);
