// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "byte_source.h"
#include "pixmap.h"

// Decodes image 0 of an .ico: a PNG image, or a BMP image in the icon's DIB form. Null for
// anything else; see icon_extractor.h for what is accepted and what it may cost.
std::unique_ptr<Pixmap> DecodeIco(const ByteSource& ico);
