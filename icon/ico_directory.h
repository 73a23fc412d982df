// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "byte_source.h"

// What one icon image may be: the program's own icon is a 64 by 64 PNG of a few kilobytes, and
// the icon formats themselves stop at 256 pixels a side.
constexpr std::uint64_t MaxIconImageBytes = 1 << 20;
constexpr std::uint32_t MaxIconSide = 256;
// The most images one icon may hold where all of them are checked: one for each size and colour
// depth of each screen is a few dozen.
constexpr std::uint32_t MaxIconImages = 256;

// An .ico file starts with its directory: ICONDIR (reserved 0, type 1, a 16-bit count), then
// count entries of 16 bytes, each giving the size and the offset of its image from the start of
// the .ico (at 8 and 12).
//
// The number of entries, or nothing where the header is no icon directory, the count is 0 or the
// directory does not fit in the file.
std::optional<std::uint32_t> IcoImageCount(const ByteSource& ico);

// Where image `index` of the directory lies, or nothing where it is empty, larger than
// MaxIconImageBytes, overlaps the directory or reaches past the end of the file. The caller has
// taken the count from IcoImageCount.
std::optional<ByteRange> IcoImageAt(const ByteSource& ico, std::uint32_t index);
