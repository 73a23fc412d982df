// SPDX-License-Identifier: MIT
#pragma once

// PNG chunks made by hand, for the files libpng would not write: a chunk is its data's length, its
// type, the data and a CRC of type and data, the numbers big-endian.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "png_encoder.h"

inline void PutBigEndian(PngBytes& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// A chunk that claims `length` bytes of data, whatever it holds.
inline PngBytes PngChunk(const char* type, const PngBytes& data, std::uint32_t length) {
  PngBytes chunk(8);
  PutBigEndian(chunk, 0, length);
  std::memcpy(chunk.data() + 4, type, 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  chunk.resize(chunk.size() + 4);
  PutBigEndian(chunk, chunk.size() - 4,
               static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(data.size() + 4))));
  return chunk;
}

inline PngBytes PngChunk(const char* type, const PngBytes& data) {
  return PngChunk(type, data, static_cast<std::uint32_t>(data.size()));
}
