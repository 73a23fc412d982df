// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what a panel shows, composed in whole numbers as on Linux.

#include <cstdint>

#include "gadget.h"

// The system's button face, as 0xAARRGGBB.
std::uint32_t ButtonFace();
// Paints the panel's picture into `dc` at (0, 0): what lies beneath it (the enclosing panel's
// picture at its place, else the button face), then its image in tiles, source-over.
void PaintPanel(const Gadget* panel, HDC dc);
// The gadget lies on a panel that shows an image.
bool StandsOnImage(const Gadget* gadget);
