// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: a gadget's native part, its window; for a light gadget, which
// has none, what assistive technology has been told of it.

#include <windows.h>

#include <string>

#include "device_pixels.h"

struct Gadget;

struct NativeGadget {
  HWND Hwnd = nullptr;
  int Dpi = StandardDpi;      // a window's: the screen's dots an inch, for all its gadgets
  HWND SavedFocus = nullptr;  // a window's: the control that had the focus when it went inactive
  bool Resting = false;       // a text field's: its panel paints it (resting_fields.h)
  // A light gadget's name and description as readers were last told them.
  std::string ToldName, ToldDescription;
};

// The dots an inch of the screen the gadget's window is on.
int DpiOf(const Gadget* gadget);
