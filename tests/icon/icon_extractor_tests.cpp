// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "embedded_images.h"
#include "icon_extractor.h"
#include "png_chunks.h"
#include "png_encoder.h"
#include "resource_store.h"

namespace {

namespace fs = std::filesystem;
using Bytes = PngBytes;

constexpr std::uint64_t AllOnes = std::numeric_limits<std::uint64_t>::max();

// ---- Images ------------------------------------------------------------------------------------

// RGBA, straight alpha, rows top to bottom: what the extractor must return.
struct Image {
  // Rgba holds exactly Width * Height * 4 bytes, and every helper below finds pixel (x, y) at byte
  // (y * Width + x) * 4.
  int Width;
  int Height;
  Bytes Rgba;
};

// Odd width, so that 24-bit BMP rows need padding; every pixel differs, alpha from 0 to 255.
const Image Sample{3, 2, {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,  255, 1,  //
                          10,  20, 30, 0,   40, 50,  60, 200, 70, 80, 90,  255}};

// Every byte is 0x80, so each pixel is mid-grey with alpha 128. The size is multiplied in size_t;
// for example, Blank(33, 1) gives 132 bytes.
Image Blank(int width, int height) {
  return {width, height, Bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0x80)};
}

// The image with its alpha replaced: 0 where transparent[i] is set, 255 elsewhere.
Image WithMaskAlpha(Image image, const std::vector<bool>& transparent) {
  // Only the first transparent.size() pixels change, and their colours are kept. Example: the mask
  // {false, false, true} sets byte 11, the alpha of pixel 2, to 0.
  for (std::size_t i = 0; i < transparent.size(); ++i) image.Rgba[i * 4 + 3] = transparent[i] ? 0 : 255;
  return image;
}

// One flag per pixel, set only where alpha is exactly 0. For Sample only pixel 3 (10, 20, 30, 0)
// qualifies, which gives {F, F, F, T, F, F}; pixel 2 with alpha 1 still counts as opaque.
std::vector<bool> TransparentPixels(const Image& image) {
  std::vector<bool> mask;
  for (std::size_t i = 3; i < image.Rgba.size(); i += 4) mask.push_back(image.Rgba[i] == 0);
  return mask;
}

// The ASSERTs return from this helper only, and they stop it before a null or wrongly sized icon
// is compared byte by byte. BytesPerRow must be exactly Width * 4, so the result may have no row
// padding.
void ExpectImage(const std::unique_ptr<Pixmap>& icon, const Image& expected) {
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->Width, expected.Width);
  ASSERT_EQ(icon->Height, expected.Height);
  EXPECT_EQ(icon->BytesPerRow, expected.Width * 4);
  EXPECT_EQ(icon->Bytes, expected.Rgba);
}

// Writes the low `width` bytes of value, least significant first, or mirrored when bigEndian is
// set; higher bits are dropped. Example: 0x1234 in 2 bytes gives 34 12, or 12 34 big-endian. at()
// throws rather than growing the buffer.
void Put(Bytes& bytes, std::size_t at, std::size_t width, std::uint64_t value, bool bigEndian = false) {
  for (std::size_t i = 0; i < width; ++i)
    bytes.at(at + (bigEndian ? width - 1 - i : i)) = static_cast<unsigned char>(value >> (8 * i));
}

// Always 8-bit RGBA. The global encoder is named with :: because this overload shadows it.
Bytes EncodePng(const Image& image) {
  return ::EncodePng(image.Width, image.Height, PNG_COLOR_TYPE_RGBA, 8, image.Rgba);
}

// An icon DIB: BITMAPINFOHEADER with the doubled height, an optional colour table of
// `coloursUsed` entries, the colour rows bottom-up (BGR or BGRA, padded to 4 bytes), then the AND
// mask bottom-up unless `mask` is empty.
Bytes EncodeDib(const Image& image, int bitCount, const std::vector<bool>& mask, std::uint32_t coloursUsed = 0) {
  // Header fields written below: size 40 at 0, width at 4, doubled height at 8 (the colour rows
  // plus the mask rows), planes at 12, bit count at 14, colours used at 32. Compression at 16 and
  // the other fields stay 0.
  Bytes dib(40 + coloursUsed * 4, 0);
  Put(dib, 0, 4, 40);
  Put(dib, 4, 4, static_cast<std::uint32_t>(image.Width));
  Put(dib, 8, 4, static_cast<std::uint32_t>(image.Height * 2));
  Put(dib, 12, 2, 1);
  Put(dib, 14, 2, static_cast<std::uint32_t>(bitCount));
  Put(dib, 32, 4, coloursUsed);
  // Filled with 0xEE instead of zeros, so reading the table as pixels would give wrong colours and
  // fail the comparison.
  for (std::size_t i = 40; i < dib.size(); ++i) dib[i] = 0xEE;  // an unused colour table
  const auto width = static_cast<std::size_t>(image.Width);
  const std::size_t pixelBytes = static_cast<std::size_t>(bitCount) / 8;
  // Each row is rounded up to whole 4-byte words. Sample at 24 bits has 3 * 3 = 9 bytes per row,
  // padded to 12; at 32 bits 12 stays 12.
  const std::size_t colourStride = (width * pixelBytes + 3) / 4 * 4;
  // The last image row is written first, because the DIB stores rows bottom-up.
  for (int y = image.Height - 1; y >= 0; --y) {
    Bytes row(colourStride, 0);
    for (std::size_t x = 0; x < width; ++x) {
      const unsigned char* p = &image.Rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const unsigned char bgra[4] = {p[2], p[1], p[0], p[3]};
      // Copies only pixelBytes of B, G, R, A, so at 24 bits the alpha byte is dropped.
      std::memcpy(&row[x * pixelBytes], bgra, pixelBytes);
    }
    dib.insert(dib.end(), row.begin(), row.end());
  }
  if (!mask.empty()) {
    // One bit per pixel, rounded up to whole 32-bit words: width 3 needs 4 bytes, width 33 needs
    // 8.
    const std::size_t maskStride = (width + 31) / 32 * 4;
    for (int y = image.Height - 1; y >= 0; --y) {
      Bytes row(maskStride, 0);
      // The most significant bit is the leftmost pixel: x = 0 sets 0x80 in byte 0, and x = 32 sets
      // 0x80 in byte 4.
      for (std::size_t x = 0; x < width; ++x)
        if (mask[static_cast<std::size_t>(y) * width + x]) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
      dib.insert(dib.end(), row.begin(), row.end());
    }
  }
  return dib;
}

// A 2 by 1 palette image: a colour from the palette and one made see-through by tRNS.
Bytes EncodePalettePng() {
  // The indexes {1, 0} pick entry 1 (1, 2, 3), which tRNS gives alpha 60, and then entry 0 (200,
  // 100, 50), which keeps alpha 255. The callback adds PLTE and tRNS to the encoder's info.
  return ::EncodePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, [](png_structp png, png_infop info) {
    png_color palette[2] = {{200, 100, 50}, {1, 2, 3}};
    png_set_PLTE(png, info, palette, 2);
    png_byte alpha[2] = {255, 60};
    png_set_tRNS(png, info, alpha, 2, nullptr);
  });
}

// What EncodePalettePng must expand to: the palette entries looked up and the tRNS alpha attached,
// in pixel order.
const Image PaletteSample{2, 1, {1, 2, 3, 60, 200, 100, 50, 255}};

