// SPDX-License-Identifier: MIT
#include "icon_image.h"

#include <cstring>

#include "ico_directory.h"

namespace {

bool HoldsPng(const ByteSource& image) {
  // The signature, then the IHDR chunk: its length (13), its type, width and height.
  unsigned char head[24];
  if (!image.Read(0, head, sizeof head) || Be32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  const std::uint32_t width = Be32(head + 16), height = Be32(head + 20);
  return width >= 1 && width <= MaxIconSide && height >= 1 && height <= MaxIconSide;
}

bool HoldsDib(const ByteSource& image) {
  unsigned char header[40];
  if (!image.Read(0, header, sizeof header)) return false;
  const std::uint64_t headerSize = Le32(header);
  const std::int64_t width = LeSigned32(header + 4);
  const std::int64_t doubleHeight = LeSigned32(header + 8);
  const std::uint32_t planes = Le16(header + 12);
  const std::uint32_t bitCount = Le16(header + 14);
  const std::uint32_t compression = Le32(header + 16);
  const std::uint64_t coloursUsed = Le32(header + 32);
  if (headerSize < sizeof header || width < 1 || width > MaxIconSide || doubleHeight < 2 || doubleHeight % 2 != 0 ||
      doubleHeight / 2 > MaxIconSide || planes != 1 || compression != 0)
    return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return false;
  // Up to 8 bits a pixel the table has an entry for each value unless the header names fewer;
  // above, it is there only where the header names one.
  const std::uint64_t tableLimit = bitCount <= 8 ? std::uint64_t{1} << bitCount : 256;
  if (coloursUsed > tableLimit) return false;
  const std::uint64_t colours = coloursUsed != 0 || bitCount > 8 ? coloursUsed : tableLimit;

  // All of these are small: the sides are capped above, the header by the image's size.
  const std::uint64_t rows = static_cast<std::uint64_t>(doubleHeight / 2);
  const std::uint64_t columns = static_cast<std::uint64_t>(width);
  const std::uint64_t colourStride = (columns * bitCount + 31) / 32 * 4;
  const std::uint64_t maskStride = (columns + 31) / 32 * 4;
  return image.Fits(0, headerSize) && image.Fits(0, headerSize + colours * 4 + (colourStride + maskStride) * rows);
}

}  // namespace

bool HoldsIconImage(const ByteSource& image) {
  unsigned char magic[sizeof PngSignature];
  if (image.Read(0, magic, sizeof magic) && std::memcmp(magic, PngSignature, sizeof magic) == 0) return HoldsPng(image);
  return HoldsDib(image);
}
