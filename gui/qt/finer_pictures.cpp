// SPDX-License-Identifier: MIT
#include "finer_pictures.h"

#include <memory>

#include "display_copy.h"
#include "pixmap.h"
#include "png_loader.h"

void FinerPictures::Pair(const Pixmap* image, std::string url, int scale) {
  if (image == nullptr) return;
  Pictures[image] = Finer{std::move(url), scale, false, {}, {}};
}

const QImage& FinerPictures::At(const Pixmap* image, qreal ratio) {
  const auto found = Pictures.find(image);
  if (found == Pictures.end()) return None;
  Finer& finer = found->second;
  if (!finer.Loaded) {
    finer.Loaded = true;
    const std::unique_ptr<Pixmap> loaded = LoadPngImage(finer.Url);
    // A picture that is not the image at its scale would show another picture: it is not used.
    if (loaded != nullptr && loaded->Width == image->Width * finer.Scale && loaded->Height == image->Height * finer.Scale)
      finer.Premultiplied = PremultipliedCopy(*loaded);
  }
  if (finer.Premultiplied.isNull()) return None;

  const QSize device(qRound(image->Width * ratio), qRound(image->Height * ratio));
  if (device == finer.Premultiplied.size()) return finer.Premultiplied;
  for (const auto& [size, scaled] : finer.Scaled)
    if (size == device) return scaled;
  // Scaling premultiplied pixels keeps the colours of transparent ones out of the blend.
  finer.Scaled.emplace_back(device, finer.Premultiplied.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return finer.Scaled.back().second;
}