// PNG chunk positions: the signature, then IHDR's frame of 12 bytes and 13 bytes of data.
constexpr std::size_t AfterIhdr = 8 + 12 + 13;

// The chunks are inserted in reverse at the same position, so they end up in the given order right
// after IHDR. Example: {A, B} inserts B, then A in front of it, giving IHDR A B.
Bytes WithChunksAfterIhdr(Bytes png, const std::vector<Bytes>& chunks) {
  for (auto it = chunks.rbegin(); it != chunks.rend(); ++it)
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(AfterIhdr), it->begin(), it->end());
  return png;
}

// A zTXt chunk whose text inflates to `size` bytes.
Bytes CompressedText(std::size_t size) {
  const Bytes text(size, 'z');
  // zTXt data is the keyword, a zero separator and compression method 0, followed by the zlib
  // stream.
  Bytes data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  // compressBound gives a buffer that is surely big enough. compress2 then lowers packedSize to
  // the real length, which trims the copy below.
  uLongf packedSize = compressBound(static_cast<uLong>(size));
  Bytes packed(packedSize);
  compress2(packed.data(), &packedSize, text.data(), static_cast<uLong>(size), 9);
  data.insert(data.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
  return PngChunk("zTXt", data);
}

// ---- .ico files --------------------------------------------------------------------------------

// Byte positions in an .ico: the entry count, then entry 0's image size and offset.
constexpr std::size_t IcoCount = 4, IcoEntrySize = 6 + 8, IcoEntryOffset = 6 + 12;

// An .ico whose `count` entries all describe the one image, which follows the directory.
Bytes MakeIco(const Bytes& payload, int count = 1) {
  // A 6-byte header with reserved field 0, type 1 at 2 and the count at 4, then 16 bytes per
  // entry. One entry makes a 22-byte directory, which is why the tests put the image at offset 22.
  Bytes ico(6 + 16 * static_cast<std::size_t>(count), 0);
  Put(ico, 2, 2, 1);
  Put(ico, IcoCount, 2, static_cast<std::uint64_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    // Width and height bytes stay 0. Planes 1 and 32 bits per pixel are written whatever the
    // payload holds.
    Put(ico, entry + 4, 2, 1);
    Put(ico, entry + 6, 2, 32);
    Put(ico, entry + 8, 4, payload.size());
    // ico.size() is still the end of the directory, because the payload is appended only after the
    // loop, so every entry points at that one image.
    Put(ico, entry + 12, 4, ico.size());
  }
  ico.insert(ico.end(), payload.begin(), payload.end());
  return ico;
}

// ---- ELF files ---------------------------------------------------------------------------------

struct ElfFormat {
  const char* Name;
  // Is64 chooses the ELF64 layout and field widths, and BigEndian sets the byte order of every
  // multi-byte field written through Put.
  bool Is64;
  bool BigEndian;
};
// Every ELF test loops over all four combinations; ElfFormats[0] is the default where only one is
// used.
constexpr ElfFormat ElfFormats[] = {
    {"ELF64 little-endian", true, false},
    {"ELF64 big-endian", true, true},
    {"ELF32 little-endian", false, false},
    {"ELF32 big-endian", false, true},
};

// The first four fields lie in the file header; the rest lie in one section header, chosen by
// Set's `section` argument.
enum class Field { SectionTableOffset, EntrySize, SectionCount, NameTableIndex, Name, Type, Flags, Offset, Size, Link };

// The section types used here, and the indexes MakeElf gives the icon section and the name table.
constexpr std::uint64_t ProgBits = 1, StringTable = 3;
constexpr int IconSection = 2, NameSection = 3;

// A minimal ELF file, laid out as a linker would: the file header, the bytes of a section
// ".other", the icon section, the section-name table, and last the section headers: 0 (null),
// 1 ".other", 2 the icon section, 3 ".shstrtab", then `extraSections` more copies of ".other".
struct TestElf {
  // The offsets below record where MakeElf put each part, so that forging lambdas can aim at them
  // after the file is built.
  ElfFormat Format;
  Bytes File;
  std::size_t OtherStart = 0, IconStart = 0, IconSize = 0, NamesStart = 0, NamesSize = 0, IconNameOffset = 0;
  std::size_t TableStart = 0;

  // Offset and size fields are 8 bytes in ELF64 and 4 in ELF32. Section headers are 64 and 40
  // bytes long.
  std::size_t Word() const { return Format.Is64 ? 8 : 4; }
  std::size_t HeaderSize() const { return Format.Is64 ? 64 : 40; }

  // Section headers are located at TableStart + section * HeaderSize, so changing
  // SectionTableOffset in the file does not move where Set writes. Example: ELF32 section 2's Size
  // goes to TableStart + 80 + 20. Values wider than the field are truncated by Put.
  void Set(Field field, std::uint64_t value, int section = 0) {
    const bool is64 = Format.Is64;
    const std::size_t header = TableStart + static_cast<std::size_t>(section) * HeaderSize();
    switch (field) {
      case Field::SectionTableOffset: return Put(File, is64 ? 0x28 : 0x20, Word(), value, Format.BigEndian);
      case Field::EntrySize: return Put(File, is64 ? 0x3A : 0x2E, 2, value, Format.BigEndian);
      case Field::SectionCount: return Put(File, is64 ? 0x3C : 0x30, 2, value, Format.BigEndian);
      case Field::NameTableIndex: return Put(File, is64 ? 0x3E : 0x32, 2, value, Format.BigEndian);
      case Field::Name: return Put(File, header, 4, value, Format.BigEndian);
      case Field::Type: return Put(File, header + 4, 4, value, Format.BigEndian);
      case Field::Flags: return Put(File, header + 8, Word(), value, Format.BigEndian);
      case Field::Offset: return Put(File, header + (is64 ? 24 : 16), Word(), value, Format.BigEndian);
      case Field::Size: return Put(File, header + (is64 ? 32 : 20), Word(), value, Format.BigEndian);
      case Field::Link: return Put(File, header + (is64 ? 40 : 24), 4, value, Format.BigEndian);
    }
  }
};

TestElf MakeElf(ElfFormat format, const Bytes& icon, const std::string& iconName = "zirkelton_icon",
                int extraSections = 0) {
  TestElf elf{format, {}};
  // The file header is 64 bytes in ELF64 and 52 in ELF32.
  const std::size_t fileHeader = format.Is64 ? 64 : 52;
  elf.File.assign(fileHeader, 0);
  // The magic, then the class (2 for 64-bit, 1 for 32-bit), the data encoding (2 for big-endian, 1
  // for little-endian) and version 1. The rest of the ident stays zero.
  const unsigned char ident[] = {0x7F,
                                 'E',
                                 'L',
                                 'F',
                                 static_cast<unsigned char>(format.Is64 ? 2 : 1),
                                 static_cast<unsigned char>(format.BigEndian ? 2 : 1),
                                 1};
  std::memcpy(elf.File.data(), ident, sizeof ident);
  // Type at 16, version 1 at 20, and below it the header size. No program headers are written.
  Put(elf.File, 16, 2, 2, format.BigEndian);  // an executable
  Put(elf.File, 20, 4, 1, format.BigEndian);
  Put(elf.File, format.Is64 ? 0x34 : 0x28, 2, fileHeader, format.BigEndian);

  const Bytes other = {'o', 't', 'h', 'e', 'r', ' ', ' ', '!'};
  elf.OtherStart = elf.File.size();
  elf.File.insert(elf.File.end(), other.begin(), other.end());
  elf.IconStart = elf.File.size();
  elf.IconSize = icon.size();
  elf.File.insert(elf.File.end(), icon.begin(), icon.end());

  // The explicit length of 18 keeps the embedded zeros. The empty name sits at 0, ".shstrtab" at
  // 1, ".other" at 11 and the icon name at 18.
  const std::string names = std::string("\0.shstrtab\0.other\0", 18) + iconName + '\0';
  elf.NamesStart = elf.File.size();
  elf.NamesSize = names.size();
  elf.IconNameOffset = 18;
  // After the names the file is padded with zeros to a multiple of 8, so the section table starts
  // aligned.
  elf.File.insert(elf.File.end(), names.begin(), names.end());
  while (elf.File.size() % 8 != 0) elf.File.push_back(0);

  // The four fixed sections plus the extras. Section 0 stays all zeros, the null section.
  const int count = 4 + extraSections;
  elf.TableStart = elf.File.size();
  elf.File.resize(elf.File.size() + static_cast<std::size_t>(count) * elf.HeaderSize(), 0);
  elf.Set(Field::SectionTableOffset, elf.TableStart);
  elf.Set(Field::EntrySize, elf.HeaderSize());
  elf.Set(Field::SectionCount, static_cast<std::uint64_t>(count));
  elf.Set(Field::NameTableIndex, NameSection);
  // Flags and link are left 0 for every section.
  const auto section = [&](int index, std::uint64_t name, std::uint64_t type, std::uint64_t offset,
                           std::uint64_t size) {
    elf.Set(Field::Name, name, index);
    elf.Set(Field::Type, type, index);
    elf.Set(Field::Offset, offset, index);
    elf.Set(Field::Size, size, index);
  };
  section(1, 11, ProgBits, elf.OtherStart, other.size());
  section(IconSection, elf.IconNameOffset, ProgBits, elf.IconStart, elf.IconSize);
  section(NameSection, 1, StringTable, elf.NamesStart, elf.NamesSize);
  // The extras reuse name 11 and the ".other" bytes, so only section 2 carries the icon name.
  for (int i = 4; i < count; ++i) section(i, 11, ProgBits, elf.OtherStart, other.size());
  return elf;
}

// Defaults to ELF64 little-endian, with Sample as entry 0 of a one-entry .ico.
TestElf SampleElf(ElfFormat format = ElfFormats[0]) { return MakeElf(format, MakeIco(EncodePng(Sample))); }

// ---- Files -------------------------------------------------------------------------------------

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the X's in place, which is why it is given the string's writable buffer.
    std::string pattern = (fs::temp_directory_path() / "icon_extractor_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  // Not copyable, so only one destructor removes the folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The error_code overload keeps the destructor from throwing if the removal fails.
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // Truncates any earlier file of that name, so reusing one name across cases replaces its
  // contents. A failed write is reported without stopping the test.
  std::string Write(const std::string& name, const Bytes& bytes) const {
    std::string file = *this / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << file;
    return file;
  }

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Both ways in: through a file and from memory. They must agree, for good and bad input alike.
std::unique_ptr<Pixmap> ExtractBothWays(const TempFolder& folder, const Bytes& bytes) {
  // Both calls get the same bytes. The file is always named Zirkelton2.exe and is overwritten on
  // each call. Nullness and pixel bytes must match, and the file result is returned.
  auto fromBytes = ExtractIconFromBytes(bytes.data(), bytes.size());
  auto fromFile = ExtractIcon(folder.Write("Zirkelton2.exe", bytes));
  EXPECT_EQ(fromBytes == nullptr, fromFile == nullptr);
  if (fromBytes != nullptr && fromFile != nullptr) {
    EXPECT_EQ(fromBytes->Bytes, fromFile->Bytes);
  }
  return fromFile;
}

// ru_maxrss is the peak resident size, in KiB on Linux. Because it only grows, the difference
// between two readings bounds the peak reached in between.
long MaxResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// ---- Icons that are found ----------------------------------------------------------------------

struct PayloadCase {
  const char* Name;
  Bytes Payload;
  Image Expected;
};

std::vector<PayloadCase> GoodPayloads() {
  // For Sample this marks only pixel 3, the one with alpha 0.
  const std::vector<bool> mask = TransparentPixels(Sample);
  Image noAlpha = Sample;
  // Every alpha byte is 0, as in icons without an alpha channel, so the extractor must fall back
  // to the mask, or to fully opaque pixels when there is none.
  for (std::size_t i = 3; i < noAlpha.Rgba.size(); i += 4) noAlpha.Rgba[i] = 0;
  std::vector<bool> wideMask(33, false);
  // Pixel 0 goes to byte 0 bit 0x80 and pixel 32 to byte 4 bit 0x80 of an 8-byte mask row.
  wideMask[0] = wideMask[32] = true;
  return {
      {"PNG", EncodePng(Sample), Sample},
      {"PNG, palette with transparency", EncodePalettePng(), PaletteSample},
      // None of these changes the pixels, so the decoder never sees them.
      {"PNG with text, gamma and an unknown ancillary chunk",
       WithChunksAfterIhdr(EncodePng(Sample), {PngChunk("tEXt", {'a', 0, 'b'}), PngChunk("gAMA", {0, 0, 0x3A, 0x98}),
                                               PngChunk("vpAg", {1, 2, 3}), CompressedText(100)}),
       Sample},
      {"BMP, 32 bits with alpha and mask", EncodeDib(Sample, 32, mask), Sample},
      {"BMP, 32 bits with alpha, mask left out", EncodeDib(Sample, 32, {}), Sample},
      {"BMP, 32 bits with a colour table before the pixels", EncodeDib(Sample, 32, mask, 3), Sample},
      // Writers from before alpha icons leave every alpha byte zero; the mask then decides.
      {"BMP, 32 bits, all alpha zero, with mask", EncodeDib(noAlpha, 32, mask), WithMaskAlpha(Sample, mask)},
      {"BMP, 32 bits, all alpha zero, no mask", EncodeDib(noAlpha, 32, {}),
       WithMaskAlpha(Sample, std::vector<bool>(6, false))},
      {"BMP, 24 bits with mask", EncodeDib(Sample, 24, mask), WithMaskAlpha(Sample, mask)},
      {"BMP, 24 bits with a colour table", EncodeDib(Sample, 24, mask, 2), WithMaskAlpha(Sample, mask)},
      // 33 pixels wide: each mask row takes two 32-bit words, the last pixel's bit in the second.
      {"BMP, 24 bits, mask row of two words", EncodeDib(Blank(33, 1), 24, wideMask),
       WithMaskAlpha(Blank(33, 1), wideMask)},
  };
}

// Each good payload is wrapped as the only entry of an .ico and read both ways.
TEST(IconExtractor, DecodesEntryZeroOfAnIcoFile) {
  TempFolder folder;
  for (const auto& c : GoodPayloads()) {
    SCOPED_TRACE(c.Name);
    ExpectImage(ExtractBothWays(folder, MakeIco(c.Payload)), c.Expected);
  }
}

// MakeIco(first, 2) points both entries at the PNG. Entry 1 is then redirected to the BMP appended
// after it.
TEST(IconExtractor, TakesTheFirstOfSeveralEntries) {
  // Entry 0 is the PNG of Sample, entry 1 a BMP of another image placed after it.
  TempFolder folder;
  const Bytes first = EncodePng(Sample);
  const Bytes second = EncodeDib(Blank(2, 2), 32, {});
  Bytes ico = MakeIco(first, 2);
  Put(ico, 6 + 16 + 8, 4, second.size());
  Put(ico, 6 + 16 + 12, 4, ico.size());
  ico.insert(ico.end(), second.begin(), second.end());
  ExpectImage(ExtractBothWays(folder, ico), Sample);

  // And the same with the entries' images the other way round in the file.
  Bytes swapped = MakeIco(second, 2);
  // Here both entries first point at the BMP; entry 0 is moved to the PNG appended at the end, so
  // the directory's order decides, not the order of the images in the file.
  Put(swapped, IcoEntrySize, 4, first.size());
  Put(swapped, IcoEntryOffset, 4, swapped.size());
  swapped.insert(swapped.end(), first.begin(), first.end());
  ExpectImage(ExtractBothWays(folder, swapped), Sample);
}

TEST(IconExtractor, FindsTheIconSectionOfAnElfFile) {
  TempFolder folder;
  for (const auto& format : ElfFormats) {
    for (const auto& c : GoodPayloads()) {
      SCOPED_TRACE(std::string(format.Name) + ", " + c.Name);
      // All four ELF formats, each with every good payload as entry 0 of the .ico in the icon
      // section.
      ExpectImage(ExtractBothWays(folder, MakeElf(format, MakeIco(c.Payload)).File), c.Expected);
    }
  }
}

TEST(IconExtractor, ReadsExtendedSectionNumbering) {
  // Files with 65280 sections or more keep the count in section 0's size and the name table's
  // index in section 0's link; the same works with few sections.
  struct Case {
    const char* Name;
    std::function<void(TestElf&)> Change;
  };
  const Case cases[] = {
      {"count in section 0",
       [](TestElf& e) {
         // A section count of 0 sends the reader to section 0's size, which holds the real count,
         // 4.
         e.Set(Field::SectionCount, 0);
         e.Set(Field::Size, 4, 0);
       }},
      {"name table index in section 0",
       [](TestElf& e) {
         // With 0xFFFF as the name table index, section 0's link holds the real index, 3.
         e.Set(Field::NameTableIndex, 0xFFFF);
         e.Set(Field::Link, NameSection, 0);
       }},
      {"both",
       [](TestElf& e) {
         e.Set(Field::SectionCount, 0);
         e.Set(Field::Size, 4, 0);
         e.Set(Field::NameTableIndex, 0xFFFF);
         e.Set(Field::Link, NameSection, 0);
       }},
  };
  for (const auto& format : ElfFormats) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(format.Name) + ", " + c.Name);
      TestElf elf = SampleElf(format);
      c.Change(elf);
      // Only the in-memory path is exercised here.
      ExpectImage(ExtractIconFromBytes(elf.File.data(), elf.File.size()), Sample);
    }
  }
}

