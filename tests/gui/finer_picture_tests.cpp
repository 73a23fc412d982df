// SPDX-License-Identifier: MIT
// The finer pictures, at twice the size: embedded beside the four images without changing them,
// the same wheels and ring with finer detail, and the readout's colour kept where a ring reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "circle_point.h"
#include "embedded_images.h"
#include "pixel_channels.h"
#include "pixmap.h"
#include "png_loader.h"
#include "resource_store.h"

namespace {

constexpr int Scale = 2;

struct ImagePair {
  const char* Name;
  const char* Image;
  const char* Detail;
};

constexpr ImagePair Pairs[] = {
    {"Munsell", "incbin::_bin/Munsell.png", "incbin::_bin/Munsell@2x.png"},
    {"Itten", "incbin::_bin/Itten.png", "incbin::_bin/Itten@2x.png"},
    {"Kueppers", "incbin::_bin/Kueppers.png", "incbin::_bin/Kueppers@2x.png"},
    {"Selector", "Incbin::_bin/Selector.png", "incbin::_bin/Selector@2x.png"},
};
constexpr int WheelCount = 3;
constexpr int RingIndex = 3;

// Distance of a device pixel's centre from the wheel's centre, in pixels: pixel (100, 100) holds
// the centre in its middle, which is device (200.5, 200.5).
double FinerDistance(int i, int j) { return std::hypot(i - 200.5, j - 200.5) / Scale; }

class FinerPictures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEmbeddedImages(Store);
    RegisterFinerPictures(Store);
    for (int k = 0; k < 4; ++k) {
      Images[k] = LoadPngImage(Pairs[k].Image, Store);
      Details[k] = LoadPngImage(Pairs[k].Detail, Store);
    }
  }

  void SetUp() override {
    for (int k = 0; k < 4; ++k) {
      ASSERT_NE(Images[k], nullptr) << Pairs[k].Name;
      ASSERT_NE(Details[k], nullptr) << Pairs[k].Name;
    }
  }

  static inline ResourceStore Store;
  static inline std::unique_ptr<Pixmap> Images[4];
  static inline std::unique_ptr<Pixmap> Details[4];
};

}  // namespace

TEST_F(FinerPictures, EachIsTwiceTheSizeOfItsImage) {
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(Pairs[k].Name);
    EXPECT_EQ(Details[k]->Width, Images[k]->Width * Scale);
    EXPECT_EQ(Details[k]->Height, Images[k]->Height * Scale);
  }
}

TEST_F(FinerPictures, RegisteringThemLeavesTheFourImagesAsTheyAre) {
  ResourceStore four;
  RegisterEmbeddedImages(four);
  for (const char* name : {"_bin/Munsell.png", "_bin/Itten.png", "_bin/Kueppers.png", "_bin/Selector.png"}) {
    SCOPED_TRACE(name);
    const ResourceData alone = four.LookupResource(name), beside = Store.LookupResource(name);
    EXPECT_EQ(beside.Data, alone.Data);
    EXPECT_EQ(beside.Size, alone.Size);
  }
  // Registered after the four, the finer pictures cannot take their names, and the four stay first.
  ResourceStore finerFirst;
  RegisterFinerPictures(finerFirst);
  EXPECT_EQ(finerFirst.LookupResource("_bin/Munsell.png").Data, nullptr);
  EXPECT_EQ(four.LookupResource("_bin/Munsell@2x.png").Data, nullptr);
}

