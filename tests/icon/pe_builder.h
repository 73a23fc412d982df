// SPDX-License-Identifier: MIT
#pragma once

// Small PE files with one icon, laid out as a linker lays them out, and the places of the fields
// that tests change to break them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using PeBytes = std::vector<unsigned char>;

inline void PutLittle(PeBytes& bytes, std::size_t at, std::size_t width, std::uint64_t value) {
  for (std::size_t i = 0; i < width; ++i) bytes.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
}

inline std::uint64_t GetLittle(const PeBytes& bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{bytes.at(at + i)} << (8 * i);
  return value;
}

// The file: the DOS header, the PE headers, two sections (".text" at address 0x1000 and ".rsrc"
// at 0x2000, their bytes at 0x200 and 0x400 in the file). The resource tree: the root with RT_ICON
// and RT_GROUP_ICON; the images as icons 1 to n, each in language 0x409; one group, id 1, in
// language 0x409, listing the ids given. Then the data entries, the images and the group's list.
struct TestPe {
  PeBytes File;
  // Places in the file.
  std::size_t OptionalHeader = 0, ResourceEntry = 0, SectionTable = 0;
  std::size_t Root = 0;  // the resource section's bytes begin with the root directory
  std::size_t IconTypeEntry = 0, GroupTypeEntry = 0;
  std::size_t GroupNameDirectory = 0, GroupNameEntry = 0, GroupLanguageEntry = 0, GroupDataEntry = 0, GroupData = 0;
  std::vector<std::size_t> IconNameEntries, IconDataEntries, Images;

  static constexpr std::uint32_t SectionAddress = 0x2000, SectionFileOffset = 0x400;
  static constexpr std::size_t SectionHeader = 40;

  // The address in the loaded image of a place in the resource section's bytes.
  static std::uint32_t AddressOf(std::size_t place) {
    return static_cast<std::uint32_t>(SectionAddress + (place - SectionFileOffset));
  }
  // A directory entry's target, relative to the root, leading to a directory.
  static std::uint32_t ToDirectory(std::size_t offsetFromRoot) {
    return static_cast<std::uint32_t>(0x80000000u | offsetFromRoot);
  }
};