TEST(IconExtractor, FindsTheProgramsOwnIconInALinkedExecutable) {
  // Registering the embedded images links their object into this test, and with it the icon
  // section, just as in the program.
  ResourceStore store;
  // The result is unused; the call is made for what it links.
  RegisterEmbeddedImages(store);

  // The reference pixels come from the .ico itself, read through the same extractor.
  const auto expected = ExtractIcon(ZIRKELTON_IMAGE_DIR "/zirkelton.ico");
  ASSERT_NE(expected, nullptr) << "the generated .ico";
  EXPECT_EQ(expected->Width, 64);
  EXPECT_EQ(expected->Height, 64);

  // As the program looks it up: a copy named Zirkelton2.exe in the current working directory.
  TempFolder folder;
  // /proc/self/exe is this test binary, so the copy carries the icon section that was linked into
  // it.
  fs::copy_file("/proc/self/exe", folder / "Zirkelton2.exe");
  const fs::path previous = fs::current_path();
  // The working directory is restored before any ASSERT below, so a failing assertion cannot leave
  // the process inside the folder that the destructor removes.
  fs::current_path(folder.Path());
  const auto own = ExtractIcon("Zirkelton2.exe");
  const auto otherCase = ExtractIcon("zirkelton2.exe");  // file names are case-sensitive here
  fs::current_path(previous);

  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Width, 64);
  EXPECT_EQ(own->Height, 64);
  EXPECT_EQ(own->Bytes, expected->Bytes);
  // The lower-case name must not find the file.
  EXPECT_EQ(otherCase, nullptr);
}

