// SPDX-License-Identifier: MIT
#pragma once

// The program's icon, a colour circle.

#include <string>
#include <vector>

#include "png_writer.h"

// A hue wheel disc: hue 330 - a at direction a, as on the Kueppers wheel, so yellow stands at the
// top; white at the centre, saturation growing outward, the rim anti-aliased over one pixel.
RgbaImage PaintIcon(int size);

// The same colour circle as a scalable SVG drawing: a wedge of a degree a hue, each filled with its
// pure colour, under a white disc whose opacity falls from the centre to the rim. Over white at
// value 1, saturation growing with the distance is exactly that blend, so the raster sizes and
// the drawing agree but for the wedges' steps of a degree.
std::string IconSvg();

// A Windows icon file holding one image, size by size at 32 bits a pixel, stored as PNG.
std::vector<unsigned char> IconFile(const std::vector<unsigned char>& png, int size);
