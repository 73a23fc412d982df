// SPDX-License-Identifier: MIT
#include "display_copy.h"

#include "compositing.h"
#include "pixmap.h"

QImage PremultipliedCopy(const Pixmap& image) {
  QImage display(image.Width, image.Height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.Height; ++y) {
    auto* target = reinterpret_cast<QRgb*>(display.scanLine(y));
    for (int x = 0; x < image.Width; ++x) target[x] = Premultiplied(image.ReadPixel(x, y));
  }
  return display;
}
