// SPDX-License-Identifier: MIT
// The Win32 backend's pixels on screens of more dots an inch: where an edge lies in device pixels
// and which pixel a device pixel belongs to, and pictures scaled to such a screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "device_pixels.h"

namespace {

constexpr int Dpis[] = {96, 120, 144, 168, 192, 240, 288};

TEST(DevicePixels, EveryDevicePixelBelongsToThePixelBetweenWhoseEdgesItLies) {
  // So the native hit test and the routing in pixels find the same gadget, and a shape read back
  // is the shape that was set; negative places too (capture positions left of the window).
  for (const int dpi : Dpis) {
    SCOPED_TRACE(dpi);
    for (int pixel = -300; pixel <= 600; ++pixel) {
      ASSERT_LT(ToDevice(pixel, dpi), ToDevice(pixel + 1, dpi)) << pixel;
      for (int device = ToDevice(pixel, dpi); device < ToDevice(pixel + 1, dpi); ++device)
        ASSERT_EQ(ToPixels(device, dpi), pixel) << "device " << device;
      ASSERT_LE(FewestDevicePixels(10, dpi), ToDevice(pixel + 10, dpi) - ToDevice(pixel, dpi)) << pixel;
    }
  }
}

TEST(DevicePixels, EdgesAtWorkedScales) {
  struct Case {
    int Dpi, Pixels, Device;
  };
  const Case cases[] = {
      {96, 187, 187},  {144, 100, 150}, {144, 187, 281},  // 280.5 rounds up, as Qt's qRound does
      {144, -1, -1},   {192, 300, 600}, {120, 187, 234},  // 233.75
      {120, 186, 233}, {168, 210, 368},                   // 232.5 and 367.5
  };
  for (const Case& c : cases) EXPECT_EQ(ToDevice(c.Pixels, c.Dpi), c.Device) << c.Dpi << " dpi, " << c.Pixels;
  // Pointer positions are floored toward minus infinity, not truncated.
  EXPECT_EQ(ToPixels(-1, 144), -1);
  EXPECT_EQ(ToPixels(-2, 192), -1);
  EXPECT_EQ(ToPixels(-3, 192), -2);
  EXPECT_EQ(ToPixels(299, 144), 199);
}

std::uint32_t Pixel(int alpha, int red, int green, int blue) {
  return static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(red) << 16 |
         static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue);
}

TEST(DevicePixels, ScalingKeepsOneColourExactly) {
  // The wheel's finer picture from 400 to 300 at 150 %, the ring's 20 to 15, and larger.
  struct Case {
    int Width, Height, ToWidth, ToHeight;
  };
  const Case sizes[] = {{400, 400, 300, 300}, {20, 20, 15, 15}, {20, 20, 25, 25}, {10, 10, 30, 30}, {7, 3, 5, 11}};
  for (const std::uint32_t colour : {Pixel(255, 234, 59, 36), Pixel(128, 100, 3, 127), Pixel(0, 0, 0, 0)}) {
    for (const Case& c : sizes) {
      SCOPED_TRACE(std::to_string(c.Width) + " to " + std::to_string(c.ToWidth) + ", colour " + std::to_string(colour));
      const std::vector<std::uint32_t> picture(static_cast<std::size_t>(c.Width * c.Height), colour);
      const std::vector<std::uint32_t> scaled = ScaledPicture(picture, c.Width, c.Height, c.ToWidth, c.ToHeight);
      ASSERT_EQ(scaled.size(), static_cast<std::size_t>(c.ToWidth * c.ToHeight));
      for (const std::uint32_t pixel : scaled) ASSERT_EQ(pixel, colour);
    }
  }
}

TEST(DevicePixels, ScalingAveragesByAreaAndStaysPremultiplied) {
  // Opaque black, a transparent pixel, and two translucent ones, 4 by 1, to 3 by 1: each new pixel
  // covers 4/3 of an old one.
  const std::vector<std::uint32_t> row = {Pixel(255, 0, 0, 0), Pixel(0, 0, 0, 0), Pixel(90, 90, 30, 0),
                                          Pixel(200, 200, 200, 200)};
  const std::vector<std::uint32_t> scaled = ScaledPicture(row, 4, 1, 3, 1);
  ASSERT_EQ(scaled.size(), 3u);
  // (3·255 + 1·0) / 4 = 191.25; (2·0 + 2·90) / 4 = 45 and 15; (1·90 + 3·200) / 4 = 172.5, 157.5, 150.
  EXPECT_EQ(scaled[0], Pixel(191, 0, 0, 0));
  EXPECT_EQ(scaled[1], Pixel(45, 45, 15, 0));
  EXPECT_EQ(scaled[2], Pixel(173, 173, 158, 150));

  // No channel above its alpha, for pictures of every kind of pixel.
  std::vector<std::uint32_t> picture;
  for (int i = 0; i < 37 * 23; ++i) {
    const int alpha = (i * 73) % 256;
    picture.push_back(Pixel(alpha, alpha * ((i * 7) % 11) / 10, alpha * ((i * 3) % 5) / 4, alpha * (i % 2)));
  }
  for (const auto& [width, height] : {std::pair{15, 9}, std::pair{50, 31}}) {
    for (const std::uint32_t pixel : ScaledPicture(picture, 37, 23, width, height)) {
      const std::uint32_t alpha = pixel >> 24;
      ASSERT_LE(pixel >> 16 & 255, alpha);
      ASSERT_LE(pixel >> 8 & 255, alpha);
      ASSERT_LE(pixel & 255, alpha);
    }
  }
}

}  // namespace