// ---- Entries that hold no icon -----------------------------------------------------------------

TEST(IconExtractorHostile, NamesWithoutARegularFileGiveNoIcon) {
  TempFolder folder;
  const std::string good = folder.Write("good.ico", MakeIco(EncodePng(Sample)));
  // A readable good file proves the folder works, so the null results below come from the names
  // alone.
  ASSERT_NE(ExtractIcon(good), nullptr);

  // A folder; symlinks that dangle, loop, point at a folder or at devices; and a named pipe.
  fs::create_directory(folder / "folder");
  fs::create_symlink(folder / "missing", folder / "dangling");
  fs::create_symlink(folder / "loop-b", folder / "loop-a");
  fs::create_symlink(folder / "loop-a", folder / "loop-b");
  fs::create_symlink(folder / "folder", folder / "link-to-folder");
  fs::create_symlink("/dev/zero", folder / "zero");
  fs::create_symlink("/dev/null", folder / "null");
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  // With a writer that never writes, a blocking read would wait forever.
  const int writer = open((folder / "fifo").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);

  // The name with an embedded zero must be refused as a whole, even though the part before the
  // zero is the good file. The name ending in "/" must fail because a regular file cannot be a
  // folder.
  const std::string names[] = {
      folder / "missing",
      "",
      folder / "folder",
      folder / "dangling",
      folder / "loop-a",
      folder / "link-to-folder",
      folder / "zero",
      folder / "null",
      folder / "fifo",                                    // must neither block nor read
      std::string(good) + std::string(1, '\0') + "junk",  // the part before the zero byte names a good file
      good + "/",                                         // a regular file is not a folder
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ExtractIcon(name), nullptr);
  }
  close(writer);
}

