// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// A decoded image: rows top to bottom, four bytes a pixel in the order red, green, blue, alpha,
// with straight (not premultiplied) alpha, exactly as stored in the PNG file.
struct Pixmap {
  int Width = 0;
  int Height = 0;
  int BytesPerRow = 0;
  std::vector<std::uint8_t> Bytes;

  Pixmap(int width, int height)
      : Width(width),
        Height(height),
        BytesPerRow(width * 4),
        Bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {}

  // The pixel as 0xAARRGGBB. No bounds check: every caller reads inside the image.
  std::uint32_t ReadPixel(int x, int y) const {
    const std::uint8_t* p = Bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(BytesPerRow) +
                            static_cast<std::size_t>(x) * 4;
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
};
