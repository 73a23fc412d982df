// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what a panel shows, composed in whole numbers as on Linux, in
// the device pixels of its screen.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "gadget.h"

// The system's button face, as 0xAARRGGBB.
std::uint32_t ButtonFace();
// Paints the part `area` of the panel's composed picture at its screen (panel_composition.h)
// into `dc`, in the panel's device pixels, with the light gadgets in it (the rings) over it:
// one picture, put on the screen at once.
void PaintPanel(Gadget* panel, HDC dc, const RECT& area);
// Paints these parts of the panel into `dc`, those lying close together as one.
void PaintParts(Gadget* panel, HDC dc, std::vector<RECT> parts);
// WM_PAINT of a panel's window: the rectangles of what is invalid, each on its own, so that two
// rings far apart are two small paints and not the box around both.
void PaintInvalidParts(Gadget* panel, HWND hwnd);