TEST(IconExtractorHostile, FilesOfOtherContentGiveNoIcon) {
  TempFolder folder;
  // A fixed seed, so the random bytes are the same on every run.
  std::mt19937 random(8);
  Bytes junk(4096);
  for (auto& b : junk) b = static_cast<unsigned char>(random());
  Bytes zeros(4096, 0);
  Bytes icoMagicThenJunk = junk;
  // An .ico header (reserved 0, type 1, one entry), followed by random bytes.
  std::memcpy(icoMagicThenJunk.data(), "\0\0\1\0\1\0", 6);
  Bytes elfMagicThenJunk = junk;
  // The ELF ident for 64-bit little-endian version 1, followed by random bytes.
  std::memcpy(elfMagicThenJunk.data(),
              "\x7F"
              "ELF\2\1\1",
              7);
  const Bytes pngAlone = EncodePng(Sample);

  struct Case {
    const char* Name;
    Bytes File;
  };
  // The three names that differ from "zirkelton_icon" require an exact match of the section name.
  // The bare PNG requires the section to hold an .ico, not an image.
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {0}},
      {"just the ELF magic", {0x7F, 'E', 'L', 'F'}},
      {"random bytes", junk},
      {"zeros", zeros},
      {".ico header, then random bytes", icoMagicThenJunk},
      {"ELF header start, then random bytes", elfMagicThenJunk},
      {"a PNG file, not in an .ico", pngAlone},
      {"an ELF without the icon section", MakeElf(ElfFormats[0], MakeIco(pngAlone), "zirkelton_data").File},
      {"a section named with the icon name's prefix", MakeElf(ElfFormats[0], MakeIco(pngAlone), "zirkelton_ico").File},
      {"a section named with more than the icon name",
       MakeElf(ElfFormats[0], MakeIco(pngAlone), "zirkelton_icons").File},
      {"the icon section holding a bare PNG", MakeElf(ElfFormats[0], pngAlone).File},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ExtractBothWays(folder, c.File), nullptr);
  }
}

TEST(IconExtractorHostile, EveryTruncatedFileGivesNoIcon) {
  // The section headers and the image come last, so no shorter prefix is a valid file. Every
  // prefix is tried in memory, and a sample of them, the longest included, through a file.
  TempFolder folder;
  std::vector<std::pair<std::string, Bytes>> files = {{".ico with a PNG", MakeIco(EncodePng(Sample))},
                                                      {".ico with a BMP", MakeIco(EncodeDib(Sample, 32, {}))}};
  for (const auto& format : ElfFormats) files.emplace_back(format.Name, SampleElf(format).File);
  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    // The whole file must give an icon, so a null from any prefix is due to the truncation.
    ASSERT_NE(ExtractIconFromBytes(file.data(), file.size()), nullptr);
    for (std::size_t length = 0; length < file.size(); ++length) {
      const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
      // Writing files is slow, so only every 16th length and the longest one go through a file.
      // Example: a 400-byte file tries lengths 0, 16, …, 384 and 399 that way.
      const bool throughFile = length % 16 == 0 || length + 1 == file.size();
      EXPECT_EQ(throughFile ? ExtractBothWays(folder, prefix) : ExtractIconFromBytes(prefix.data(), prefix.size()),
                nullptr)
          << "first " << length << " bytes";
    }
  }
}

TEST(IconExtractorHostile, ForgedElfGivesNoIcon) {
  struct Case {
    const char* Name;
    std::function<void(TestElf&)> Forge;
  };
  // Each lambda changes one thing in a fresh SampleElf. XOR with 3 turns 1 into 2 and back, which
  // swaps the class or byte order. TableStart + 1 makes the last header end one byte past the
  // file. In ELF32, Put keeps only the low 4 bytes of AllOnes - 7, which gives 0xFFFFFFF8.
  const Case cases[] = {
      {"class none", [](TestElf& e) { e.File[4] = 0; }},
      {"class 3", [](TestElf& e) { e.File[4] = 3; }},
      {"class swapped", [](TestElf& e) { e.File[4] ^= 3; }},
      {"byte order none", [](TestElf& e) { e.File[5] = 0; }},
      {"byte order 3", [](TestElf& e) { e.File[5] = 3; }},
      {"byte order swapped", [](TestElf& e) { e.File[5] ^= 3; }},
      {"version 0", [](TestElf& e) { e.File[6] = 0; }},
      {"no section table", [](TestElf& e) { e.Set(Field::SectionTableOffset, 0); }},
      {"section table at the end of the file", [](TestElf& e) { e.Set(Field::SectionTableOffset, e.File.size()); }},
      {"section table one byte past the end", [](TestElf& e) { e.Set(Field::SectionTableOffset, e.TableStart + 1); }},
      {"section table offset wraps around", [](TestElf& e) { e.Set(Field::SectionTableOffset, AllOnes - 7); }},
      {"entry size 0", [](TestElf& e) { e.Set(Field::EntrySize, 0); }},
      {"entry size too small", [](TestElf& e) { e.Set(Field::EntrySize, e.HeaderSize() - 8); }},
      {"entry size too large", [](TestElf& e) { e.Set(Field::EntrySize, e.HeaderSize() + 8); }},
      {"one section more than the file holds", [](TestElf& e) { e.Set(Field::SectionCount, 5); }},
      {"largest plain section count", [](TestElf& e) { e.Set(Field::SectionCount, 0xFEFF); }},
      {"section count 0xFFFF", [](TestElf& e) { e.Set(Field::SectionCount, 0xFFFF); }},
      {"extended count 0", [](TestElf& e) { e.Set(Field::SectionCount, 0); }},
      {"extended count huge",
       [](TestElf& e) {
         // With the count field at 0, section 0's size becomes the count. In ELF32, AllOnes is cut
         // to 0xFFFFFFFF.
         e.Set(Field::SectionCount, 0);
         e.Set(Field::Size, AllOnes, 0);
       }},
      {"extended count 2^40",
       [](TestElf& e) {
         // In ELF32 the low 4 bytes of 2^40 are 0, so there this case is the same as "extended
         // count 0".
         e.Set(Field::SectionCount, 0);
         e.Set(Field::Size, std::uint64_t{1} << 40, 0);
       }},
      {"name table index 0", [](TestElf& e) { e.Set(Field::NameTableIndex, 0); }},
      {"name table index past the count", [](TestElf& e) { e.Set(Field::NameTableIndex, 4); }},
      {"name table index 0xFFFE", [](TestElf& e) { e.Set(Field::NameTableIndex, 0xFFFE); }},
      {"extended name table index past the count",
       [](TestElf& e) {
         // Link 1000 is far beyond the 4 sections the file has.
         e.Set(Field::NameTableIndex, 0xFFFF);
         e.Set(Field::Link, 1000, 0);
       }},
      {"extended name table index 0", [](TestElf& e) { e.Set(Field::NameTableIndex, 0xFFFF); }},
      {"name table not a string table", [](TestElf& e) { e.Set(Field::Type, ProgBits, NameSection); }},
      {"name table past the end", [](TestElf& e) { e.Set(Field::Offset, e.File.size(), NameSection); }},
      {"name table offset wraps around", [](TestElf& e) { e.Set(Field::Offset, AllOnes - 2, NameSection); }},
      {"name table size wraps around", [](TestElf& e) { e.Set(Field::Size, AllOnes, NameSection); }},
      {"name table longer than the file", [](TestElf& e) { e.Set(Field::Size, e.File.size(), NameSection); }},
      {"name table ends inside the icon name",
       [](TestElf& e) { e.Set(Field::Size, e.IconNameOffset + 10, NameSection); }},
      {"name table ends before the icon name's zero",
       [](TestElf& e) { e.Set(Field::Size, e.IconNameOffset + 14, NameSection); }},
      {"name table is the icon section", [](TestElf& e) { e.Set(Field::NameTableIndex, IconSection); }},
      {"icon name past the name table", [](TestElf& e) { e.Set(Field::Name, e.NamesSize + 100, IconSection); }},
      {"icon name at the table's last byte", [](TestElf& e) { e.Set(Field::Name, e.NamesSize - 1, IconSection); }},
      {"icon name at the table's end", [](TestElf& e) { e.Set(Field::Name, e.NamesSize, IconSection); }},
      {"icon name offset 0xFFFFFFFF", [](TestElf& e) { e.Set(Field::Name, 0xFFFFFFFF, IconSection); }},
      {"icon name one byte in", [](TestElf& e) { e.Set(Field::Name, e.IconNameOffset + 1, IconSection); }},
      {"icon section of type null", [](TestElf& e) { e.Set(Field::Type, 0, IconSection); }},
      {"icon section without bytes in the file", [](TestElf& e) { e.Set(Field::Type, 8, IconSection); }},
      {"icon section compressed", [](TestElf& e) { e.Set(Field::Flags, 0x800, IconSection); }},
      {"icon section at the end of the file", [](TestElf& e) { e.Set(Field::Offset, e.File.size(), IconSection); }},
      {"icon section offset wraps around", [](TestElf& e) { e.Set(Field::Offset, AllOnes - 3, IconSection); }},
      {"icon section size wraps around", [](TestElf& e) { e.Set(Field::Size, AllOnes, IconSection); }},
      {"icon section longer than the file", [](TestElf& e) { e.Set(Field::Size, e.File.size(), IconSection); }},
      {"icon section one byte short", [](TestElf& e) { e.Set(Field::Size, e.IconSize - 1, IconSection); }},
      {"icon section empty", [](TestElf& e) { e.Set(Field::Size, 0, IconSection); }},
      {"icon section on other bytes", [](TestElf& e) { e.Set(Field::Offset, e.OtherStart, IconSection); }},
      {"icon section on the section table", [](TestElf& e) { e.Set(Field::Offset, e.TableStart, IconSection); }},
  };
  for (const auto& format : ElfFormats) {
    const TestElf valid = SampleElf(format);
    // The unforged file of each format must give an icon, so every null result below is due to the
    // forged field.
    ASSERT_NE(ExtractIconFromBytes(valid.File.data(), valid.File.size()), nullptr) << format.Name;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(format.Name) + ": " + c.Name);
      TestElf elf = SampleElf(format);
      c.Forge(elf);
      EXPECT_EQ(ExtractIconFromBytes(elf.File.data(), elf.File.size()), nullptr);
    }
  }
}

