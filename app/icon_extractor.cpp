// SPDX-License-Identifier: MIT
#include "icon_extractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "png_loader.h"

namespace {

// What a file can make us read or allocate. The program's own icon is a 64 by 64 PNG of a few
// kilobytes, in an executable of a few dozen sections; the icon format itself stops at 256 pixels.
constexpr std::uint64_t MaxPayload = 1 << 20;  // bytes of the one icon image
constexpr std::uint64_t MaxSections = 4096;    // ELF section headers, 256 KiB at 64 bytes each
constexpr std::uint32_t MaxSide = 256;         // pixels, width and height alike

// Where the bytes come from: a file, read piece by piece, or a buffer in memory. A read either
// fills all count bytes from inside Size() or fails; nothing outside is ever touched.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;

  // Written so that no sum can wrap, whatever offset and count are.
  bool Fits(std::uint64_t offset, std::uint64_t count) const {
    return count <= Size() && offset <= Size() - count;
  }

  bool Read(std::uint64_t offset, void* out, std::size_t count) const {
    if (!Fits(offset, count)) return false;
    return count == 0 || ReadInside(offset, out, count);
  }

 private:
  virtual bool ReadInside(std::uint64_t offset, void* out, std::size_t count) const = 0;
};

class MemorySource final : public ByteSource {
 public:
  MemorySource(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t Size() const override { return size_; }

 private:
  bool ReadInside(std::uint64_t offset, void* out, std::size_t count) const override {
    std::memcpy(out, data_ + offset, count);
    return true;
  }

  const unsigned char* data_;
  std::size_t size_;
};

// pread rather than mmap: a file that shrinks while we read it gives a short read, not SIGBUS.
class FileSource final : public ByteSource {
 public:
  FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  std::uint64_t Size() const override { return size_; }

 private:
  bool ReadInside(std::uint64_t offset, void* out, std::size_t count) const override {
    auto* to = static_cast<unsigned char*>(out);
    while (count > 0) {
      const ssize_t got = pread(fd_, to, count, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      to += got;
      offset += static_cast<std::uint64_t>(got);
      count -= static_cast<std::size_t>(got);
    }
    return true;
  }

  int fd_;
  std::uint64_t size_;
};

// A range of another source, seen as a source of its own: an .ico inside an ELF section.
class Slice final : public ByteSource {
 public:
  // The caller has checked that the range fits the source.
  Slice(const ByteSource& source, std::uint64_t start, std::uint64_t size)
      : source_(source), start_(start), size_(size) {}
  std::uint64_t Size() const override { return size_; }

 private:
  bool ReadInside(std::uint64_t offset, void* out, std::size_t count) const override {
    return source_.Read(start_ + offset, out, count);
  }

