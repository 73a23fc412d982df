// SPDX-License-Identifier: MIT
#pragma once

// The finer pictures of images, for screens with more device pixels than pixels, as every backend
// keeps them: paired with an image by SetFinerPicture, loaded by the program's loader the first
// time a panel asks, and kept at each device size asked for. `Picture` is the backend's own kind of premultiplied
// picture; the backend says how to make one from the loaded file and how to scale one.

#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

#include "pixmap.h"
#include "toolkit.h"

template <typename Picture>
class FinerPictureStore {
 public:
  // Pairs an image with its picture at `scale` times its size, to be loaded by `load`; a later
  // pairing of the same image replaces the earlier one.
  void Pair(const Pixmap* image, PictureLoader load, int scale) {
    if (image == nullptr) return;
    Pictures[image] = Finer{std::move(load), scale, false, {}};
  }

  // The image's finer picture at `width` by `height` device pixels, or null when the image has
  // none or it does not load. `prepare(loaded)` makes the picture from the loaded file;
  // `scale(picture, width, height)` scales it smoothly where the sizes differ. A picture stays
  // where it is until Forget, so a panel may keep the pointer.
  template <typename Prepare, typename Scale>
  const Picture* At(const Pixmap* image, int width, int height, Prepare prepare, Scale scale) {
    const auto found = Pictures.find(image);
    if (found == Pictures.end()) return nullptr;
    Finer& finer = found->second;
    if (!finer.Loaded) {
      finer.Loaded = true;
      const std::unique_ptr<Pixmap> loaded = finer.Load ? finer.Load() : nullptr;
      // A picture that is not the image at its scale would show another picture: it is not used.
      if (loaded != nullptr && loaded->Width == image->Width * finer.Scale &&
          loaded->Height == image->Height * finer.Scale)
        finer.Sizes.push_back({loaded->Width, loaded->Height, prepare(*loaded)});
    }
    if (finer.Sizes.empty()) return nullptr;
    for (const Sized& sized : finer.Sizes)
      if (sized.Width == width && sized.Height == height) return &sized.Shown;
    // Scaled from the loaded picture, which is the first; premultiplied pixels keep the colours
    // of transparent ones out of the blend.
    finer.Sizes.push_back({width, height, scale(finer.Sizes.front().Shown, width, height)});
    return &finer.Sizes.back().Shown;
  }

  // Forgets every pairing and picture (the images of a run go with its window).
  void Forget() { Pictures.clear(); }

 private:
  struct Sized {
    int Width = 0, Height = 0;
    Picture Shown;
  };
  struct Finer {
    PictureLoader Load;
    int Scale = 1;
    bool Loaded = false;
    std::deque<Sized> Sizes;  // the loaded picture first, then its scaled copies
  };
  std::unordered_map<const Pixmap*, Finer> Pictures;
};
