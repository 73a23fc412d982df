// SPDX-License-Identifier: MIT
#pragma once

// What a panel shows on a screen, the same for every backend: its composed picture (panel_picture.h)
// in the device pixels of a screen of some dots an inch, made from the tree and the finer
// pictures, which are kept here for the run.

#include <cstdint>

#include "gadget.h"
#include "gadget_rect.h"
#include "gadget_tree.h"
#include "panel_picture.h"
#include "toolkit.h"

// Pairs an image with its finer picture (SetFinerPicture).
void PairFinerPicture(const Pixmap* image, PictureLoader load, int scale);
// Forgets every pairing and picture (the images of a run go with its window).
void ForgetFinerPictures();

// The panel's composed picture on a screen of `dpi` dots an inch, over the button face `face`: at
// 96 dpi with the panel's own image; on finer screens with its finer picture, one device pixel to
// one (averaged down by area where the screen is not at its scale), or the image scaled smoothly
// where it has none. Composed again only where it is stale.
PixelRows ComposedPictureAt(Gadget* panel, std::uint32_t face, int dpi);

// What the panel's surface draws over its own picture: the composed picture of each light gadget
// in it that is shown (gadget_tree.h), from the lowest to the topmost, with its place on the
// surface in device pixels. Each is opaque over its whole place, as a native gadget would be, so
// the topmost ring covers a lower one where they overlap, as before they were light.
template <typename Visit>
void ForEachLightPicture(Gadget* surface, std::uint32_t face, int dpi, const Visit& visit) {
  for (auto light = surface->Children.rbegin(); light != surface->Children.rend(); ++light)
    if ((*light)->Shown && IsLight(light->get())) {
      const PixelRows picture = ComposedPictureAt(light->get(), face, dpi);
      visit(picture, DevicePlace(light->get(), dpi));
    }
}
