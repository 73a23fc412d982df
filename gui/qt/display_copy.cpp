// SPDX-License-Identifier: MIT
#include "display_copy.h"

#include <cstddef>
#include <cstdint>

#include "compositing.h"
#include "pixmap.h"

QImage PremultipliedCopy(const Pixmap& image) {
  QImage display(image.Width, image.Height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* source = image.Bytes.data() + static_cast<std::size_t>(y) * image.BytesPerRow;
    auto* target = reinterpret_cast<QRgb*>(display.scanLine(y));
    for (int x = 0; x < image.Width; ++x, source += 4)
      target[x] = Premultiplied(static_cast<std::uint32_t>(source[3]) << 24 | source[0] << 16 | source[1] << 8 | source[2]);
  }
  return display;
}