TEST(IconExtractorHostile, ForgedIcoDirectoryGivesNoIcon) {
  struct Case {
    const char* Name;
    std::function<void(Bytes&)> Forge;
  };
  // Offset 21 overlaps the 22-byte directory by one byte. ico.size() - 22 is the payload size, so
  // + 1 reaches one byte past the file. 0xFFFFFFF0 plus the payload size exceeds 32 bits. Byte 22
  // + 12 is the first chunk's type, and 22 + 29 is the first byte of IHDR's checksum: 8 + 4 + 4 +
  // 13 = 29. "Two entries": only one directory entry is written, so the second entry is read from
  // the first 16 bytes of the PNG.
  const Case cases[] = {
      {"reserved field set", [](Bytes& ico) { Put(ico, 0, 2, 1); }},
      {"type 0", [](Bytes& ico) { Put(ico, 2, 2, 0); }},
      {"type 2, a cursor", [](Bytes& ico) { Put(ico, 2, 2, 2); }},
      {"no entries", [](Bytes& ico) { Put(ico, IcoCount, 2, 0); }},
      {"two entries, the second over the image", [](Bytes& ico) { Put(ico, IcoCount, 2, 2); }},
      {"image inside the directory", [](Bytes& ico) { Put(ico, IcoEntryOffset, 4, 21); }},
      {"65535 entries", [](Bytes& ico) { Put(ico, IcoCount, 2, 0xFFFF); }},
      {"image size 0", [](Bytes& ico) { Put(ico, IcoEntrySize, 4, 0); }},
      {"image one byte longer than the file", [](Bytes& ico) { Put(ico, IcoEntrySize, 4, ico.size() - 22 + 1); }},
      {"image size 0xFFFFFFFF", [](Bytes& ico) { Put(ico, IcoEntrySize, 4, 0xFFFFFFFF); }},
      {"image at the end of the file", [](Bytes& ico) { Put(ico, IcoEntryOffset, 4, ico.size()); }},
      {"image offset 0xFFFFFFFF", [](Bytes& ico) { Put(ico, IcoEntryOffset, 4, 0xFFFFFFFF); }},
      // A 32-bit sum of offset and size would wrap around to a small number here.
      {"image offset plus size wraps 32 bits", [](Bytes& ico) { Put(ico, IcoEntryOffset, 4, 0xFFFFFFF0); }},
      {"image over the directory", [](Bytes& ico) { Put(ico, IcoEntryOffset, 4, 0); }},
      {"image of other bytes", [](Bytes& ico) { std::fill(ico.begin() + 22, ico.end(), 'x'); }},
      {"PNG without IHDR first", [](Bytes& ico) { std::memcpy(&ico[22 + 12], "IHDX", 4); }},
      {"PNG, IHDR cut off",
       [](Bytes& ico) {
         // This keeps the signature, IHDR's length and type, and 8 of its 13 data bytes; the entry
         // size is cut to match.
         ico.resize(22 + 20);
         Put(ico, IcoEntrySize, 4, 20);
       }},
      {"PNG with a broken checksum", [](Bytes& ico) { ico[22 + 29] ^= 1; }},
      {"PNG cut short inside its data", [](Bytes& ico) { Put(ico, IcoEntrySize, 4, ico.size() - 22 - 20); }},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Bytes ico = MakeIco(EncodePng(Sample));
    c.Forge(ico);
    EXPECT_EQ(ExtractBothWays(folder, ico), nullptr);
  }
}

TEST(IconExtractorHostile, MalformedBmpGivesNoIcon) {
  struct Case {
    const char* Name;
    std::function<void(Bytes&)> Forge;
  };
  // Returns a lambda that writes one little-endian header field.
  const auto field = [](std::size_t at, std::size_t width, std::uint64_t value) {
    return [=](Bytes& dib) { Put(dib, at, width, value); };
  };
  // Width 4 and height 6 ask for more pixels than the 3 by 2 stored. 0xFFFFFFFC is -4, which asks
  // for top-down rows. 200 colours add 800 bytes before the pixels. 40 + 3 * 4 * 2 - 1 is one byte
  // short of the header plus two 12-byte rows.
  const Case cases[] = {
      {"header shorter than the payload holds", [](Bytes& dib) { dib.resize(39); }},
      {"header size 12, the old core header", field(0, 4, 12)},
      {"header size 39", field(0, 4, 39)},
      {"header size past the payload", field(0, 4, 100000)},
      {"header size 0xFFFFFFFF", field(0, 4, 0xFFFFFFFF)},
      {"width 0", field(4, 4, 0)},
      {"width -3", field(4, 4, 0xFFFFFFFD)},
      {"width -2^31", field(4, 4, 0x80000000)},
      {"width larger than the pixels", field(4, 4, 4)},
      {"height 0", field(8, 4, 0)},
      {"height odd", field(8, 4, 3)},
      {"height negative, rows top-down", field(8, 4, 0xFFFFFFFC)},
      {"height -2^31", field(8, 4, 0x80000000)},
      {"height larger than the pixels", field(8, 4, 6)},
      {"planes 0", field(12, 2, 0)},
      {"planes 2", field(12, 2, 2)},
      {"bit count 0", field(14, 2, 0)},
      {"bit count 1", field(14, 2, 1)},
      {"bit count 8", field(14, 2, 8)},
      {"bit count 16", field(14, 2, 16)},
      {"bit count 64", field(14, 2, 64)},
      {"run-length compressed", field(16, 4, 1)},
      {"bit fields", field(16, 4, 3)},
      {"embedded JPEG", field(16, 4, 4)},
      {"colour table of 257 entries", field(32, 4, 257)},
      {"colour table of 0xFFFFFFFF entries", field(32, 4, 0xFFFFFFFF)},
      {"colour table pushing the pixels past the end", field(32, 4, 200)},
      {"last colour row cut short", [](Bytes& dib) { dib.resize(40 + 3 * 4 * 2 - 1); }},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Bytes dib = EncodeDib(Sample, 32, {});
    c.Forge(dib);
    EXPECT_EQ(ExtractBothWays(folder, MakeIco(dib)), nullptr);
  }

  // At 24 bits the mask is the only transparency, so it must be there in full.
  const std::vector<bool> mask = TransparentPixels(Sample);
  Bytes maskCut = EncodeDib(Sample, 24, mask);
  // Dropping the last byte cuts off part of the last mask row.
  maskCut.pop_back();
  EXPECT_EQ(ExtractBothWays(folder, MakeIco(EncodeDib(Sample, 24, {}))), nullptr) << "24 bits, no mask";
  EXPECT_EQ(ExtractBothWays(folder, MakeIco(maskCut)), nullptr) << "24 bits, mask cut short";
}

