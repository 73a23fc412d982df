// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what a panel shows, composed in whole numbers as on Linux, in
// the device pixels of its screen.

#include <windows.h>

#include <cstdint>

#include "finer_pictures.h"
#include "gadget.h"

// The system's button face, as 0xAARRGGBB.
std::uint32_t ButtonFace();
// Paints the part `area` of the panel's composed picture (gadget_tree.h) into `dc`, in the
// panel's device pixels: at 96 dpi with the panel's own image; on finer screens with its finer
// picture from `finer`, one device pixel to one (scaled smoothly where the screen is not at its
// scale), or the image scaled smoothly where it has none.
void PaintPanel(Gadget* panel, HDC dc, const RECT& area, FinerPictures& finer);
