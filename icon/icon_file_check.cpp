// SPDX-License-Identifier: MIT
#include "icon_file_check.h"

#include <vector>

#include "ico_directory.h"
#include "icon_image.h"
#include "pe_resources.h"

// A file shorter than two bytes fails here, before either path is tried.
bool IconFileIsSound(const ByteSource& file) {
  unsigned char magic[2];
  if (!file.Read(0, magic, sizeof magic)) return false;
  std::vector<ByteRange> images;
  if (magic[0] == 'M' && magic[1] == 'Z') {
    auto found = FirstIconImages(file);
    if (!found) return false;
    images = std::move(*found);
  } else {
    const auto count = IcoImageCount(file);
    // A missing directory, or one with more than MaxIconImages entries, fails before any image is
    // read, so this loop runs at most MaxIconImages times.
    if (!count || *count > MaxIconImages) return false;
    for (std::uint32_t i = 0; i < *count; ++i) {
      const auto image = IcoImageAt(file, i);
      if (!image) return false;
      images.push_back(*image);
    }
  }
  // Every image is located before any is checked; each one is read through a Slice of its own
  // range, so the header that HoldsIconImage reads at 0 is that image's own.
  for (const ByteRange& image : images)
    if (!HoldsIconImage(Slice(file, image.Offset, image.Size))) return false;
  return true;
}
