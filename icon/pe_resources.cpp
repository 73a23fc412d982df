// SPDX-License-Identifier: MIT
#include "pe_resources.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "ico_directory.h"

namespace {

constexpr std::uint32_t IconType = 3, GroupIconType = 14;
constexpr std::uint64_t MaxSections = 96;  // the format's own limit
constexpr std::uint64_t MaxLanguages = 16;
// A group's data: a 6-byte header and 14 bytes an image; more than the list is allowed, not much.
constexpr std::uint64_t GroupHeader = 6, GroupEntry = 14, MaxGroupBytes = 1 << 16;
constexpr std::uint64_t RawAlignment = 512;
constexpr std::uint64_t DirectoryHeader = 16, DirectoryEntry = 8, DataEntry = 16, SectionHeader = 40;
constexpr std::uint32_t HighBit = 0x80000000u;

// Where the resource section lies: its addresses in the loaded image, and where its bytes begin
// in the file.
struct Section {
  std::uint64_t Address;
  std::uint64_t End;  // one past its last address whose byte the file holds
  std::uint64_t FileOffset;
};

// The bytes of the resource section, read by their addresses and only inside the section.
class ResourceSection {
 public:
  ResourceSection(const ByteSource& file, Section section, std::uint64_t root)
      : file_(file), section_(section), root_(root) {}

  // Where `size` bytes at `address` lie in the file, if inside the section.
  std::optional<ByteRange> Range(std::uint64_t address, std::uint64_t size) const {
    if (address < section_.Address || address > section_.End || size > section_.End - address) return std::nullopt;
    return ByteRange{section_.FileOffset + (address - section_.Address), size};
  }

  // Reads at `offset` from the root directory, as the tree's entries give their places.
  bool ReadInTree(std::uint64_t offset, void* out, std::size_t count) const {
    const auto range = Range(root_ + offset, count);
    return range && file_.Read(range->Offset, out, count);
  }

 private:
  const ByteSource& file_;
  Section section_;
  std::uint64_t root_;
};

struct Entry {
  std::uint32_t Name;    // an id, or with the high bit the place of a name
  std::uint32_t Target;  // the place of a directory with the high bit, else of a data entry
};

bool IsNamed(const Entry& entry) { return (entry.Name & HighBit) != 0; }
std::uint32_t Place(const Entry& entry) { return entry.Target & ~HighBit; }

// The entries of the directory at `offset` from the root, each of which must lead to a directory
// or to data as `toDirectories` says.
std::optional<std::vector<Entry>> ReadDirectory(const ResourceSection& section, std::uint64_t offset,
                                                bool toDirectories) {
  unsigned char head[DirectoryHeader];
  if (!section.ReadInTree(offset, head, sizeof head)) return std::nullopt;
  const std::size_t named = Le16(head + 12), count = named + Le16(head + 14);
  std::vector<unsigned char> raw(count * DirectoryEntry);
  if (!section.ReadInTree(offset + DirectoryHeader, raw.data(), raw.size())) return std::nullopt;
  std::vector<Entry> entries;
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Entry entry{Le32(&raw[i * DirectoryEntry]), Le32(&raw[i * DirectoryEntry + 4])};
    if (IsNamed(entry) != (i < named) || ((entry.Target & HighBit) != 0) != toDirectories) return std::nullopt;
    if (i >= named && (entry.Name > 0xFFFF || (i > named && entry.Name <= entries.back().Name))) return std::nullopt;
    entries.push_back(entry);
  }
  return entries;
}

// The entry of an id, found by halving: ReadDirectory has checked that the ids ascend.
const Entry* FindId(const std::vector<Entry>& entries, std::uint32_t id) {
  const auto ids = std::find_if(entries.begin(), entries.end(), [](const Entry& entry) { return !IsNamed(entry); });
  const auto at = std::lower_bound(ids, entries.end(), id,
                                   [](const Entry& entry, std::uint32_t wanted) { return entry.Name < wanted; });
  return at != entries.end() && at->Name == id ? &*at : nullptr;
}

// Where the data of each language of a name lie, each of 1 to maxSize bytes.
std::optional<std::vector<ByteRange>> LanguageData(const ResourceSection& section, const Entry& name,
                                                   std::uint64_t maxSize) {
  const auto languages = ReadDirectory(section, Place(name), false);
  if (!languages || languages->empty() || languages->size() > MaxLanguages) return std::nullopt;
  std::vector<ByteRange> data;
  for (const Entry& language : *languages) {
    unsigned char entry[DataEntry];
    if (!section.ReadInTree(Place(language), entry, sizeof entry)) return std::nullopt;
    const std::uint64_t size = Le32(entry + 4);
    const auto range = size == 0 || size > maxSize ? std::nullopt : section.Range(Le32(entry), size);
    if (!range) return std::nullopt;
    data.push_back(*range);
  }
  return data;
}

