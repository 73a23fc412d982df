// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only: finer pictures of images, for screens with more device pixels than
// pixels.

#include <QImage>
#include <QSize>
#include <QtGlobal>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct Pixmap;

class FinerPictures {
 public:
  // Pairs an image with its picture at `scale` times its size, to be loaded from `url`; a later
  // pairing of the same image replaces the earlier one.
  void Pair(const Pixmap* image, std::string url, int scale);

  // The premultiplied finer picture of the image with as many pixels as the image covers on a
  // screen of this device pixel ratio, so that it draws one to one into the image's own size:
  // loaded the first time it is asked for, and scaled smoothly where the sizes differ. A null
  // image when the image has no finer picture or it does not load.
  const QImage& At(const Pixmap* image, qreal ratio);
  // Forgets every pairing and picture (the images of a run go with its window).
  void Forget() { Pictures.clear(); }

 private:
  struct Finer {
    std::string Url;
    int Scale = 1;
    bool Loaded = false;
    QImage Premultiplied;                          // at Scale times the image's size
    std::vector<std::pair<QSize, QImage>> Scaled;  // for other ratios, by device size
  };
  std::unordered_map<const Pixmap*, Finer> Pictures;
  const QImage None;
};
