// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only: the copy of an image that panels paint from.

#include <QImage>

struct Pixmap;

// Each colour channel times alpha / 255, truncated toward zero.
QImage PremultipliedCopy(const Pixmap& image);
