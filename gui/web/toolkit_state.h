// SPDX-License-Identifier: MIT
#pragma once

// Inside the web backend only: everything the backend keeps for a run, in one object.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "device_pixels.h"
#include "gadget.h"
#include "gadget_rect.h"

// CSS pixels of a radio button's and of a text field's width that their texts may not use: the
// mark and the gap after it, and the frame with the padding inside it (zirkelton.css).
inline constexpr int ButtonTextMargin = 17;
inline constexpr int FieldTextMargin = 6;

// A part of a panel's canvas, in device pixels, that shows a light gadget's old or new picture
// and is to be drawn again.
struct SurfacePart {
  Gadget* Surface = nullptr;
  GadgetRect Part;
};

struct ToolkitState {
  std::unordered_map<int, Gadget*> Gadgets;  // by the number of the element made for each
  int NextElement = 1;
  int Dpi = StandardDpi;           // the page's device pixel ratio, as dots an inch
  std::uint32_t Face = 0;          // the page's button face, 0xAARRGGBB
  int FontPixels = 0;              // the window's font size, in CSS pixels
  std::vector<std::uint8_t> Rgba;  // a panel's picture, or a part of it, as its canvas takes it
  // What the handler changed of the light gadgets, drawn when it is done with the event; parts
  // that overlap are kept as one.
  std::vector<SurfacePart> Stale;
};

// The gadget an element was made for, or null.
Gadget* GadgetOf(int element);
// The page's device pixel ratio may have changed: every gadget is placed and painted for it.
void ScreenChanged();
