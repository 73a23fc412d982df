// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An image being drawn: rows top to bottom, four bytes a pixel, red, green, blue, straight alpha.
struct RgbaImage {
  int Width;
  int Height;
  std::vector<std::uint8_t> Bytes;

  RgbaImage(int width, int height)
      : Width(width), Height(height), Bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {}

  std::uint8_t* Pixel(int x, int y) {
    return Bytes.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 4;
  }
};

// Encodes the image as a PNG file: RGBA, 8 bits a channel, not interlaced, every row with the Sub
// filter, with a gAMA chunk and a "Software" text chunk. Returns false, with a message on stderr, when libpng fails.
bool EncodePng(const RgbaImage& image, std::vector<unsigned char>& out);

// Writes the bytes to path; false, with a message on stderr, when that fails.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);