TEST_F(FinerPictures, WheelsShareOneDiscWithARimOneDevicePixelWide) {
  // Where the image's rim is half covered: beyond every pixel of alpha 128 or more, and short of
  // every pixel of 127 or less.
  double halfInside = 0, halfOutside = 200;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const double distance = std::hypot(x - 100, y - 100);
      if (Alpha(Images[0]->ReadPixel(x, y)) >= 128) halfInside = std::max(halfInside, distance);
      else halfOutside = std::min(halfOutside, distance);
    }
  }
  ASSERT_LT(halfInside, halfOutside);
  ASSERT_LT(halfOutside - halfInside, 0.05);
  for (int w = 0; w < WheelCount; ++w) {
    SCOPED_TRACE(Pairs[w].Name);
    const Pixmap& detail = *Details[w];
    int partial = 0;
    for (int j = 0; j < detail.Height; ++j) {
      for (int i = 0; i < detail.Width; ++i) {
        const int alpha = Alpha(detail.ReadPixel(i, j));
        ASSERT_EQ(alpha, Alpha(Details[0]->ReadPixel(i, j))) << i << "," << j;
        const double distance = FinerDistance(i, j);
        // Half covered where the image's rim is, opaque and transparent half a device pixel off.
        if (distance <= halfInside - 0.25) {
          ASSERT_EQ(alpha, 255) << i << "," << j;
        } else if (distance >= halfOutside + 0.25) {
          ASSERT_EQ(alpha, 0) << i << "," << j;
        }
        partial += alpha != 0 && alpha != 255;
      }
    }
    // A ring one device pixel wide round a circle of 200 device pixels' radius.
    EXPECT_LT(partial, 1400);
  }
}

TEST_F(FinerPictures, WheelsShowTheSameColoursAsTheirImages) {
  for (int w = 0; w < WheelCount; ++w) {
    SCOPED_TRACE(Pairs[w].Name);
    const Pixmap& image = *Images[w];
    const Pixmap& detail = *Details[w];
    int largest = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        const std::uint32_t pixel = image.ReadPixel(x, y);
        // Near the centre the colour turns fastest with the direction; transparent colours mean nothing.
        if (Alpha(pixel) != 255 || std::hypot(x - 100, y - 100) < 15) continue;
        for (int k = 0; k < Scale * Scale; ++k) {
          const std::uint32_t fine = detail.ReadPixel(x * Scale + k % Scale, y * Scale + k / Scale);
          for (int c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(Channel(fine, 16 - 8 * c) - Channel(pixel, 16 - 8 * c)));
        }
      }
    }
    EXPECT_LE(largest, 16);
  }
}

TEST_F(FinerPictures, WherePixelsAreReadTheirFourDevicePixelsKeepTheReadColour) {
  // Every angle a drag can give a ring: base angles -420 to 269 plus offsets 0 to 330.
  for (int w = 0; w < WheelCount; ++w) {
    SCOPED_TRACE(Pairs[w].Name);
    for (int angle = -420; angle <= 599; ++angle) {
      const int x = static_cast<int>(CirclePointX(angle, 90)), y = static_cast<int>(CirclePointY(angle, 90));
      const std::uint32_t read = Images[w]->ReadPixel(x, y);
      for (int k = 0; k < Scale * Scale; ++k)
        ASSERT_EQ(Details[w]->ReadPixel(x * Scale + k % Scale, y * Scale + k / Scale), read) << "angle " << angle;
    }
  }
}

TEST_F(FinerPictures, RingKeepsEveryPixelsAlphaOnAverageWithASharperLine) {
  const Pixmap& ring = *Images[RingIndex];
  const Pixmap& detail = *Details[RingIndex];
  double fineSquares = 0, doubledSquares = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const int alpha = Alpha(ring.ReadPixel(x, y));
      int sum = 0;
      for (int k = 0; k < Scale * Scale; ++k) {
        const std::uint32_t fine = detail.ReadPixel(x * Scale + k % Scale, y * Scale + k / Scale);
        EXPECT_EQ(fine & 0xFFFFFFu, 0u) << "black, at " << x << "," << y;
        sum += Alpha(fine);
        fineSquares += Alpha(fine) * Alpha(fine);
      }
      EXPECT_EQ(sum, Scale * Scale * alpha) << x << "," << y;
      doubledSquares += Scale * Scale * alpha * alpha;
    }
  }
  // The same alpha gathered on fewer device pixels than a doubled image spreads it over.
  EXPECT_GT(fineSquares, 1.15 * doubledSquares);
}
