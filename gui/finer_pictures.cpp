// SPDX-License-Identifier: MIT
#include "finer_pictures.h"

#include "compositing.h"
#include "device_pixels.h"
#include "pixmap.h"

// Pixels are read through ReadPixel and premultiplied in row order, which gives the top-down rows
// DevicePicture holds; one reserve sizes it for Width × Height.
DevicePicture PremultipliedPicture(const Pixmap& image) {
  DevicePicture picture{image.Width, image.Height, {}};
  picture.Pixels.reserve(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) picture.Pixels.push_back(Premultiplied(image.ReadPixel(x, y)));
  return picture;
}

// The store makes the loaded file into a picture once, and calls the lambda only for a device size
// not yet kept, always scaling the first, loaded picture by area.
const DevicePicture* FinerPictureAt(FinerPictures& finer, const Pixmap* image, int width, int height) {
  return finer.At(
      image, width, height, PremultipliedPicture, [](const DevicePicture& picture, int scaledWidth, int scaledHeight) {
        return DevicePicture{scaledWidth, scaledHeight,
                             ScaledPicture(picture.Pixels, picture.Width, picture.Height, scaledWidth, scaledHeight)};
      });
}