// The resource section of a PE file, with the address of the resources' root directory.
std::optional<std::pair<Section, std::uint64_t>> FindResourceSection(const ByteSource& file) {
  unsigned char dos[64];
  if (!file.Read(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
  const std::uint64_t pe = Le32(dos + 0x3C);
  unsigned char coff[24];
  if (!file.Read(pe, coff, sizeof coff) || std::memcmp(coff, "PE\0\0", 4) != 0) return std::nullopt;
  const std::uint64_t sectionCount = Le16(coff + 6), optionalSize = Le16(coff + 20);
  if (sectionCount == 0 || sectionCount > MaxSections) return std::nullopt;

  // The data directories follow the optional header's fixed part, the resources' entry third.
  std::vector<unsigned char> optional(optionalSize);
  if (optional.size() < 2 || !file.Read(pe + sizeof coff, optional.data(), optional.size())) return std::nullopt;
  const std::uint32_t magic = Le16(&optional[0]);
  const std::size_t directories = magic == 0x10B ? 96 : magic == 0x20B ? 112 : 0;
  constexpr std::size_t ResourceEntry = 2 * 8;
  if (directories == 0 || optional.size() < directories + ResourceEntry + 8 || Le32(&optional[directories - 4]) < 3)
    return std::nullopt;
  const std::uint64_t root = Le32(&optional[directories + ResourceEntry]);
  if (root == 0) return std::nullopt;

  std::vector<unsigned char> table(sectionCount * SectionHeader);
  if (!file.Read(pe + sizeof coff + optionalSize, table.data(), table.size())) return std::nullopt;
  std::optional<Section> found;
  std::uint64_t previousEnd = 0;
  for (std::uint64_t i = 0; i < sectionCount; ++i) {
    const unsigned char* header = &table[i * SectionHeader];
    const std::uint64_t memorySize = Le32(header + 8), address = Le32(header + 12);
    const std::uint64_t fileSize = Le32(header + 16), fileOffset = Le32(header + 20);
    // One reader takes a section's extent from its size in memory, another from its size in the
    // file: neither may reach into the next section.
    if (address < previousEnd) return std::nullopt;
    previousEnd = address + std::max(memorySize, fileSize);
    const std::uint64_t end = address + (memorySize != 0 ? std::min(memorySize, fileSize) : fileSize);
    if (root < address || root >= end) continue;
    if (fileOffset % RawAlignment != 0 || !file.Fits(fileOffset, fileSize)) return std::nullopt;
    found = Section{address, end, fileOffset};
  }
  if (!found) return std::nullopt;
  return std::pair{*found, root};
}

}  // namespace

std::optional<std::vector<ByteRange>> FirstIconImages(const ByteSource& file) {
  const auto located = FindResourceSection(file);
  if (!located) return std::nullopt;
  const ResourceSection section(file, located->first, located->second);

  const auto types = ReadDirectory(section, 0, true);
  if (!types) return std::nullopt;
  const Entry* groupType = FindId(*types, GroupIconType);
  const Entry* iconType = FindId(*types, IconType);
  if (groupType == nullptr || iconType == nullptr) return std::nullopt;
  const auto groups = ReadDirectory(section, Place(*groupType), true);
  const auto icons = ReadDirectory(section, Place(*iconType), true);
  if (!groups || groups->empty() || !icons) return std::nullopt;
  const auto groupData = LanguageData(section, groups->front(), MaxGroupBytes);
  if (!groupData) return std::nullopt;

  // GRPICONDIR: reserved 0, type 1, the count; then the images, each with its id at 12.
  std::set<std::uint32_t> ids;
  for (const ByteRange& range : *groupData) {
    std::vector<unsigned char> group(range.Size);
    if (!file.Read(range.Offset, group.data(), group.size()) || group.size() < GroupHeader) return std::nullopt;
    const std::uint64_t count = Le16(&group[4]);
    if (Le16(&group[0]) != 0 || Le16(&group[2]) != 1 || count == 0 || count > MaxIconImages ||
        group.size() < GroupHeader + GroupEntry * count)
      return std::nullopt;
    for (std::uint64_t k = 0; k < count; ++k) ids.insert(Le16(&group[GroupHeader + GroupEntry * k + 12]));
  }
  std::vector<ByteRange> images;
  for (const std::uint32_t id : ids) {
    const Entry* icon = FindId(*icons, id);
    if (icon == nullptr) return std::nullopt;
    const auto data = LanguageData(section, *icon, MaxIconImageBytes);
    if (!data) return std::nullopt;
    images.insert(images.end(), data->begin(), data->end());
  }
  return images;
}
