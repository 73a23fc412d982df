// SPDX-License-Identifier: MIT
#pragma once

#include "byte_source.h"

// The eight bytes a PNG file starts with: an icon image that starts with them is a PNG, any other
// a DIB.
inline constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Whether the bytes of one icon image, from an .ico or from a PE file's icon resource, describe
// an image that they hold whole, at most MaxIconSide pixels a side:
//
//  - a PNG whose first chunk is an IHDR of such a size (the decoder that reads it reads every
//    further chunk against the image's size);
//  - a DIB: a BITMAPINFOHEADER or a later, longer header, one plane, 1, 4, 8, 16, 24 or 32 bits a
//    pixel, uncompressed, the height counting the AND mask's rows too, then a colour table of at
//    most 256 entries, the colour rows and the mask rows, each row padded to four bytes, all of
//    them inside the image.
//
// Only the header is read. It is what the platform's own icon reader takes the image's layout
// from, so an image that passes sends it no further than the image's end.
bool HoldsIconImage(const ByteSource& image);
