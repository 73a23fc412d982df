// SPDX-License-Identifier: MIT
#pragma once

// A panel's composed picture, one for each panel in the gadget tree: what the panel shows, opaque,
// in whole numbers. That is what lies beneath it (the enclosing panel's composed picture at the
// panel's place, else the button face) with the panel's image laid over it in tiles from (0, 0),
// source-over. Sizes and places are in the device pixels of the screen it is composed for
// (gadget_tree.h says how the tree's pixels scale to them).
//
// When it is stale: the picture is composed again when, and only when, something it is made from
// differs from the last time: the button face, the picture beneath (by its count of compositions)
// or the panel's place on it, the panel's size, its image (by the tree's count of images set),
// or the screen (its dots an inch). So the wheel is laid over the button face once per wheel and
// screen, and a ring's picture once per place.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compositing.h"

// Rows of 0xAARRGGBB pixels, one after the other.
struct PixelRows {
  const std::uint32_t* Pixels = nullptr;
  int Width = 0, Height = 0;
  const std::uint32_t* Row(int y) const {
    return Pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
  }
};

class PanelPicture {
 public:
  struct Sources {
    std::uint32_t Face = 0;
    const PanelPicture* Beneath = nullptr;  // the enclosing panel's picture, composed already; or none
    int X = 0, Y = 0;                       // the panel's place in the enclosing panel
    int Width = 0, Height = 0;
    std::uint64_t Image = 0;  // which image the panel shows, as the tree counts the images set
    int Screen = 0;           // the screen's dots an inch
  };

  // The picture for `from`, composed again where it is stale. `tile(x, y)` gives the image's
  // premultiplied pixel at (x, y) of `tileWidth` by `tileHeight`; no image: a tile of no size.
  template <typename Tile>
  PixelRows Composed(const Sources& from, int tileWidth, int tileHeight, const Tile& tile) {
    const Key key{from.Face,   from.Beneath, from.Beneath != nullptr ? from.Beneath->Count : 0,
                  from.X,      from.Y,       from.Width,
                  from.Height, from.Image,   from.Screen};
    if (Count != 0 && key == MadeFrom) return Rows();
    MadeFrom = key;
    ++Count;
    Width = std::max(0, from.Width);
    Height = std::max(0, from.Height);
    Pixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), from.Face);
    if (from.Beneath != nullptr) CopyBeneath(*from.Beneath, from.X, from.Y);
    if (tileWidth > 0 && tileHeight > 0)
      for (int y = 0; y < Height; ++y) {
        std::uint32_t* row = Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
        const int tileY = y % tileHeight;
        for (int x = 0; x < Width; ++x) row[x] = SourceOver(tile(x % tileWidth, tileY), row[x]);
      }
    return Rows();
  }

  // The picture as last composed.
  PixelRows Rows() const { return {Pixels.data(), Width, Height}; }

 private:
  struct Key {
    std::uint32_t Face;
    const PanelPicture* Beneath;
    std::uint64_t BeneathCount;
    int X, Y, Width, Height;
    std::uint64_t Image;
    int Screen;
    bool operator==(const Key&) const = default;
  };

  // The enclosing picture's pixels at the panel's place, where the two overlap; the button face
  // stays where the panel reaches past it, which clips it there anyway.
  void CopyBeneath(const PanelPicture& beneath, int atX, int atY);

  std::vector<std::uint32_t> Pixels;
  int Width = 0, Height = 0;
  Key MadeFrom{};
  std::uint64_t Count = 0;  // compositions so far: what the pictures of the panels inside key on
};