TEST(IconExtractorHostile, MalformedPngGivesNoIcon) {
  const Bytes png = EncodePng(Sample);
  // The last 12 bytes are IEND, with its empty data.
  const Bytes withoutEnd(png.begin(), png.end() - 12);
  struct Case {
    const char* Name;
    Bytes Png;
  };
  const Case cases[] = {
      // libpng would allocate what the length field says before finding out the bytes are missing.
      {"text chunk claiming 80 MB", WithChunksAfterIhdr(png, {PngChunk("tEXt", {'a', 0, 'b'}, 80 << 20)})},
      {"text chunk claiming 4 GiB", WithChunksAfterIhdr(png, {PngChunk("tEXt", {'a', 0, 'b'}, 0xFFFFFFFF)})},
      {"text chunk one byte longer than the rest", WithChunksAfterIhdr(png, {PngChunk("tEXt", {'a', 0, 'b'}, 3 + 1)})},
      {"IHDR claiming 2^31 - 1 bytes",
       [&] {
         Bytes p = png;
         // IHDR's length field, at byte 8, big-endian, is set to 2^31 - 1.
         Put(p, 8, 4, 0x7FFFFFFF, true);
         return p;
       }()},
      {"no IEND", withoutEnd},
      {"no IEND, text in its place",
       [&] {
         Bytes p = withoutEnd;
         const Bytes text = PngChunk("tEXt", {'a', 0, 'b'});
         p.insert(p.end(), text.begin(), text.end());
         return p;
       }()},
      {"an unknown critical chunk", WithChunksAfterIhdr(png, {PngChunk("ABCD", {1, 2, 3})})},
      {"a second IHDR", WithChunksAfterIhdr(png, {Bytes(png.begin() + 8, png.begin() + AfterIhdr)})},
      {"signature only", Bytes(png.begin(), png.begin() + 8)},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ExtractBothWays(folder, MakeIco(c.Png)), nullptr);
  }
}

TEST(IconExtractorHostile, BrokenImagesPrintNothing) {
  // The first byte of IHDR's checksum is flipped.
  Bytes badChecksum = MakeIco(EncodePng(Sample));
  badChecksum[22 + 29] ^= 1;
  Bytes badData = MakeIco(EncodePng(Blank(64, 64)));
  // From byte 22 + 60 up to the last 12 bytes (IEND), every seventh byte is flipped with 0x5A,
  // damaging the compressed data and its checksums.
  for (std::size_t i = 22 + 60; i < badData.size() - 12; i += 7) badData[i] ^= 0x5A;
  Bytes cut = MakeIco(EncodePng(Sample));
  // The entry claims 16 bytes fewer than the PNG has: IEND and four bytes before it.
  Put(cut, IcoEntrySize, 4, cut.size() - 22 - 16);

  TempFolder folder;
  // Both streams are captured around the calls; any output, even a warning from the decoder, fails
  // the test.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const Bytes* file : {&badChecksum, &badData, &cut})
    EXPECT_EQ(ExtractIcon(folder.Write("Zirkelton2.exe", *file)), nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
}

// ---- Limits ------------------------------------------------------------------------------------

TEST(IconExtractorLimits, ImagesUpTo256PixelsASide) {
  // The .ico directory cannot describe more than 256 pixels a side; larger images are refused
  // before any decoding, so no file can make us allocate more than an icon's pixels.
  struct Case {
    const char* Name;
    int Width, Height;
    bool Found;
  };
  // 256 a side must decode. One pixel more in either direction must be refused, for PNG and BMP
  // alike.
  const Case cases[] = {{"256 by 256", 256, 256, true}, {"257 wide", 257, 1, false}, {"257 high", 1, 257, false}};
  TempFolder folder;
  for (const auto& c : cases) {
    for (const bool png : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (png ? ", PNG" : ", BMP"));
      const Image image = Blank(c.Width, c.Height);
      // BMP cases use 32 bits without a mask.
      auto icon = ExtractBothWays(folder, MakeIco(png ? EncodePng(image) : EncodeDib(image, 32, {})));
      if (c.Found) ExpectImage(icon, image);
      else EXPECT_EQ(icon, nullptr);
    }
  }
}

TEST(IconExtractorLimits, ImageOfUpTo1MiB) {
  // Trailing bytes after the PNG's end are ignored, so the padding only makes the image entry long.
  const Bytes png = EncodePng(Sample);
  // The PNG is padded with zeros to exactly 1 MiB, which is accepted, and to 1 MiB + 1, which is
  // refused. The limit applies to the entry's size, not to the image inside it.
  for (const std::size_t size : {std::size_t{1} << 20, (std::size_t{1} << 20) + 1}) {
    SCOPED_TRACE(size);
    Bytes padded = png;
    padded.resize(size, 0);
    const Bytes ico = MakeIco(padded);
    const auto icon = ExtractIconFromBytes(ico.data(), ico.size());
    if (size <= std::size_t{1} << 20) ExpectImage(icon, Sample);
    else EXPECT_EQ(icon, nullptr);
  }
}

TEST(IconExtractorLimits, CompressedTextIsNeverInflated) {
  // 100 text chunks of 7 MB each, 700 kB packed: libpng would inflate and keep every one.
  const Bytes bomb = CompressedText(7'000'000);
  // 100 copies of the same chunk are placed after IHDR.
  const Bytes ico = MakeIco(WithChunksAfterIhdr(EncodePng(Sample), std::vector<Bytes>(100, bomb)));
  // The whole file stays under 1 MiB, so the size limit cannot be what keeps the memory low.
  ASSERT_LT(ico.size(), std::size_t{1} << 20);
  const long before = MaxResidentKiB();
  ExpectImage(ExtractIconFromBytes(ico.data(), ico.size()), Sample);
  // 64 * 1024 KiB is a 64 MiB bound on the peak resident size gained.
  EXPECT_LT(MaxResidentKiB() - before, 64 * 1024) << "KiB of peak resident size gained";
}

