// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: a gadget's native part, its window, and what the backend keeps
// to paint a panel in the device pixels of its screen.

#include <windows.h>

#include "device_pixels.h"
#include "finer_pictures.h"

struct Gadget;

struct NativeGadget {
  HWND Hwnd = nullptr;
  DevicePicture Display;      // a panel's image, premultiplied
  DevicePicture Scaled;       // the image scaled to the screen, where it has no finer picture
  int Dpi = StandardDpi;      // a window's: the screen's dots an inch, for all its gadgets
  HWND SavedFocus = nullptr;  // a window's: the control that had the focus when it went inactive
};

// The dots an inch of the screen the gadget's window is on.
int DpiOf(const Gadget* gadget);
