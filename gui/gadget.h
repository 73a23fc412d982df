// SPDX-License-Identifier: MIT
#pragma once

// The gadget tree, kept once for every backend: each gadget the program made, with everything
// the toolkit operations set on it. The operations (toolkit.cpp) change the tree and then have the
// backend map the change onto its platform (backend.h); the hit test, the routing's target, the
// composed pictures and the read-back for tests come from the tree.
//
// `NativeGadget` is the backend's own part of a gadget, its native widget or window: each backend
// defines it in its own native_gadget.h, and a build has exactly one backend.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "finer_pictures.h"
#include "gadget_rect.h"
#include "native_gadget.h"
#include "panel_picture.h"
#include "toolkit.h"

struct Pixmap;

struct Gadget {
  GadgetKind Kind = GadgetKind::Panel;
  Gadget* Parent = nullptr;                       // none for a window
  std::vector<std::unique_ptr<Gadget>> Children;  // in creation order: the first lies on top
  GadgetRect Shape;                               // in pixels; a window's is its client area on the screen
  bool Shown = true;                              // its own state; a gadget inside a hidden one is not seen either
  bool Enabled = true;
  bool ReportsMouse = false;  // a panel made with StyleReportsMouse
  bool Selected = false;      // a radio button
  // A window's title, a label's or a button's text, a field's text (the user's edits included).
  std::string Text;
  std::string Tooltip;
  std::string AccessibleName;
  std::string AccessibleDescription;
  // Set while the gadget was hidden and not yet given to the platform: a hidden field's text and a
  // hidden gadget's description wait until it is shown, so that nothing tells of what is not seen.
  bool TextWaits = false;
  bool DescriptionWaits = false;
  const Pixmap* Image = nullptr;  // a panel's image, or none
  std::uint64_t ImagesSet = 0;    // how many images the panel was given: its picture keys on it
  DevicePicture Scaled;           // the image scaled to a finer screen, where it has no finer picture
  PanelPicture Picture;           // what a panel shows, composed (panel_picture.h)
  NativeGadget Native;
};
