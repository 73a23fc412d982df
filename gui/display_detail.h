// SPDX-License-Identifier: MIT
#pragma once

// Inside the toolkit layer only: finer display copies of images, for screens with more device
// pixels than pixels.

#include <QImage>
#include <QtGlobal>

#include <string>

struct Pixmap;

// Pairs an image with a picture of it at `scale` times its size, loaded from `url` when first
// needed; a later pairing of the same image replaces the earlier one.
void PairDetail(const Pixmap* image, std::string url, int scale);
// Forgets every pairing (the images of a run go with its window).
void ForgetDetails();

// The premultiplied display copy of the image's detail with as many pixels as the image covers on
// a screen of this device pixel ratio (so it draws one to one into the image's own size), scaled
// smoothly from the detail where their sizes differ. A null image when the image has no detail or
// its detail does not load.
const QImage& DetailAt(const Pixmap* image, qreal ratio);

// Each colour channel times alpha / 255, truncated toward zero.
QImage PremultipliedCopy(const Pixmap& image);
