// SPDX-License-Identifier: MIT
#pragma once

// Encodes images with libpng, so that each test can make exactly the file it needs.

#include <png.h>

#include <cstddef>
#include <functional>
#include <vector>

using PngBytes = std::vector<unsigned char>;

// `rows` holds the rows top to bottom, each of the same length. `addChunks` may add a palette,
// transparency or gamma before the header is written. `interlace` is PNG_INTERLACE_NONE or
// PNG_INTERLACE_ADAM7.
inline PngBytes EncodePng(int width, int height, int colourType, int bitDepth, const PngBytes& rows,
                          const std::function<void(png_structp, png_infop)>& addChunks = {},
                          int interlace = PNG_INTERLACE_NONE) {
  PngBytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* sink = static_cast<PngBytes*>(png_get_io_ptr(p));
        sink->insert(sink->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
               interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (addChunks) addChunks(png, info);
  png_write_info(png, info);
  const int passes = png_set_interlace_handling(png);
  const std::size_t rowBytes = rows.size() / static_cast<std::size_t>(height);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < height; ++y) png_write_row(png, rows.data() + static_cast<std::size_t>(y) * rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}
