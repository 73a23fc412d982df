// SPDX-License-Identifier: MIT
// The premultiplied display copy that a panel's finer and scaled pictures are made from: each
// colour channel times alpha / 255, truncated toward zero, for every alpha and every channel value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "finer_pictures.h"
#include "pixmap.h"

namespace {

TEST(PremultipliedPicture, EveryChannelValueAtEveryAlphaIsPremultipliedWithTruncation) {
  // Column c, row a: red c, green 255 - c, blue c / 2, alpha a.
  Pixmap image(256, 256);
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) {
      std::uint8_t* p = image.Bytes.data() + static_cast<std::size_t>(a * image.BytesPerRow + c * 4);
      p[0] = static_cast<std::uint8_t>(c);
      p[1] = static_cast<std::uint8_t>(255 - c);
      p[2] = static_cast<std::uint8_t>(c / 2);
      p[3] = static_cast<std::uint8_t>(a);
    }
  const DevicePicture copy = PremultipliedPicture(image);
  ASSERT_EQ(copy.Width, 256);
  ASSERT_EQ(copy.Height, 256);
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) {
      const auto expected =
          static_cast<std::uint32_t>(a << 24 | c * a / 255 << 16 | (255 - c) * a / 255 << 8 | c / 2 * a / 255);
      ASSERT_EQ(copy.Pixels[static_cast<std::size_t>(a * 256 + c)], expected) << "channel " << c << ", alpha " << a;
    }
}

TEST(PremultipliedPicture, TheSourceStaysAsItWas) {
  Pixmap image(2, 1);
  const std::uint8_t bytes[] = {200, 100, 50, 128, 10, 20, 30, 255};
  std::copy(std::begin(bytes), std::end(bytes), image.Bytes.begin());
  PremultipliedPicture(image);
  EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), image.Bytes.begin()));
  EXPECT_EQ(image.ReadPixel(0, 0), 0x80C86432u);
}

}  // namespace
