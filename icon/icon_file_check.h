// SPDX-License-Identifier: MIT
#pragma once

#include "byte_source.h"

// Whether a file's icon structures may be handed to the platform's own icon reader (ExtractIconA
// on Windows), which takes them as they come: Wine's reads wherever they point. A file passes
// when its first icon is sound throughout, as far as that reader looks:
//
//  - a PE file (one that starts with "MZ"): everything FirstIconImages checks holds, and every
//    image it finds HoldsIconImage;
//  - an .ico file: its directory lies in the file with at most MaxIconImages entries, and every
//    entry's image lies in the file (IcoImageAt) and HoldsIconImage, since the reader picks the
//    image that suits the screen best, not the first.
//
// Every other file fails, an older executable or a cursor file among them.
bool IconFileIsSound(const ByteSource& file);
