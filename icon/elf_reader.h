// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "byte_source.h"

// Where a section lies in an ELF file, as checked against the file's size.
struct SectionRange {
  std::uint64_t Offset;
  std::uint64_t Size;
};

// The bytes of the first section named "zirkelton_icon" of an ELF file, 32- or 64-bit, little- or
// big-endian, or nothing: when the file is no ELF file, is truncated or malformed, has no section
// of that name, or when that section's bytes are not in the file uncompressed. At most 4096
// section headers are read.
std::optional<SectionRange> FindIconSection(const ByteSource& file);
