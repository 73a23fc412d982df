// SPDX-License-Identifier: MIT
#pragma once

// The program's icon, a colour circle.

#include <vector>

#include "png_writer.h"

// A hue wheel disc: hue 330 - a at direction a, as on the Kueppers wheel, so yellow stands at the
// top; white at the centre, saturation growing outward, the rim anti-aliased over one pixel.
RgbaImage PaintIcon(int size);

// A Windows icon file holding one image, size by size at 32 bits a pixel, stored as PNG.
std::vector<unsigned char> IconFile(const std::vector<unsigned char>& png, int size);
