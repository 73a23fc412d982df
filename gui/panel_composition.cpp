// SPDX-License-Identifier: MIT
#include "panel_composition.h"

#include <utility>

#include "device_pixels.h"
#include "finer_pictures.h"
#include "gadget_tree.h"
#include "pixmap.h"

namespace {

// One set of finer pictures for the whole run, made on first use. Pairing and forgetting below
// both go through it.
FinerPictures& Finer() {
  static FinerPictures finer;
  return finer;
}

// Rows of premultiplied pixels, or the image itself read and premultiplied pixel by pixel: at one
// device pixel a pixel no copy of the image is kept.
struct TilePixels {
  const Pixmap* Image = nullptr;
  const std::uint32_t* Rows = nullptr;
  int Width = 0;
  std::uint32_t operator()(int x, int y) const {
    if (Image != nullptr) return Premultiplied(Image->ReadPixel(x, y));
    // Row-major: pixel (x, y) sits y whole rows of Width in, then x along.
    return Rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
};
using Tile = PanelTile<TilePixels>;

Tile DeviceTile(Gadget* panel, int dpi) {
  if (!ShowsImage(panel)) return {};
  const Pixmap& image = *panel->Image;
  // At the standard dpi one device pixel is one pixel, so the tile is the image at its own size.
  if (dpi == StandardDpi) return {image.Width, image.Height, {&image, nullptr, 0}};
  const int width = ToDevice(image.Width, dpi), height = ToDevice(image.Height, dpi);
  if (const DevicePicture* fine = FinerPictureAt(Finer(), &image, width, height))
    return {width, height, {nullptr, fine->Pixels.data(), width}};
  // Otherwise the image is scaled smoothly to the device size and kept in the panel. It is made
  // again only when that size changes or nothing is kept yet.
  DevicePicture& scaled = panel->Scaled;
  if (scaled.Width != width || scaled.Height != height || scaled.Pixels.empty()) {
    const DevicePicture display = PremultipliedPicture(image);
    scaled = {width, height, ScaledPicture(display.Pixels, image.Width, image.Height, width, height)};
  }
  return {width, height, {nullptr, scaled.Pixels.data(), width}};
}

}  // namespace

void PairFinerPicture(const Pixmap* image, PictureLoader load, int scale) {
  Finer().Pair(image, std::move(load), scale);
}

void ForgetFinerPictures() { Finer().Forget(); }

PixelRows ComposedPictureAt(Gadget* panel, std::uint32_t face, int dpi) {
  // Each gadget the composition reaches gets its tile at the same dpi.
  return ComposedPicture(panel, face, dpi, [dpi](Gadget* inside) { return DeviceTile(inside, dpi); });
}