// The image data of a 256 by 256 RGBA image followed by about 1 GB of zeros, deflated into just
// under 1 MiB: the rows are all zero, and so is the rest. After a full flush deflate starts
// afresh, so each further MiB of zeros comes out as the same bytes, and the stream can be made
// without deflating a gigabyte.
Bytes ZeroImageDataBomb() {
  // The first deflate call's output begins with the zlib header. The second, after the full flush,
  // is the form every further MiB of zeros takes, so it is repeated 989 times for 990 MiB in all.
  // The 64 KiB output buffer must hold each flushed MiB.
  const Bytes mib(1 << 20, 0);
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  const auto deflated = [&](int flush) {
    Bytes out(1 << 16);
    stream.next_in = const_cast<unsigned char*>(mib.data());
    stream.avail_in = static_cast<uInt>(mib.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, flush);
    out.resize(out.size() - stream.avail_out);
    return out;
  };
  Bytes data = deflated(Z_FULL_FLUSH);
  const Bytes again = deflated(Z_FULL_FLUSH);
  deflateEnd(&stream);
  constexpr std::uint64_t Mebibytes = 990;
  for (std::uint64_t i = 1; i < Mebibytes; ++i) data.insert(data.end(), again.begin(), again.end());
  // An empty last block, then the Adler-32 of the zeros: 1, and their count modulo 65521 above it.
  data.insert(data.end(), {0x03, 0x00});
  data.resize(data.size() + 4);
  // For zeros the low sum stays 1, and the high sum adds 1 per byte. Example: (990 << 20) % 65521
  // goes to the upper 16 bits, and 1 to the lower.
  Put(data, data.size() - 4, 4, (Mebibytes << 20) % 65521 << 16 | 1, true);
  return data;
}

TEST(IconExtractorLimits, ImageDataInflatingToAGigabyteGivesItsRows) {
  // Decoding stops at the last row: the gigabyte behind it is never inflated.
  Bytes header(13, 0);
  Put(header, 0, 4, 256, true);
  Put(header, 4, 4, 256, true);
  header[8] = 8;
  header[9] = PNG_COLOR_TYPE_RGBA;
  // The PNG is built by hand so that its single IDAT holds the stream. The rows need 256 * (1 +
  // 1024) = 262,400 zero bytes: filter 0, and transparent black pixels.
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Bytes& chunk : {PngChunk("IHDR", header), PngChunk("IDAT", ZeroImageDataBomb()), PngChunk("IEND", {})})
    png.insert(png.end(), chunk.begin(), chunk.end());
  const Bytes ico = MakeIco(png);
  ASSERT_LT(ico.size(), std::size_t{1} << 20);
  // All 262,144 expected bytes are zero.
  ExpectImage(ExtractIconFromBytes(ico.data(), ico.size()), {256, 256, Bytes(256 * 256 * 4, 0)});
}

TEST(IconExtractorLimits, UpTo4096Sections) {
  for (const int sections : {4096, 4097}) {
    SCOPED_TRACE(sections);
    // extraSections is sections - 4, because MakeElf always writes four sections itself.
    const TestElf elf = MakeElf(ElfFormats[0], MakeIco(EncodePng(Sample)), "zirkelton_icon", sections - 4);
    const auto icon = ExtractIconFromBytes(elf.File.data(), elf.File.size());
    if (sections <= 4096) ExpectImage(icon, Sample);
    else EXPECT_EQ(icon, nullptr);
  }
}

TEST(IconExtractorLimits, HugeFilesAreReadOnlyWhereNeeded) {
  // 2 GiB sparse files: reading any of them whole would show in the peak resident size, which only
  // grows. The extractor reads headers, one section's directory and at most 1 MiB of image.
  constexpr std::uint64_t TwoGiB = std::uint64_t{2} << 30;
  TempFolder folder;
  // Writes `start` at offset 0 and `end` at the last bytes, then sets the length to 2 GiB. On file
  // systems with holes, the untouched middle takes no disk blocks and reads as zeros.
  const auto sparse = [&](const std::string& name, const Bytes& start, const Bytes& end) {
    std::string path = folder / name;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(pwrite(fd, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    EXPECT_EQ(pwrite(fd, end.data(), end.size(), static_cast<off_t>(TwoGiB - end.size())),
              static_cast<ssize_t>(end.size()));
    EXPECT_EQ(ftruncate(fd, static_cast<off_t>(TwoGiB)), 0);
    close(fd);
    return path;
  };

  // An ELF whose icon section reaches to the end of the file, the image in the last bytes.
  const Bytes png = EncodePng(Sample);
  TestElf elf = SampleElf();
  // The icon section now runs from IconStart to the end of the file.
  elf.Set(Field::Size, TwoGiB - elf.IconStart, IconSection);
  // The .ico's entry offset is counted from the section start. It is chosen so that IconStart +
  // offset lands on the PNG written into the file's last png.size() bytes.
  Put(elf.File, elf.IconStart + IcoEntryOffset, 4, TwoGiB - png.size() - elf.IconStart);
  // An .ico whose image claims all but the directory.
  Bytes claimsAll = MakeIco({});
  // The 22-byte directory claims every remaining byte as its image, far over the 1 MiB limit.
  Put(claimsAll, IcoEntrySize, 4, TwoGiB - claimsAll.size());
  // An .ico whose 1 MiB image lies at the far end, all zeros.
  Bytes farImage = MakeIco({});
  // Exactly 1 MiB of image at the very end. It holds only zeros, which are neither a PNG nor a
  // BMP.
  Put(farImage, IcoEntrySize, 4, 1 << 20);
  Put(farImage, IcoEntryOffset, 4, TwoGiB - (1 << 20));
  // An ELF that claims as many sections as its count field holds, its table at the far end.
  TestElf farTable = SampleElf();
  // 0xFEFF headers of 64 bytes end exactly at the file's end. The table lies in the unwritten
  // zeros, and the count is also above the 4096 sections of UpTo4096Sections.
  farTable.Set(Field::SectionTableOffset, TwoGiB - 0xFEFF * 64);
  farTable.Set(Field::SectionCount, 0xFEFF);

  const std::string zeros = sparse("zeros", {}, {});
  const std::string elfFile = sparse("elf", elf.File, png);
  const std::string claimsAllFile = sparse("claims-all", claimsAll, {});
  const std::string farImageFile = sparse("far-image", farImage, {});
  const std::string farTableFile = sparse("far-table", farTable.File, {});
  // Confirms that ftruncate made a 2 GiB file, so the test really exercises a huge file.
  ASSERT_EQ(fs::file_size(zeros), TwoGiB);

  const long before = MaxResidentKiB();
  EXPECT_EQ(ExtractIcon(zeros), nullptr);
  ExpectImage(ExtractIcon(elfFile), Sample);
  EXPECT_EQ(ExtractIcon(claimsAllFile), nullptr);
  EXPECT_EQ(ExtractIcon(farImageFile), nullptr);
  EXPECT_EQ(ExtractIcon(farTableFile), nullptr);
  // The peak measured covers all five calls, so reading any one file whole would exceed the 64 MiB
  // bound.
  EXPECT_LT(MaxResidentKiB() - before, 64 * 1024) << "KiB of peak resident size gained";
}

}  // namespace
