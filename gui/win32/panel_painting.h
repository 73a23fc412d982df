// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what a panel shows, composed in whole numbers as on Linux, in
// the device pixels of its screen.

#include <windows.h>

#include <cstdint>

#include "gadget.h"

// The system's button face, as 0xAARRGGBB.
std::uint32_t ButtonFace();
// Paints the part `area` of the panel's composed picture at its screen (panel_composition.h)
// into `dc`, in the panel's device pixels.
void PaintPanel(Gadget* panel, HDC dc, const RECT& area);
