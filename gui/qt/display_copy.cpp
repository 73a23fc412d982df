// SPDX-License-Identifier: MIT
#include "display_copy.h"

#include "compositing.h"
#include "out_of_memory.h"
#include "pixmap.h"

QImage PremultipliedCopy(const Pixmap& image) {
  QImage display(image.Width, image.Height, QImage::Format_ARGB32_Premultiplied);
  // A null image for a nonzero size means the allocation failed; an image with no pixels gives a
  // null QImage that is simply returned.
  if (display.isNull() && image.Width > 0 && image.Height > 0) StopForLackOfMemory();
  for (int y = 0; y < image.Height; ++y) {
    auto* target = reinterpret_cast<QRgb*>(display.scanLine(y));
    for (int x = 0; x < image.Width; ++x) target[x] = Premultiplied(image.ReadPixel(x, y));
  }
  return display;
}
