// SPDX-License-Identifier: MIT
#include "finer_pictures.h"

#include <memory>

#include "compositing.h"
#include "device_pixels.h"
#include "pixmap.h"
#include "png_loader.h"

void FinerPictures::Pair(const Pixmap* image, std::string url, int scale) {
  if (image == nullptr) return;
  Pictures[image] = Finer{std::move(url), scale, false, {}, {}};
}

const DevicePicture* FinerPictures::At(const Pixmap* image, int width, int height) {
  const auto found = Pictures.find(image);
  if (found == Pictures.end()) return nullptr;
  Finer& finer = found->second;
  if (!finer.Loaded) {
    finer.Loaded = true;
    const std::unique_ptr<Pixmap> loaded = LoadPngImage(finer.Url);
    // A picture that is not the image at its scale would show another picture: it is not used.
    if (loaded != nullptr && loaded->Width == image->Width * finer.Scale && loaded->Height == image->Height * finer.Scale) {
      finer.Picture.Width = loaded->Width;
      finer.Picture.Height = loaded->Height;
      finer.Picture.Pixels.resize(static_cast<std::size_t>(loaded->Width) * loaded->Height);
      for (int y = 0; y < loaded->Height; ++y)
        for (int x = 0; x < loaded->Width; ++x)
          finer.Picture.Pixels[static_cast<std::size_t>(y) * loaded->Width + x] = Premultiplied(loaded->ReadPixel(x, y));
    }
  }
  if (finer.Picture.Pixels.empty()) return nullptr;
  if (finer.Picture.Width == width && finer.Picture.Height == height) return &finer.Picture;
  for (const DevicePicture& scaled : finer.Scaled)
    if (scaled.Width == width && scaled.Height == height) return &scaled;
  // Scaling premultiplied pixels keeps the colours of transparent ones out of the blend.
  finer.Scaled.push_back({width, height, ScaledPicture(finer.Picture.Pixels, finer.Picture.Width, finer.Picture.Height, width, height)});
  return &finer.Scaled.back();
}
