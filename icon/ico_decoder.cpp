// SPDX-License-Identifier: MIT
#include "ico_decoder.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "ico_directory.h"
#include "icon_image.h"
#include "png_loader.h"

namespace {

// Copies the signature and the chunks that decide the pixels: the critical ones (IHDR, PLTE, IDAT,
// IEND, and any unknown one, which libpng then refuses) and tRNS. Text, colour profiles and the
// like are left out, since the decoder applies none of them and libpng would inflate each
// compressed one to up to 8 MB and keep it. Every chunk must lie wholly inside the image, so no
// length field makes libpng allocate more than the image holds. False unless IEND is reached.
bool KeepPixelChunks(const std::vector<unsigned char>& png, std::vector<unsigned char>& kept) {
  constexpr std::size_t ChunkFrame = 12;  // length, type and CRC
  kept.assign(png.begin(), png.begin() + sizeof PngSignature);
  std::size_t at = sizeof PngSignature;
  for (;;) {
    if (png.size() - at < ChunkFrame) return false;
    const std::size_t length = Be32(&png[at]);
    if (length > png.size() - at - ChunkFrame) return false;
    const unsigned char* type = &png[at + 4];
    const bool critical = (type[0] & 0x20) == 0;
    const auto chunkBegin = png.begin() + static_cast<std::ptrdiff_t>(at);
    if (critical || std::memcmp(type, "tRNS", 4) == 0)
      kept.insert(kept.end(), chunkBegin, chunkBegin + static_cast<std::ptrdiff_t>(ChunkFrame + length));
    at += ChunkFrame + length;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
  }
}

std::unique_ptr<Pixmap> DecodePngIcon(const std::vector<unsigned char>& png) {
  // IHDR is the first chunk, its width and height at bytes 16 and 20. Checking them here keeps
  // libpng from allocating rows for anything larger than an icon.
  if (png.size() < 24 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return nullptr;
  const std::uint32_t width = Be32(png.data() + 16);
  const std::uint32_t height = Be32(png.data() + 20);
  if (width == 0 || height == 0 || width > MaxIconSide || height > MaxIconSide) return nullptr;
  std::vector<unsigned char> kept;
  if (!KeepPixelChunks(png, kept)) return nullptr;
  return DecodePng(kept.data(), kept.size());
}

// The DIB of an icon: a BITMAPINFOHEADER (or a later, longer header), an optional colour table,
// the colour rows, then the AND mask with one bit a pixel. Both sets of rows run bottom-up, each
// padded to four bytes, and the header's height counts both, so it is twice the image's height.
std::unique_ptr<Pixmap> DecodeBmpIcon(const std::vector<unsigned char>& dib) {
  if (dib.size() < 40) return nullptr;
  const std::uint32_t headerSize = Le32(&dib[0]);
  const std::int64_t width = LeSigned32(&dib[4]);
  const std::int64_t doubleHeight = LeSigned32(&dib[8]);
  const std::uint32_t planes = Le16(&dib[12]);
  const std::uint32_t bitCount = Le16(&dib[14]);
  const std::uint32_t compression = Le32(&dib[16]);
  const std::uint32_t coloursUsed = Le32(&dib[32]);

  // A negative height (top-down rows) has no place in an icon; the compression must be none
  // (BI_RGB). A colour table is allowed but unused at 24 and 32 bits.
  if (headerSize < 40 || headerSize > dib.size()) return nullptr;
  if (width < 1 || width > MaxIconSide || doubleHeight < 2 || doubleHeight % 2 != 0 || doubleHeight / 2 > MaxIconSide)
    return nullptr;
  if (planes != 1 || (bitCount != 24 && bitCount != 32) || compression != 0 || coloursUsed > 256) return nullptr;

  // All of these are small: the sizes are capped above and the payload at 1 MiB.
  const std::size_t columns = static_cast<std::size_t>(width);
  const std::size_t rows = static_cast<std::size_t>(doubleHeight / 2);
  const std::size_t pixelBytes = bitCount / 8;
  const std::size_t colourStride = (columns * pixelBytes + 3) / 4 * 4;
  const std::size_t maskStride = (columns + 31) / 32 * 4;
  const std::size_t colourStart = headerSize + std::size_t{coloursUsed} * 4;
  const std::size_t maskStart = colourStart + colourStride * rows;
  const bool hasMask = maskStart + maskStride * rows <= dib.size();
  // The mask is required at 24 bits, where it is the only transparency there is.
  if (maskStart > dib.size() || (bitCount == 24 && !hasMask)) return nullptr;

  auto pixmap = std::make_unique<Pixmap>(static_cast<int>(columns), static_cast<int>(rows));
  bool anyAlpha = false;
  for (std::size_t y = 0; y < rows; ++y) {
    const unsigned char* from = &dib[colourStart + colourStride * (rows - 1 - y)];
    unsigned char* to = pixmap->Bytes.data() + y * static_cast<std::size_t>(pixmap->BytesPerRow);
    for (std::size_t x = 0; x < columns; ++x, from += pixelBytes, to += 4) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = bitCount == 32 ? from[3] : 0xFF;
      anyAlpha = anyAlpha || (bitCount == 32 && from[3] != 0);
    }
  }

  // At 24 bits, and at 32 bits when every alpha byte is zero (as writers older than alpha icons
  // leave it), transparency comes from the AND mask: a set bit is a transparent pixel. Without a
  // mask such a 32-bit image is opaque.
  if (!anyAlpha) {
    for (std::size_t y = 0; y < rows; ++y) {
      const unsigned char* mask = hasMask ? &dib[maskStart + maskStride * (rows - 1 - y)] : nullptr;
      unsigned char* to = pixmap->Bytes.data() + y * static_cast<std::size_t>(pixmap->BytesPerRow);
      for (std::size_t x = 0; x < columns; ++x) {
        const bool transparent = mask != nullptr && (mask[x / 8] >> (7 - x % 8) & 1) != 0;
        to[x * 4 + 3] = transparent ? 0x00 : 0xFF;
      }
    }
  }
  return pixmap;
}

}  // namespace

// Only entry 0 of the directory is read.
std::unique_ptr<Pixmap> DecodeIco(const ByteSource& ico) {
  if (!IcoImageCount(ico)) return nullptr;
  const auto image = IcoImageAt(ico, 0);
  if (!image) return nullptr;
  std::vector<unsigned char> payload(image->Size);
  if (!ico.Read(image->Offset, payload.data(), payload.size())) return nullptr;

  if (payload.size() >= sizeof PngSignature && std::memcmp(payload.data(), PngSignature, sizeof PngSignature) == 0)
    return DecodePngIcon(payload);
  return DecodeBmpIcon(payload);
}
