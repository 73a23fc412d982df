// SPDX-License-Identifier: MIT
#include "finer_pictures.h"

#include "display_copy.h"
#include "out_of_memory.h"
#include "pixmap.h"

const QImage* FinerPictureAt(FinerPictures& finer, const Pixmap* image, qreal ratio) {
  // The target size is the image's size times the ratio, rounded: a 40 by 30 image at ratio 1.5
  // asks for 60 by 45 pixels.
  return finer.At(
      image, qRound(image->Width * ratio), qRound(image->Height * ratio),
      [](const Pixmap& loaded) { return PremultipliedCopy(loaded); },
      [](const QImage& picture, int width, int height) {
        QImage scaled = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A null result for a nonzero size means the scaling could not get its memory.
        if (scaled.isNull() && width > 0 && height > 0) StopForLackOfMemory();
        return scaled;
      });
}
