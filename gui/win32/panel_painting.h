// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what a panel shows, composed in whole numbers as on Linux, in
// the device pixels of its screen.

#include <cstdint>

#include "gadget.h"

// The system's button face, as 0xAARRGGBB.
std::uint32_t ButtonFace();
// Paints the panel's picture into `dc` at (0, 0): what lies beneath it (the enclosing panel's
// picture at its place, else the button face), then its image in tiles, source-over. At 96 dpi
// the image is the panel's own; on finer screens its finer picture from `finer`, one device pixel
// to one (scaled smoothly where the screen is not at its scale), or the image scaled smoothly
// where it has none.
void PaintPanel(Gadget* panel, HDC dc, FinerPictures& finer);
// The gadget lies on a panel that shows an image.
bool StandsOnImage(const Gadget* gadget);
