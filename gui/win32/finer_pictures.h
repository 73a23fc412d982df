// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: finer pictures of images, for screens with more device pixels
// than pixels, premultiplied and ready to lay over what lies beneath.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

struct Pixmap;

struct DevicePicture {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;  // premultiplied 0xAARRGGBB, rows top-down
};

class FinerPictures {
 public:
  // Pairs an image with its picture at `scale` times its size, to be loaded from `url`; a later
  // pairing of the same image replaces the earlier one.
  void Pair(const Pixmap* image, std::string url, int scale);

  // The image's finer picture at `width` by `height` device pixels: loaded the first time it is
  // asked for, and scaled smoothly where that is not its own size. None when the image has no
  // finer picture or it does not load.
  const DevicePicture* At(const Pixmap* image, int width, int height);
  // Forgets every pairing and picture (the images of a run go with its window).
  void Forget() { Pictures.clear(); }

 private:
  struct Finer {
    std::string Url;
    int Scale = 1;
    bool Loaded = false;
    DevicePicture Picture;                // at Scale times the image's size, or empty
    std::deque<DevicePicture> Scaled;     // for other sizes; a deque keeps earlier ones in place
  };
  std::unordered_map<const Pixmap*, Finer> Pictures;
};
