// SPDX-License-Identifier: MIT
#include "ico_directory.h"

namespace {

// Entry i begins at 6 + 16 * i; a count of 3 makes a directory of 54 bytes.
constexpr std::uint64_t DirectoryHeader = 6, EntrySize = 16;

}  // namespace

std::optional<std::uint32_t> IcoImageCount(const ByteSource& ico) {
  unsigned char head[DirectoryHeader];
  if (!ico.Read(0, head, sizeof head)) return std::nullopt;
  const std::uint32_t count = Le16(head + 4);
  if (Le16(head) != 0 || Le16(head + 2) != 1 || count == 0) return std::nullopt;
  // No sum can wrap: a 16-bit count gives at most 6 + 16 * 65535 = 1048566 bytes, which Fits then
  // checks against the file.
  if (!ico.Fits(0, DirectoryHeader + EntrySize * count)) return std::nullopt;
  return count;
}

std::optional<ByteRange> IcoImageAt(const ByteSource& ico, std::uint32_t index) {
  unsigned char head[DirectoryHeader];
  unsigned char entry[EntrySize];
  if (!ico.Read(0, head, sizeof head) || !ico.Read(DirectoryHeader + EntrySize * index, entry, sizeof entry))
    return std::nullopt;
  // The image lies after the whole directory; one that overlaps it is not an image.
  const std::uint64_t directorySize = DirectoryHeader + EntrySize * Le16(head + 4);
  const std::uint64_t size = Le32(entry + 8);
  const std::uint64_t offset = Le32(entry + 12);
  // With a count of 1 the directory is 22 bytes, so offset 22 and size 4000 pass in a file of 4022
  // bytes or more, while offset 6 overlaps the entry and is refused.
  if (size == 0 || size > MaxIconImageBytes || offset < directorySize || !ico.Fits(offset, size)) return std::nullopt;
  return ByteRange{offset, size};
}
