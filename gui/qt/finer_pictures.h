// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only: finer pictures of images, for screens with more device pixels than
// pixels, as premultiplied QImages.

#include <QImage>
#include <QtGlobal>

#include "finer_picture_store.h"

struct Pixmap;

using FinerPictures = FinerPictureStore<QImage>;

// The image's finer picture with as many pixels as the image covers on a screen of this device
// pixel ratio, so that it draws one to one into the image's own size; null when it has none.
const QImage* FinerPictureAt(FinerPictures& finer, const Pixmap* image, qreal ratio);
