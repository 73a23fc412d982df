// SPDX-License-Identifier: MIT
#include "finer_pictures.h"

#include "display_copy.h"
#include "pixmap.h"

const QImage* FinerPictureAt(FinerPictures& finer, const Pixmap* image, qreal ratio) {
  return finer.At(
      image, qRound(image->Width * ratio), qRound(image->Height * ratio),
      [](const Pixmap& loaded) { return PremultipliedCopy(loaded); },
      [](const QImage& picture, int width, int height) {
        return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      });
}
