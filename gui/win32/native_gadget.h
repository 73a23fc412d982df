// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: a gadget's native part, its window.

#include <windows.h>

#include "device_pixels.h"

struct Gadget;

struct NativeGadget {
  HWND Hwnd = nullptr;
  int Dpi = StandardDpi;      // a window's: the screen's dots an inch, for all its gadgets
  HWND SavedFocus = nullptr;  // a window's: the control that had the focus when it went inactive
};

// The dots an inch of the screen the gadget's window is on.
int DpiOf(const Gadget* gadget);
