// SPDX-License-Identifier: MIT
#pragma once

// The finer pictures of images, for screens with more device pixels than pixels, premultiplied
// and ready to lay over what lies beneath, with no toolkit in them.

#include <cstdint>
#include <vector>

#include "finer_picture_store.h"

struct Pixmap;

struct DevicePicture {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;  // premultiplied 0xAARRGGBB, rows top-down
};

// An image, premultiplied (compositing.h): each colour channel times alpha / 255, truncated.
DevicePicture PremultipliedPicture(const Pixmap& image);

using FinerPictures = FinerPictureStore<DevicePicture>;

// The image's finer picture at `width` by `height` device pixels, averaged down by area where
// that is not its own size; null when the image has none.
const DevicePicture* FinerPictureAt(FinerPictures& finer, const Pixmap* image, int width, int height);
