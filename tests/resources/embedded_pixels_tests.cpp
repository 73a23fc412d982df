// SPDX-License-Identifier: MIT
// The embedded images hold exactly the generator's pixels, whichever way their rows are filtered,
// and every row is Sub-filtered, the filter that is cheapest to undo at start-up.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "embedded_images.h"
#include "finer_pictures.h"
#include "pixmap.h"
#include "png_loader.h"
#include "png_writer.h"
#include "resource_store.h"
#include "wheel_painting.h"

namespace {

// Paints a wheel from its control points; when they cannot be collected it returns a 0 by 0 image,
// which the pixel test's width assertion turns into a failure.
RgbaImage PaintedWheel(WheelIndex wheel, Blend between, RgbaImage (*paint)(const WheelColours&)) {
  WheelColours colours{between, {}, {}};
  if (!CollectControlPoints(wheel, colours)) return RgbaImage(0, 0);
  return paint(colours);
}

struct EmbeddedPicture {
  const char* Name;
  std::function<RgbaImage()> Paint;
};

// Each stored name is paired with the function that paints its pixels; the @2x entries use the
// finer painters.
const EmbeddedPicture Pictures[] = {
    {"_bin/Munsell.png", [] { return PaintedWheel(Munsell, Blend::LinearRgb, PaintWheel); }},
    {"_bin/Itten.png", [] { return PaintedWheel(Itten, Blend::LinearRgb, PaintWheel); }},
    {"_bin/Kueppers.png", [] { return PaintedWheel(Kueppers, Blend::ThroughHsv, PaintWheel); }},
    {"_bin/Selector.png", PaintRing},
    {"_bin/Munsell@2x.png", [] { return PaintedWheel(Munsell, Blend::LinearRgb, PaintFinerWheel); }},
    {"_bin/Itten@2x.png", [] { return PaintedWheel(Itten, Blend::LinearRgb, PaintFinerWheel); }},
    {"_bin/Kueppers@2x.png", [] { return PaintedWheel(Kueppers, Blend::ThroughHsv, PaintFinerWheel); }},
    {"_bin/Selector@2x.png", PaintFinerRing},
};

std::uint32_t BigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The image data of a PNG file, inflated: each row is its filter byte, then the filtered bytes.
std::vector<unsigned char> InflatedImageData(const unsigned char* file, std::size_t size, std::size_t expected) {
  std::vector<unsigned char> compressed;
  // Chunks start after the 8-byte signature; each is a 4-byte length, a 4-byte type, its data and
  // a 4-byte CRC, hence 12 + length. All IDAT data are joined, as the stream may be split across
  // chunks.
  for (std::size_t at = 8; at + 12 <= size;) {
    const std::uint32_t length = BigEndian32(file + at);
    if (std::string(reinterpret_cast<const char*>(file + at + 4), 4) == "IDAT")
      compressed.insert(compressed.end(), file + at + 8, file + at + 8 + length);
    at += 12 + length;
  }
  // One byte more than expected: a stream that inflates to exactly expected fits, one that is a
  // byte longer shows in the size, and a longer one makes uncompress fail and yields an empty
  // vector; the caller's size check fails in both latter cases.
  std::vector<unsigned char> inflated(expected + 1);
  uLongf inflatedSize = static_cast<uLongf>(inflated.size());
  if (uncompress(inflated.data(), &inflatedSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK)
    return {};
  inflated.resize(inflatedSize);
  return inflated;
}

class EmbeddedPixels : public testing::Test {
 protected:
  // Both sets of images are registered once per suite into the one shared store.
  static void SetUpTestSuite() {
    RegisterEmbeddedImages(Store);
    RegisterFinerPictures(Store);
  }
  static inline ResourceStore Store;
};

TEST_F(EmbeddedPixels, EveryPixelIsTheGeneratorsOwn) {
  for (const EmbeddedPicture& picture : Pictures) {
    SCOPED_TRACE(picture.Name);
    RgbaImage painted = picture.Paint();
    ASSERT_GT(painted.Width, 0);
    const std::unique_ptr<Pixmap> decoded = LoadPngImage(std::string("incbin::") + picture.Name, Store);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->Width, painted.Width);
    ASSERT_EQ(decoded->Height, painted.Height);
    int differing = 0;
    for (int y = 0; y < painted.Height; ++y)
      for (int x = 0; x < painted.Width; ++x) {
        const std::uint8_t* p = painted.Pixel(x, y);
        // The painted bytes R, G, B, A are packed as ReadPixel gives them: alpha in the top byte,
        // then red, green and blue.
        const std::uint32_t expected =
            std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        // Only the first differing pixel is reported; the count tells how many more there were.
        if (decoded->ReadPixel(x, y) != expected && differing++ == 0)
          ADD_FAILURE() << "first differing pixel (" << x << ", " << y << "): " << std::hex << decoded->ReadPixel(x, y)
                        << " instead of " << expected;
      }
    EXPECT_EQ(differing, 0) << "pixels differ";
  }
}

TEST_F(EmbeddedPixels, EveryRowIsSubFiltered) {
  constexpr unsigned char Sub = 1;
  for (const EmbeddedPicture& picture : Pictures) {
    SCOPED_TRACE(picture.Name);
    const ResourceData resource = Store.LookupResource(picture.Name);
    ASSERT_NE(resource.Data, nullptr);
    // Byte 16 is the IHDR width: 8 signature bytes, 4 of length, 4 of type. The width stands for
    // the height too, as each picture here is square; a row is its filter byte plus 4 bytes per
    // pixel, 1 + 200 * 4 = 801 for a wheel.
    const std::size_t side = BigEndian32(resource.Data + 16), rowBytes = 1 + side * 4;
    const std::vector<unsigned char> rows =
        InflatedImageData(resource.Data, static_cast<std::size_t>(resource.Size), side * rowBytes);
    ASSERT_EQ(rows.size(), side * rowBytes) << "the inflated image data hold every row";
    // Each row's first byte is its filter type.
    for (std::size_t y = 0; y < side; ++y) EXPECT_EQ(rows[y * rowBytes], Sub) << "row " << y;
  }
}

}  // namespace
