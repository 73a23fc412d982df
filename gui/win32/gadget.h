// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: how a gadget maps onto its native window.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "device_pixels.h"
#include "finer_pictures.h"
#include "panel_picture.h"
#include "toolkit.h"

struct Pixmap;

struct Gadget {
  HWND Hwnd = nullptr;
  GadgetKind Kind = GadgetKind::Panel;
  Gadget* Parent = nullptr;
  std::vector<Gadget*> Children;  // in creation order: the first is the topmost
  bool Reports = false;           // a panel that reports the mouse
  DevicePicture Display;          // the panel's image, premultiplied
  const Pixmap* Image = nullptr;  // the image shown, for its finer picture
  DevicePicture Scaled;           // the image scaled to the screen, where it has no finer picture
  std::uint64_t ImagesSet = 0;    // how many images the panel was given: its picture keys on it
  PanelPicture Picture;           // what the panel shows, composed
  int Dpi = StandardDpi;          // a window's: the screen's dots an inch, for all its gadgets
  HWND SavedFocus = nullptr;      // a window's: the control that had the focus when it went inactive
};

// The window a gadget lies in, and the dots an inch of its screen.
inline const Gadget* WindowOf(const Gadget* gadget) {
  while (gadget->Parent != nullptr) gadget = gadget->Parent;
  return gadget;
}
inline int DpiOf(const Gadget* gadget) { return WindowOf(gadget)->Dpi; }
