// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what a panel shows, composed in whole numbers as on Linux, in
// the device pixels of its screen.

#include <cstdint>

#include "gadget.h"
#include "panel_picture.h"

// The system's button face, as 0xAARRGGBB.
std::uint32_t ButtonFace();
// The panel's composed picture (panel_picture.h) in the device pixels of its screen: at 96 dpi
// with the panel's own image; on finer screens with its finer picture from `finer`, one device
// pixel to one (scaled smoothly where the screen is not at its scale), or the image scaled
// smoothly where it has none. The enclosing panels' pictures are brought up to date first.
PixelRows ComposedPicture(Gadget* panel, FinerPictures& finer);
// Paints the part `area` of the panel's picture into `dc`, in the panel's device pixels.
void PaintPanel(Gadget* panel, HDC dc, const RECT& area, FinerPictures& finer);
// The gadget lies on a panel that shows an image.
bool StandsOnImage(const Gadget* gadget);
