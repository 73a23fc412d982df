// SPDX-License-Identifier: MIT
#pragma once

// The finer pictures of the wheels and the ring, for screens with two device pixels to a pixel:
// the same pictures at twice the size, with twice the detail.

#include "png_writer.h"
#include "wheel_painting.h"

inline constexpr int FinerScale = 2;

// The conical colour at each device pixel's own direction. The four device pixels of every pixel
// that a marker can read keep that pixel's colour, so that the colour shown in the middle of a
// ring is the one its text field reads out, as on the wheel itself.
RgbaImage PaintFinerWheel(const WheelColours& colours);

// The ring at twice the size: each pixel's alpha is spread over its four device pixels so that
// their mean stays that pixel's alpha (the ring looks the same from afar), but shifted toward the
// ring's middle line, a circle of radius 4.5 around the image's centre, so that the line is drawn
// about two device pixels wide instead of four.
RgbaImage PaintFinerRing();