  const ByteSource& source_;
  std::uint64_t start_;
  std::uint64_t size_;
};

std::uint64_t Unsigned(const unsigned char* p, std::size_t width, bool bigEndian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | p[bigEndian ? i : width - 1 - i];
  return value;
}

std::uint32_t Le16(const unsigned char* p) { return static_cast<std::uint32_t>(Unsigned(p, 2, false)); }
std::uint32_t Le32(const unsigned char* p) { return static_cast<std::uint32_t>(Unsigned(p, 4, false)); }
std::uint32_t Be32(const unsigned char* p) { return static_cast<std::uint32_t>(Unsigned(p, 4, true)); }

// The conversion to a signed type is modular since C++20, so 0xFFFFFFFF is -1.
std::int64_t LeSigned32(const unsigned char* p) { return static_cast<std::int32_t>(Le32(p)); }

// ---- Icon images -------------------------------------------------------------------------------

constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Copies the signature and the chunks that decide the pixels: the critical ones (IHDR, PLTE, IDAT,
// IEND, and any unknown one, which libpng then refuses) and tRNS. Text, colour profiles and the
// like are left out, since the decoder applies none of them and libpng would inflate each
// compressed one to up to 8 MB and keep it. Every chunk must lie wholly inside the image, so no
// length field makes libpng allocate more than the image holds. False unless IEND is reached.
bool KeepPixelChunks(const std::vector<unsigned char>& png, std::vector<unsigned char>& kept) {
  constexpr std::size_t ChunkFrame = 12;  // length, type and CRC
  kept.assign(png.begin(), png.begin() + sizeof PngSignature);
  std::size_t at = sizeof PngSignature;
  for (;;) {
    if (png.size() - at < ChunkFrame) return false;
    const std::size_t length = Be32(&png[at]);
    if (length > png.size() - at - ChunkFrame) return false;
    const unsigned char* type = &png[at + 4];
    const bool critical = (type[0] & 0x20) == 0;
    const auto chunkBegin = png.begin() + static_cast<std::ptrdiff_t>(at);
    if (critical || std::memcmp(type, "tRNS", 4) == 0)
      kept.insert(kept.end(), chunkBegin, chunkBegin + static_cast<std::ptrdiff_t>(ChunkFrame + length));
    at += ChunkFrame + length;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
  }
}

std::unique_ptr<Pixmap> DecodePngIcon(const std::vector<unsigned char>& png) {
  // IHDR is the first chunk, its width and height at bytes 16 and 20. Checking them here keeps
  // libpng from allocating rows for anything larger than an icon.
  if (png.size() < 24 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return nullptr;
  const std::uint32_t width = Be32(png.data() + 16);
  const std::uint32_t height = Be32(png.data() + 20);
  if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) return nullptr;
  std::vector<unsigned char> kept;
  if (!KeepPixelChunks(png, kept)) return nullptr;
  return DecodePng(kept.data(), kept.size());
}

// The DIB of an icon: a BITMAPINFOHEADER (or a later, longer header), an optional colour table,
// the colour rows, then the AND mask with one bit a pixel. Both sets of rows run bottom-up, each
// padded to four bytes, and the header's height counts both, so it is twice the image's height.
std::unique_ptr<Pixmap> DecodeBmpIcon(const std::vector<unsigned char>& dib) {
  if (dib.size() < 40) return nullptr;
  const std::uint32_t headerSize = Le32(&dib[0]);
  const std::int64_t width = LeSigned32(&dib[4]);
  const std::int64_t doubleHeight = LeSigned32(&dib[8]);
  const std::uint32_t planes = Le16(&dib[12]);
  const std::uint32_t bitCount = Le16(&dib[14]);
  const std::uint32_t compression = Le32(&dib[16]);
  const std::uint32_t coloursUsed = Le32(&dib[32]);

  // A negative height (top-down rows) has no place in an icon; the compression must be none
  // (BI_RGB). A colour table is allowed but unused at 24 and 32 bits.
  if (headerSize < 40 || headerSize > dib.size()) return nullptr;
  if (width < 1 || width > MaxSide || doubleHeight < 2 || doubleHeight % 2 != 0 || doubleHeight / 2 > MaxSide)
    return nullptr;
  if (planes != 1 || (bitCount != 24 && bitCount != 32) || compression != 0 || coloursUsed > 256) return nullptr;

  // All of these are small: the sizes are capped above and the payload at 1 MiB.
  const std::size_t columns = static_cast<std::size_t>(width);
  const std::size_t rows = static_cast<std::size_t>(doubleHeight / 2);
  const std::size_t pixelBytes = bitCount / 8;
  const std::size_t colourStride = (columns * pixelBytes + 3) / 4 * 4;
  const std::size_t maskStride = (columns + 31) / 32 * 4;
  const std::size_t colourStart = headerSize + std::size_t{coloursUsed} * 4;
  const std::size_t maskStart = colourStart + colourStride * rows;
  const bool hasMask = maskStart + maskStride * rows <= dib.size();
  // The mask is required at 24 bits, where it is the only transparency there is.
  if (maskStart > dib.size() || (bitCount == 24 && !hasMask)) return nullptr;

  auto pixmap = std::make_unique<Pixmap>(static_cast<int>(columns), static_cast<int>(rows));
  bool anyAlpha = false;
  for (std::size_t y = 0; y < rows; ++y) {
    const unsigned char* from = &dib[colourStart + colourStride * (rows - 1 - y)];
    unsigned char* to = pixmap->Bytes.data() + y * static_cast<std::size_t>(pixmap->BytesPerRow);
    for (std::size_t x = 0; x < columns; ++x, from += pixelBytes, to += 4) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = bitCount == 32 ? from[3] : 0xFF;
      anyAlpha = anyAlpha || (bitCount == 32 && from[3] != 0);
    }
  }

  // At 24 bits, and at 32 bits when every alpha byte is zero (as writers older than alpha icons
  // leave it), transparency comes from the AND mask: a set bit is a transparent pixel. Without a
  // mask such a 32-bit image is opaque.
  if (!anyAlpha) {
    for (std::size_t y = 0; y < rows; ++y) {
      const unsigned char* mask = hasMask ? &dib[maskStart + maskStride * (rows - 1 - y)] : nullptr;
      unsigned char* to = pixmap->Bytes.data() + y * static_cast<std::size_t>(pixmap->BytesPerRow);
      for (std::size_t x = 0; x < columns; ++x) {
        const bool transparent = mask != nullptr && (mask[x / 8] >> (7 - x % 8) & 1) != 0;
        to[x * 4 + 3] = transparent ? 0x00 : 0xFF;
      }
    }
  }
  return pixmap;
}

// An .ico: ICONDIR (reserved 0, type 1, count), then count entries of 16 bytes, each giving the
// size and the offset of its image from the start of the .ico. Only entry 0 is read.
std::unique_ptr<Pixmap> DecodeIco(const ByteSource& ico) {
  constexpr std::uint64_t DirectoryHeader = 6, EntrySize = 16;
  unsigned char head[DirectoryHeader + EntrySize];
  if (!ico.Read(0, head, sizeof head)) return nullptr;
  const std::uint64_t count = Le16(head + 4);
  if (Le16(head) != 0 || Le16(head + 2) != 1 || count == 0) return nullptr;
  const std::uint64_t directorySize = DirectoryHeader + EntrySize * count;
  if (!ico.Fits(0, directorySize)) return nullptr;

  // The image lies after the whole directory; one that overlaps it is not an image.
  const std::uint64_t payloadSize = Le32(head + DirectoryHeader + 8);
  const std::uint64_t payloadOffset = Le32(head + DirectoryHeader + 12);
  if (payloadSize == 0 || payloadSize > MaxPayload || payloadOffset < directorySize ||
      !ico.Fits(payloadOffset, payloadSize))
    return nullptr;
  std::vector<unsigned char> payload(payloadSize);
  if (!ico.Read(payloadOffset, payload.data(), payload.size())) return nullptr;

  if (payload.size() >= sizeof PngSignature && std::memcmp(payload.data(), PngSignature, sizeof PngSignature) == 0)
    return DecodePngIcon(payload);
  return DecodeBmpIcon(payload);
}

// ---- ELF files ---------------------------------------------------------------------------------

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

std::unique_ptr<Pixmap> ExtractFromElf(const ByteSource& file) {
  unsigned char header[64];
  if (!file.Read(0, header, 16)) return nullptr;
  const unsigned fileClass = header[4], encoding = header[5], version = header[6];
  if ((fileClass != 1 && fileClass != 2) || (encoding != 1 && encoding != 2) || version != 1) return nullptr;
  const ElfLayout& layout = fileClass == 2 ? Elf64 : Elf32;
  const bool bigEndian = encoding == 2;
  if (!file.Read(0, header, layout.FileHeaderSize)) return nullptr;

  const std::uint64_t tableOffset = Unsigned(header + layout.SectionTableOffset, layout.Word, bigEndian);
  const std::uint64_t entrySize = Unsigned(header + layout.SectionEntrySize, 2, bigEndian);
  std::uint64_t count = Unsigned(header + layout.SectionCount, 2, bigEndian);
  std::uint64_t namesIndex = Unsigned(header + layout.NameTableIndex, 2, bigEndian);
  if (tableOffset == 0 || entrySize != layout.SectionHeaderSize) return nullptr;

  // A file with too many sections for the file header's fields keeps the count in section 0's
  // size and the name table's index in its link.
  unsigned char first[64];
  if (!file.Read(tableOffset, first, entrySize)) return nullptr;
  const Section zero = ReadSection(first, layout, bigEndian);
  if (count == 0) count = zero.Size;
  if (namesIndex == ExtendedIndex) namesIndex = zero.Link;
  if (count == 0 || count > MaxSections || namesIndex == 0 || namesIndex >= count) return nullptr;
  if (!file.Fits(tableOffset, count * entrySize)) return nullptr;

  std::vector<unsigned char> table(count * entrySize);
  if (!file.Read(tableOffset, table.data(), table.size())) return nullptr;
  const auto sectionAt = [&](std::uint64_t index) {
    return ReadSection(table.data() + index * entrySize, layout, bigEndian);
  };

  const Section names = sectionAt(namesIndex);
  if (names.Type != SectionTypeStringTable || !file.Fits(names.Offset, names.Size)) return nullptr;
  for (std::uint64_t index = 1; index < count; ++index) {
    const Section section = sectionAt(index);
    if (!HasIconName(file, names, section.Name)) continue;
    // The first section of that name decides; its bytes must be in the file, uncompressed.
    if (section.Type == SectionTypeNull || section.Type == SectionTypeNoBits ||
        (section.Flags & SectionFlagCompressed) != 0 || !file.Fits(section.Offset, section.Size))
      return nullptr;
    return DecodeIco(Slice(file, section.Offset, section.Size));
  }
  return nullptr;
}

std::unique_ptr<Pixmap> ExtractFrom(const ByteSource& file) {
  unsigned char magic[4];
  if (!file.Read(0, magic, sizeof magic)) return nullptr;
  if (std::memcmp(magic, "\x7F" "ELF", 4) == 0) return ExtractFromElf(file);
  return DecodeIco(file);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<Pixmap> ExtractIcon(const std::string& path) {
  // A name with a zero byte in it cannot be passed on whole, so it names no file.
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;

  // Looked at before opening, so that a FIFO or a device is never opened at all: opening either can
  // block or have effects of its own.
  struct stat entry {};
  if (stat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) return nullptr;

  // O_NONBLOCK also keeps open from waiting, should the entry have become a FIFO since, or should
  // another process hold a lease on the file. The descriptor's own fstat is what counts.
  const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0 || fstat(fd.Get(), &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_size < 0) return nullptr;
  return ExtractFrom(FileSource(fd.Get(), static_cast<std::uint64_t>(entry.st_size)));
}

std::unique_ptr<Pixmap> ExtractIconFromBytes(const unsigned char* data, std::size_t size) {
  if (data == nullptr) return nullptr;
  return ExtractFrom(MemorySource(data, size));
}
