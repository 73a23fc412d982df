// SPDX-License-Identifier: MIT
#pragma once

// What every backend asks of the gadget tree (gadget.h), with no toolkit in it.

#include <cstdint>

#include "compositing.h"
#include "device_pixels.h"
#include "gadget.h"
#include "pixmap.h"
#include "pointer_routing.h"

// The window a gadget lies in.
Gadget* WindowOf(const Gadget* gadget);
// Where the gadget's client area begins in its window's client area, in pixels.
PointerPoint OriginOf(const Gadget* gadget);
// The panel a gadget lies in directly, or none.
Gadget* EnclosingPanel(const Gadget* gadget);
// The gadget lies on a panel that shows an image.
bool StandsOnImage(const Gadget* gadget);
// The panel shows an image of some size.
bool ShowsImage(const Gadget* panel);

// A light gadget has no native object of its own: the surface of the panel it lies in draws it,
// from the tree, beneath that panel's native gadgets. Light are the reporting panels straight
// inside another panel (the rings, which hold no gadgets of their own): moving one is then one
// repaint of the places it left and took, not a native gadget moved and painted apart.
bool IsLight(const Gadget* gadget);
// Where the gadget lies in its enclosing panel (its parent), in the device pixels of a screen of
// `dpi` dots an inch: each edge scaled from its place in the window, as the backends place their
// native gadgets, and counted from the enclosing panel's own scaled corner.
GadgetRect DevicePlace(const Gadget* gadget, int dpi);

// The topmost gadget at `point` of the window's client area, hidden and disabled gadgets passed
// over with everything inside them; the window itself where no gadget is there, and none outside.
Gadget* GadgetAt(Gadget* window, PointerPoint point);
// What the pointer routing needs to know of what lies there.
PointerTarget TargetAt(Gadget* window, PointerPoint point);

// Calls `visit` for the gadget and everything inside it, parents first.
template <typename Visit>
void ForEachGadget(Gadget* gadget, const Visit& visit) {
  visit(gadget);
  for (const auto& child : gadget->Children) ForEachGadget(child.get(), visit);
}

// The panel's image as it is laid over what lies beneath: `Width` by `Height` premultiplied
// pixels, `At(x, y)` each.
template <typename Pixel>
struct PanelTile {
  int Width = 0, Height = 0;
  Pixel At;
};

// The panel's composed picture (panel_picture.h) on a screen of `dpi` dots an inch, in its device
// pixels there (device_pixels.h): each edge scaled from its place in the window, as the backends
// place their native gadgets. `face` is the button face. `tileOf(panel)` gives a panel's image as a
// PanelTile in those device pixels, or a tile of no size. The enclosing panels' pictures are
// brought up to date first.
template <typename TileOf>
PixelRows ComposedPicture(Gadget* panel, std::uint32_t face, int dpi, const TileOf& tileOf) {
  Gadget* enclosing = EnclosingPanel(panel);
  if (enclosing != nullptr) ComposedPicture(enclosing, face, dpi, tileOf);
  const GadgetRect place = DevicePlace(panel, dpi);
  const PanelPicture::Sources from{face,
                                   enclosing != nullptr ? &enclosing->Picture : nullptr,
                                   place.X,
                                   place.Y,
                                   place.Width,
                                   place.Height,
                                   panel->ImagesSet,
                                   dpi};
  const auto tile = tileOf(panel);
  return panel->Picture.Composed(from, tile.Width, tile.Height, tile.At);
}

// A panel's image at one device pixel a pixel, each pixel premultiplied from the image itself.
inline auto ImageTile(const Gadget* panel) {
  const Pixmap* image = ShowsImage(panel) ? panel->Image : nullptr;
  auto at = [image](int x, int y) { return Premultiplied(image->ReadPixel(x, y)); };
  return PanelTile<decltype(at)>{image != nullptr ? image->Width : 0, image != nullptr ? image->Height : 0, at};
}
