// SPDX-License-Identifier: MIT
#include "finer_pictures.h"

#include "compositing.h"
#include "device_pixels.h"
#include "pixmap.h"

const DevicePicture* FinerPictureAt(FinerPictures& finer, const Pixmap* image, int width, int height) {
  return finer.At(
      image, width, height,
      [](const Pixmap& loaded) {
        // Turns the loaded pixmap into a device picture, premultiplying each pixel and storing
        // rows top-down, so pixel (x, y) sits at y * Width + x; on a 4-wide image, (1, 2) lands at
        // index 9.
        DevicePicture picture{loaded.Width, loaded.Height, {}};
        picture.Pixels.resize(static_cast<std::size_t>(loaded.Width) * loaded.Height);
        for (int y = 0; y < loaded.Height; ++y)
          for (int x = 0; x < loaded.Width; ++x)
            picture.Pixels[static_cast<std::size_t>(y) * loaded.Width + x] = Premultiplied(loaded.ReadPixel(x, y));
        return picture;
      },
      [](const DevicePicture& picture, int scaledWidth, int scaledHeight) {
        // For a size other than the picture's own, ScaledPicture builds a new picture of that size
        // from the loaded picture's pixels.
        return DevicePicture{scaledWidth, scaledHeight,
                             ScaledPicture(picture.Pixels, picture.Width, picture.Height, scaledWidth, scaledHeight)};
      });
}
