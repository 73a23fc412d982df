// SPDX-License-Identifier: MIT
// The premultiplied display copy that a panel paints from: each colour channel times alpha / 255,
// truncated toward zero, for every alpha and every channel value.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <iterator>

#include "display_copy.h"
#include "pixmap.h"

namespace {

TEST(DisplayCopy, EveryChannelValueAtEveryAlphaIsPremultipliedWithTruncation) {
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
  const QImage copy = PremultipliedCopy(image);
  ASSERT_EQ(copy.format(), QImage::Format_ARGB32_Premultiplied);
  ASSERT_EQ(copy.size(), QSize(256, 256));
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) {
      const QRgb expected = qRgba(c * a / 255, (255 - c) * a / 255, c / 2 * a / 255, a);
      const QRgb actual = reinterpret_cast<const QRgb*>(copy.constScanLine(a))[c];
      ASSERT_EQ(actual, expected) << "channel " << c << ", alpha " << a;
    }
}

TEST(DisplayCopy, TheSourceStaysAsItWas) {
  Pixmap image(2, 1);
  const std::uint8_t bytes[] = {200, 100, 50, 128, 10, 20, 30, 255};
  std::copy(std::begin(bytes), std::end(bytes), image.Bytes.begin());
  PremultipliedCopy(image);
  EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), image.Bytes.begin()));
  EXPECT_EQ(image.ReadPixel(0, 0), 0x80C86432u);
}

}  // namespace
