// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "pixmap.h"

// The first icon (index 0) of a file, as the window's icon is looked up on Linux, where executables
// carry no icon resources of their own. Two kinds of file hold one:
//
//  - an ELF file, 32- or 64-bit, little- or big-endian, with a section named "zirkelton_icon" whose
//    content is a complete .ico file (the build puts the program's icon there);
//  - a plain .ico file.
//
// Of the .ico, directory entry 0 is decoded: a PNG image, or a BMP image in the icon's DIB form
// (BITMAPINFOHEADER, uncompressed, 24 bits with the AND mask or 32 bits with alpha, rows bottom-up,
// the header's height counting the mask rows too). Images are at most 256 pixels a side.
//
// Returns null for anything else, without any output: no entry of that name, a directory, a
// device, a FIFO, an unreadable, truncated or malformed file. The file is outside input, so it is
// read piece by piece and only as far as needed, with every offset checked against the file's
// size. However large a file is or claims to be, at most about 1.3 MiB of it is read (the section
// headers and one image of at most 1 MiB), and about 3 MiB is allocated while decoding. The work
// is bounded as well: of a PNG image only the pixel data is inflated, and only until its last row
// is in, so at most the rows of a 256 by 256 image of 16-bit RGBA (513 KiB) come out of an icon
// however its data are compressed; an image whose data inflate to a gigabyte costs a few
// milliseconds.
// The path is relative to the current working directory unless absolute.
std::unique_ptr<Pixmap> ExtractIcon(const std::string& path);

// The same for a file's content held in memory.
std::unique_ptr<Pixmap> ExtractIconFromBytes(const unsigned char* data, std::size_t size);
