// SPDX-License-Identifier: MIT
#include "elf_reader.h"

#include <cstring>
#include <vector>

namespace {

// An executable has a few dozen sections; 4096 headers are 256 KiB at 64 bytes each.
constexpr std::uint64_t MaxSections = 4096;

// Where the fields we need lie in the file header and in a section header. Words (offsets, sizes,
// flags) are 4 bytes wide in 32-bit files and 8 in 64-bit ones; a section's name and type lie at 0
// and 4 in both.
struct ElfLayout {
  std::size_t FileHeaderSize;
  std::size_t Word;
  std::size_t SectionTableOffset, SectionEntrySize, SectionCount, NameTableIndex;
  std::size_t SectionHeaderSize;
  std::size_t Flags, Offset, Size, Link;
};
constexpr ElfLayout Elf32{52, 4, 0x20, 0x2E, 0x30, 0x32, 40, 8, 16, 20, 24};
constexpr ElfLayout Elf64{64, 8, 0x28, 0x3A, 0x3C, 0x3E, 64, 8, 24, 32, 40};

constexpr std::uint64_t SectionTypeNull = 0, SectionTypeStringTable = 3, SectionTypeNoBits = 8;
constexpr std::uint64_t SectionFlagCompressed = 0x800;
constexpr std::uint64_t ExtendedIndex = 0xFFFF;  // SHN_XINDEX: the real value is in section 0
constexpr char IconSectionName[] = "zirkelton_icon";

struct Section {
  std::uint64_t Name, Type, Flags, Offset, Size, Link;
};

Section ReadSection(const unsigned char* header, const ElfLayout& layout, bool bigEndian) {
  return {Unsigned(header, 4, bigEndian),
          Unsigned(header + 4, 4, bigEndian),
          Unsigned(header + layout.Flags, layout.Word, bigEndian),
          Unsigned(header + layout.Offset, layout.Word, bigEndian),
          Unsigned(header + layout.Size, layout.Word, bigEndian),
          Unsigned(header + layout.Link, 4, bigEndian)};
}

// The name must lie wholly inside the name table, its terminating zero included.
bool HasIconName(const ByteSource& file, const Section& names, std::uint64_t nameOffset) {
  if (nameOffset >= names.Size || names.Size - nameOffset < sizeof IconSectionName) return false;
  char name[sizeof IconSectionName];
  return file.Read(names.Offset + nameOffset, name, sizeof name) &&
         std::memcmp(name, IconSectionName, sizeof name) == 0;
}

}  // namespace

std::optional<SectionRange> FindIconSection(const ByteSource& file) {
  unsigned char header[64];
  if (!file.Read(0, header, 16)) return std::nullopt;
  const unsigned fileClass = header[4], encoding = header[5], version = header[6];
  if ((fileClass != 1 && fileClass != 2) || (encoding != 1 && encoding != 2) || version != 1) return std::nullopt;
  const ElfLayout& layout = fileClass == 2 ? Elf64 : Elf32;
  const bool bigEndian = encoding == 2;
  if (!file.Read(0, header, layout.FileHeaderSize)) return std::nullopt;

  const std::uint64_t tableOffset = Unsigned(header + layout.SectionTableOffset, layout.Word, bigEndian);
  const std::uint64_t entrySize = Unsigned(header + layout.SectionEntrySize, 2, bigEndian);
  std::uint64_t count = Unsigned(header + layout.SectionCount, 2, bigEndian);
  std::uint64_t namesIndex = Unsigned(header + layout.NameTableIndex, 2, bigEndian);
  if (tableOffset == 0 || entrySize != layout.SectionHeaderSize) return std::nullopt;

  // A file with too many sections for the file header's fields keeps the count in section 0's
  // size and the name table's index in its link.
  unsigned char first[64];
  if (!file.Read(tableOffset, first, entrySize)) return std::nullopt;
  const Section zero = ReadSection(first, layout, bigEndian);
  if (count == 0) count = zero.Size;
  if (namesIndex == ExtendedIndex) namesIndex = zero.Link;
  if (count == 0 || count > MaxSections || namesIndex == 0 || namesIndex >= count) return std::nullopt;
  if (!file.Fits(tableOffset, count * entrySize)) return std::nullopt;

  std::vector<unsigned char> table(count * entrySize);
  if (!file.Read(tableOffset, table.data(), table.size())) return std::nullopt;
  const auto sectionAt = [&](std::uint64_t index) {
    return ReadSection(table.data() + index * entrySize, layout, bigEndian);
  };

  const Section names = sectionAt(namesIndex);
  if (names.Type != SectionTypeStringTable || !file.Fits(names.Offset, names.Size)) return std::nullopt;
  for (std::uint64_t index = 1; index < count; ++index) {
    const Section section = sectionAt(index);
    if (!HasIconName(file, names, section.Name)) continue;
    // The first section of that name decides; its bytes must be in the file, uncompressed.
    if (section.Type == SectionTypeNull || section.Type == SectionTypeNoBits ||
        (section.Flags & SectionFlagCompressed) != 0 || !file.Fits(section.Offset, section.Size))
      return std::nullopt;
    return SectionRange{section.Offset, section.Size};
  }
  return std::nullopt;
}