inline TestPe MakePe(const std::vector<PeBytes>& images, const std::vector<std::uint16_t>& groupIds, bool is64 = true) {
  TestPe pe;
  PeBytes& f = pe.File;
  f.assign(TestPe::SectionFileOffset, 0);
  f[0] = 'M';
  f[1] = 'Z';
  PutLittle(f, 0x3C, 4, 0x40);
  f[0x40] = 'P';
  f[0x41] = 'E';
  const std::size_t coff = 0x44;
  const std::size_t directories = is64 ? 112 : 96;
  const std::size_t optionalSize = directories + 16 * 8;
  PutLittle(f, coff, 2, is64 ? 0x8664 : 0x14C);
  PutLittle(f, coff + 2, 2, 2);
  PutLittle(f, coff + 16, 2, optionalSize);
  pe.OptionalHeader = coff + 20;
  PutLittle(f, pe.OptionalHeader, 2, is64 ? 0x20B : 0x10B);
  PutLittle(f, pe.OptionalHeader + directories - 4, 4, 16);
  pe.ResourceEntry = pe.OptionalHeader + directories + 2 * 8;
  pe.SectionTable = pe.OptionalHeader + optionalSize;

  // The resource section, its places relative to the root first.
  const std::size_t n = images.size();
  const std::size_t iconTypeDirectory = 32, groupTypeDirectory = iconTypeDirectory + 16 + 8 * n;
  const std::size_t iconNameDirectories = groupTypeDirectory + 24, groupNameDirectory = iconNameDirectories + 24 * n;
  const std::size_t dataEntries = groupNameDirectory + 24;
  std::size_t end = dataEntries + 16 * (n + 1);
  std::vector<std::size_t> imagePlaces;
  for (const PeBytes& image : images) {
    end = (end + 7) / 8 * 8;
    imagePlaces.push_back(end);
    end += image.size();
  }
  const std::size_t groupPlace = (end + 7) / 8 * 8;
  end = groupPlace + 6 + 14 * groupIds.size();
  const std::size_t fileSize = (end + 511) / 512 * 512;
  PeBytes r(fileSize, 0);
  const auto directory = [&](std::size_t at, std::size_t ids) { PutLittle(r, at + 14, 2, ids); };
  const auto entry = [&](std::size_t at, std::uint32_t name, std::uint32_t target) {
    PutLittle(r, at, 4, name);
    PutLittle(r, at + 4, 4, target);
  };
  const auto address = [](std::size_t offset) { return TestPe::SectionAddress + offset; };
  directory(0, 2);
  entry(16, 3, TestPe::ToDirectory(iconTypeDirectory));
  entry(24, 14, TestPe::ToDirectory(groupTypeDirectory));
  directory(iconTypeDirectory, n);
  for (std::size_t i = 0; i < n; ++i) {
    entry(iconTypeDirectory + 16 + 8 * i, static_cast<std::uint32_t>(i + 1),
          TestPe::ToDirectory(iconNameDirectories + 24 * i));
    directory(iconNameDirectories + 24 * i, 1);
    entry(iconNameDirectories + 24 * i + 16, 0x409, static_cast<std::uint32_t>(dataEntries + 16 * i));
    PutLittle(r, dataEntries + 16 * i, 4, address(imagePlaces[i]));
    PutLittle(r, dataEntries + 16 * i + 4, 4, images[i].size());
    std::copy(images[i].begin(), images[i].end(), r.begin() + static_cast<std::ptrdiff_t>(imagePlaces[i]));
  }
  directory(groupTypeDirectory, 1);
  entry(groupTypeDirectory + 16, 1, TestPe::ToDirectory(groupNameDirectory));
  directory(groupNameDirectory, 1);
  const std::size_t groupDataEntry = dataEntries + 16 * n;
  entry(groupNameDirectory + 16, 0x409, static_cast<std::uint32_t>(groupDataEntry));
  PutLittle(r, groupDataEntry, 4, address(groupPlace));
  PutLittle(r, groupDataEntry + 4, 4, 6 + 14 * groupIds.size());
  PutLittle(r, groupPlace + 2, 2, 1);
  PutLittle(r, groupPlace + 4, 2, groupIds.size());
  for (std::size_t k = 0; k < groupIds.size(); ++k) {
    const std::size_t at = groupPlace + 6 + 14 * k;
    PutLittle(r, at + 4, 2, 1);
    PutLittle(r, at + 6, 2, 32);
    const std::size_t index = groupIds[k] >= 1 && groupIds[k] <= n ? groupIds[k] - 1u : 0;
    PutLittle(r, at + 8, 4, n > 0 ? images[index].size() : 0);
    PutLittle(r, at + 12, 2, groupIds[k]);
  }

  const auto section = [&](std::size_t index, const char* name, std::uint32_t memorySize, std::uint32_t addressOf,
                           std::uint32_t size, std::uint32_t offset) {
    const std::size_t at = pe.SectionTable + TestPe::SectionHeader * index;
    for (std::size_t i = 0; name[i] != '\0'; ++i) f[at + i] = static_cast<unsigned char>(name[i]);
    PutLittle(f, at + 8, 4, memorySize);
    PutLittle(f, at + 12, 4, addressOf);
    PutLittle(f, at + 16, 4, size);
    PutLittle(f, at + 20, 4, offset);
  };
  section(0, ".text", 0x10, 0x1000, 0x200, 0x200);
  section(1, ".rsrc", static_cast<std::uint32_t>(end), TestPe::SectionAddress, static_cast<std::uint32_t>(fileSize),
          TestPe::SectionFileOffset);
  PutLittle(f, pe.ResourceEntry, 4, TestPe::SectionAddress);
  PutLittle(f, pe.ResourceEntry + 4, 4, end);

  const std::size_t base = TestPe::SectionFileOffset;
  f.insert(f.end(), r.begin(), r.end());
  pe.Root = base;
  pe.IconTypeEntry = base + 16;
  pe.GroupTypeEntry = base + 24;
  pe.GroupNameDirectory = base + groupNameDirectory;
  pe.GroupNameEntry = base + groupTypeDirectory + 16;
  pe.GroupLanguageEntry = base + groupNameDirectory + 16;
  pe.GroupDataEntry = base + groupDataEntry;
  pe.GroupData = base + groupPlace;
  for (std::size_t i = 0; i < n; ++i) {
    pe.IconNameEntries.push_back(base + iconTypeDirectory + 16 + 8 * i);
    pe.IconDataEntries.push_back(base + dataEntries + 16 * i);
    pe.Images.push_back(base + imagePlaces[i]);
  }
  return pe;
}
