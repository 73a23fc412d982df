// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "embedded_images.h"
#include "png_chunks.h"
#include "png_encoder.h"
#include "png_loader.h"
#include "resource_store.h"

namespace {

using Bytes = PngBytes;

Bytes EncodeRgbaWithGamma(const Bytes& pixels) {
  return EncodePng(2, 2, PNG_COLOR_TYPE_RGBA, 8, pixels,
                   [](png_structp png, png_infop info) { png_set_gAMA(png, info, 0.2); });
}

// A 2 by 2 RGBA image with four distinct pixels.
const Bytes SmallPixels = {10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0, 100, 110, 120, 1};
// Encodes the four pixels as a 2 by 2, 8-bit RGBA file, so each row holds 2 × 4 = 8 bytes and the
// rows hold 16 bytes in all.
Bytes SmallPng() { return EncodePng(2, 2, PNG_COLOR_TYPE_RGBA, 8, SmallPixels); }

// Registers the file under "image" in a store local to this call and loads it through the incbin
// protocol. The returned Pixmap outlives the store, while the caller's vector still holds the
// bytes the entry points at.
std::unique_ptr<Pixmap> Load(const Bytes& file) {
  ResourceStore store;
  store.RegisterResource("image", file.data(), static_cast<std::int32_t>(file.size()));
  return LoadPngImage("incbin::image", store);
}

// PNG chunks are length, type, data, CRC; the IHDR data starts at byte 16.
constexpr std::size_t IhdrData = 16;

// IHDR's length sits at bytes 8 to 11, its type at 12 to 15 and its 13 data bytes at 16 to 28. The
// CRC covers type and data, 4 + 13 = 17 bytes from byte 12, and is stored at 16 + 13 = 29. The
// signature and IHDR together end at byte 33.
void FixIhdrCrc(Bytes& file) {
  PutBigEndian(file, IhdrData + 13, static_cast<std::uint32_t>(crc32(0, file.data() + 12, 17)));
}

}  // namespace

// The first registration returns 1 and a repeat returns 0. The lookup gives back the first
// buffer's own address, so the store holds the caller's pointer: the buffer must outlive the
// store.
TEST(ResourceStore, FirstRegistrationStaysInForce) {
  ResourceStore store;
  const char first[] = "first", second[] = "second";
  // Sizes count the characters without the terminating NUL.
  EXPECT_EQ(store.RegisterResource("_bin/Munsell.png", first, 5), 1);
  EXPECT_EQ(store.RegisterResource("_bin/Munsell.png", second, 6), 0);
  const ResourceData found = store.LookupResource("_bin/Munsell.png");
  EXPECT_EQ(found.Data, reinterpret_cast<const unsigned char*>(first));
  EXPECT_EQ(found.Size, 5);
}

// Lookup is byte-for-byte. Changed case, a missing or extra suffix, a trailing space, an empty
// name and a prefix all miss, giving null data and size 0.
TEST(ResourceStore, NamesAreComparedExactly) {
  ResourceStore store;
  const char data[] = "x";
  store.RegisterResource("_bin/Selector.png", data, 1);
  for (const char* other : {"_bin/selector.png", "_bin/Selector", "_bin/Selector.png ", "", "_bin/Selector.pn"}) {
    SCOPED_TRACE(other);
    const ResourceData found = store.LookupResource(other);
    EXPECT_EQ(found.Data, nullptr);
    EXPECT_EQ(found.Size, 0);
  }
}

// A null entry still takes the name: the later registration with real data is refused and the
// lookup keeps giving null.
TEST(ResourceStore, AnEntryWithNullDataStillHoldsItsName) {
  ResourceStore store;
  const char data[] = "x";
  EXPECT_EQ(store.RegisterResource("name", nullptr, 0), 1);
  EXPECT_EQ(store.RegisterResource("name", data, 1), 0);
  EXPECT_EQ(store.LookupResource("name").Data, nullptr);
}

// After the embedded images are in, a 2 by 2 file under the wheel's name is refused, and loading
// still gives the 200 by 200 wheel.
TEST(ResourceStore, SecondRegistrationOfEmbeddedWheelKeepsTheFirstImage) {
  ResourceStore store;
  RegisterEmbeddedImages(store);
  const Bytes other = SmallPng();
  EXPECT_EQ(store.RegisterResource("_bin/Munsell.png", other.data(), static_cast<std::int32_t>(other.size())), 0);
  const auto wheel = LoadPngImage("incbin::_bin/Munsell.png", store);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->Width, 200);
  EXPECT_EQ(wheel->Height, 200);
}

TEST(PngLoader, DecodesRgbaBytesExactly) {
  const auto pixmap = Load(SmallPng());
  ASSERT_NE(pixmap, nullptr);
  EXPECT_EQ(pixmap->Width, 2);
  EXPECT_EQ(pixmap->Height, 2);
  EXPECT_EQ(pixmap->BytesPerRow, 8);
  EXPECT_EQ(pixmap->Bytes, SmallPixels);  // straight alpha, untouched
  // ReadPixel packs alpha into the top byte, then red, green and blue. For example, bytes 10, 20,
  // 30, 255 give 0xFF0A141E.
  EXPECT_EQ(pixmap->ReadPixel(0, 0), 0xFF0A141Eu);
  EXPECT_EQ(pixmap->ReadPixel(1, 0), 0x8028323Cu);
  EXPECT_EQ(pixmap->ReadPixel(0, 1), 0x0046505Au);
  EXPECT_EQ(pixmap->ReadPixel(1, 1), 0x01646E78u);
}

// A gAMA of 0.2 would change every colour byte if it were applied; the bytes must come out as they
// went in.
TEST(PngLoader, IgnoresTheGammaChunk) {
  const auto pixmap = Load(EncodeRgbaWithGamma(SmallPixels));
  ASSERT_NE(pixmap, nullptr);
  EXPECT_EQ(pixmap->Bytes, SmallPixels);
}

TEST(PngLoader, ReducesSixteenBitChannelsAndExpandsPalettes) {
  const Bytes wide = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF};
  const auto reduced = Load(EncodePng(1, 1, PNG_COLOR_TYPE_RGBA, 16, wide));
  ASSERT_NE(reduced, nullptr);
  // Stripping keeps each channel's high byte: 0x1234, 0x5678, 0x9ABC and 0xFFFF become 0x12, 0x56,
  // 0x9A and 0xFF.
  EXPECT_EQ(reduced->ReadPixel(0, 0), 0xFF12569Au);

  // A palette image with a transparency chunk expands to RGBA.
  const Bytes file = EncodePng(1, 1, PNG_COLOR_TYPE_PALETTE, 8, {0}, [](png_structp png, png_infop info) {
    png_color palette[] = {{1, 2, 3}};
    png_byte alpha[] = {77};
    png_set_PLTE(png, info, palette, 1);
    png_set_tRNS(png, info, alpha, 1, nullptr);
  });
  const auto expanded = Load(file);
  ASSERT_NE(expanded, nullptr);
  // Palette entry 0 is (1, 2, 3) and its tRNS alpha is 77 = 0x4D.
  EXPECT_EQ(expanded->ReadPixel(0, 0), 0x4D010203u);
}

// After the transforms, RGB without tRNS stays three channels, grey stays one and grey with alpha
// stays two, so none of these is RGBA.
TEST(PngLoader, RefusesLayoutsOtherThanRgba) {
  EXPECT_EQ(Load(EncodePng(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3})), nullptr);
  EXPECT_EQ(Load(EncodePng(1, 1, PNG_COLOR_TYPE_GRAY, 8, {7})), nullptr);
  EXPECT_EQ(Load(EncodePng(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {7, 8})), nullptr);
}

// The protocol before "::" is matched without regard to case, while the name after it must match
// exactly. The Selector image is 10 pixels wide.
TEST(PngLoader, ResolvesUrlsByProtocolAndExactName) {
  ResourceStore store;
  RegisterEmbeddedImages(store);
  struct UrlCase {
    const char* Url;
    bool Loads;
  };
  const UrlCase cases[] = {
      {"Incbin::_bin/Selector.png", true},
      {"incbin::_bin/Selector.png", true},
      {"INCBIN::_bin/Selector.png", true},
      {"iNcBiN::_bin/Selector.png", true},
      {"incbin::_bin/selector.png", false},  // the name keeps its letter case
      {"incbin::_bin/Selector", false},
      {"incbin::_bin/Nothing.png", false},
      {"incbin:_bin/Selector.png", false},
      {"file::_bin/Selector.png", false},
      {"incbin ::_bin/Selector.png", false},
      {"_bin/Selector.png", false},
      {"", false},
      {"incbin::", false},
      {"incbin::::_bin/Selector.png", false},  // the name starts after the first "::"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Url);
    const auto pixmap = LoadPngImage(c.Url, store);
    EXPECT_EQ(pixmap != nullptr, c.Loads);
    if (pixmap) {
      EXPECT_EQ(pixmap->Width, 10);
    }
  }
}

// Puts a valid x.png in a temporary folder and in a subfolder named "incbin:", then makes the
// folder the working directory. A loader that read the filesystem could find these files by
// relative or absolute path, but the store is empty, so every load must give null.
TEST(PngLoader, NeverOpensAFile) {
  const auto folder = std::filesystem::temp_directory_path() / "zirkelton-loader-test";
  std::filesystem::create_directories(folder / "incbin:");
  const Bytes file = SmallPng();
  std::ofstream(folder / "incbin:" / "x.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  std::ofstream(folder / "x.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  ResourceStore store;
  EXPECT_EQ(LoadPngImage("x.png", store), nullptr);
  EXPECT_EQ(LoadPngImage("incbin::x.png", store), nullptr);
  EXPECT_EQ(LoadPngImage((folder / "x.png").string(), store), nullptr);
  // The checks above are EXPECTs rather than ASSERTs, so a failing check still reaches the restore
  // of the working directory and the removal of the folder.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

// Tries every proper prefix, from the empty file up to one byte short of the whole.
TEST(PngLoader, EveryTruncationGivesNull) {
  const Bytes file = SmallPng();
  for (std::size_t length = 0; length < file.size(); ++length) {
    SCOPED_TRACE(length);
    const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(Load(prefix), nullptr);
  }
}

TEST(PngLoader, CorruptDataGivesNull) {
  const Bytes good = SmallPng();
  struct Corruption {
    const char* What;
    Bytes File;
  };
  std::vector<Corruption> cases;

  Bytes signature = good;
  // Byte 1 of the PNG signature is 'P'.
  signature[1] = 'Q';
  cases.push_back({"wrong signature", signature});

  Bytes zeroWidth = good;
  // Width is at IHDR data offset 0, height at 4 and bit depth at 8. The CRC is recomputed so that
  // only the bad value, not a CRC mismatch, can cause the refusal.
  PutBigEndian(zeroWidth, IhdrData, 0);
  FixIhdrCrc(zeroWidth);
  cases.push_back({"IHDR with width 0", zeroWidth});

  Bytes badDepth = good;
  badDepth[IhdrData + 8] = 7;
  FixIhdrCrc(badDepth);
  cases.push_back({"IHDR with bit depth 7", badDepth});

  // A million by a million RGBA pixels would need 4 × 10^12 bytes, and the loader must give null
  // rather than attempt that.
  Bytes huge = good;
  PutBigEndian(huge, IhdrData, 1000000);
  PutBigEndian(huge, IhdrData + 4, 1000000);
  FixIhdrCrc(huge);
  cases.push_back({"absurd image size", huge});

  Bytes ihdrCrc = good;
  ihdrCrc[IhdrData + 13] ^= 0xFF;
  cases.push_back({"wrong IHDR CRC", ihdrCrc});

  Bytes idatCrc = good;
  // IEND takes 12 bytes: a zero length, its type and its CRC. The IDAT CRC therefore ends at size
  // − 13, which holds because SmallPng's IDAT is its last chunk before IEND.
  idatCrc[good.size() - 12 - 1] ^= 0xFF;  // the last byte of the IDAT CRC, just before IEND
  cases.push_back({"wrong IDAT CRC", idatCrc});

  cases.push_back({"zero-length resource", {}});
  cases.push_back({"signature only", Bytes(good.begin(), good.begin() + 8)});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Load(c.File), nullptr);
  }
}

// The store accepts both entries, since the return values go unchecked, so the refusal has to come
// from the loader.
TEST(PngLoader, NegativeOrNullResourceGivesNull) {
  const Bytes file = SmallPng();
  ResourceStore store;
  store.RegisterResource("negative", file.data(), -1);
  store.RegisterResource("null", nullptr, 100);
  EXPECT_EQ(LoadPngImage("incbin::negative", store), nullptr);
  EXPECT_EQ(LoadPngImage("incbin::null", store), nullptr);
}

namespace {

// Read cursor for libpng's read callback: File is the whole file and At is the number of bytes
// already handed out.
struct FileSource {
  const Bytes* File;
  std::size_t At;
};

// libpng's errors longjmp back here: this frame and the frames it skips hold no object with a destructor.
bool ReadWholeImageInto(png_structp png, png_infop info, FileSource& source) {
  // setjmp returns nonzero when png_error longjmps back here. The image is then unread and the
  // caller must not use it.
  if (setjmp(png_jmpbuf(png))) return false;
  // The lambda captures nothing, so it converts to the plain function pointer that png_set_read_fn
  // takes.
  png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t count) {
    auto* from = static_cast<FileSource*>(png_get_io_ptr(p));
    // At never passes the file's size, so the subtraction cannot wrap. png_error does not return,
    // so a short read never reaches the memcpy.
    if (count > from->File->size() - from->At) png_error(p, "truncated");
    std::memcpy(out, from->File->data() + from->At, count);
    from->At += count;
  });
  // STRIP_16 drops each 16-bit sample to its high byte. EXPAND turns palettes into RGB, tRNS into
  // an alpha channel and low-depth grey into 8 bits.
  png_read_png(png, info, PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_EXPAND, nullptr);
  return true;
}

// libpng's own whole-image read with the loader's two transforms: the reference the loader's
// pixels must match.
std::unique_ptr<Pixmap> ReadWholeImage(const Bytes& file) {
  FileSource source{&file, 0};
  // The default error handler (null) still longjmps to the jmpbuf set above, while the empty
  // lambda silences warnings.
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
  png_infop info = png_create_info_struct(png);
  std::unique_ptr<Pixmap> image;
  // Only 8-bit RGBA output becomes a reference; any other result leaves image null, as the
  // loader's refusals do.
  if (ReadWholeImageInto(png, info, source) && png_get_bit_depth(png, info) == 8 &&
      png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA) {
    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    image = std::make_unique<Pixmap>(width, height);
    // png_read_png has already filled the rows. Each copy takes BytesPerRow bytes, so it relies on
    // the Pixmap's row width matching libpng's.
    png_bytepp rows = png_get_rows(png, info);
    const auto rowBytes = static_cast<std::size_t>(image->BytesPerRow);
    for (int y = 0; y < height; ++y)
      std::memcpy(image->Bytes.data() + static_cast<std::size_t>(y) * rowBytes, rows[y], rowBytes);
  }
  // Runs on both the success and the error path.
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

void ExpectSameDecoding(const Bytes& file) {
  const auto reference = ReadWholeImage(file);
  const auto decoded = Load(file);
  // On a mismatch, ASSERT returns from this function, so the dereferences below see two non-null
  // images.
  ASSERT_EQ(decoded == nullptr, reference == nullptr);
  if (reference == nullptr) return;
  EXPECT_EQ(decoded->Width, reference->Width);
  EXPECT_EQ(decoded->Height, reference->Height);
  EXPECT_EQ(decoded->Bytes, reference->Bytes);
}

// The image data of a PNG file, inflated: the filter bytes and the rows, pass after pass.
Bytes ImageData(const Bytes& file) {
  Bytes packed;
  // Walks the chunks from byte 8, just past the signature. The bound at + 12 leaves room for at
  // least an empty chunk's length, type and CRC, and each step skips length + 12 bytes. The data
  // of every IDAT chunk is joined in file order.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::size_t length =
        std::size_t{file[at]} << 24 | std::size_t{file[at + 1]} << 16 | std::size_t{file[at + 2]} << 8 | file[at + 3];
    if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) packed.insert(packed.end(), &file[at + 8], &file[at + 8 + length]);
    at += length + 12;
  }
  // Inflates into a 1 MiB buffer, and uncompress fails if the data is larger. The resize trims the
  // buffer to the length actually produced.
  Bytes data(1 << 20);
  // zlib counts in unsigned long, 32 bits on Windows: enough for a test image's megabyte.
  uLongf size = static_cast<uLongf>(data.size());
  EXPECT_EQ(uncompress(data.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  data.resize(size);
  return data;
}

// data, then `zeros` zero bytes, deflated; without the stream's end unless `end`.
Bytes Deflate(const Bytes& data, std::size_t zeros, bool end = true) {
  // The zeroed z_stream leaves zalloc, zfree and opaque null, which deflateInit takes as zlib's
  // own allocator.
  z_stream stream{};
  EXPECT_EQ(deflateInit(&stream, Z_BEST_SPEED), Z_OK);
  Bytes out;
  const Bytes block(1 << 20, 0);
  // Each call hands deflate one input range and drains its output 64 KiB at a time. A completely
  // filled buffer may mean more output is pending, so the loop runs until some space is left over.
  const auto feed = [&](const unsigned char* in, std::size_t count, int flush) {
    stream.next_in = const_cast<unsigned char*>(in);
    stream.avail_in = static_cast<uInt>(count);
    unsigned char buffer[1 << 16];
    do {
      stream.next_out = buffer;
      stream.avail_out = sizeof buffer;
      deflate(&stream, flush);
      out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
  };
  feed(data.data(), data.size(), Z_NO_FLUSH);
  // The zeros go in 1 MiB blocks of one shared zero buffer, so 4 MiB takes four calls.
  for (std::size_t left = zeros; left > 0; left -= std::min(left, block.size()))
    feed(block.data(), std::min(left, block.size()), Z_NO_FLUSH);
  // Z_FINISH writes the final block and checksum. Z_SYNC_FLUSH pushes out all the input yet leaves
  // the stream open, giving a stream that never ends.
  feed(nullptr, 0, end ? Z_FINISH : Z_SYNC_FLUSH);
  deflateEnd(&stream);
  return out;
}

// The file's signature and IHDR, then `stream` in IDAT chunks of at most `split` bytes, then IEND.
Bytes WithImageData(const Bytes& file, const Bytes& stream, std::size_t split = 1 << 30) {
  // Keeps only the first 33 bytes, signature and IHDR, so any chunk between IHDR and the image
  // data, such as PLTE, is dropped. Callers use it only with RGBA files.
  Bytes out(file.begin(), file.begin() + 33);
  // The default split of 1 << 30 puts the whole stream in one IDAT chunk.
  for (std::size_t at = 0; at < stream.size(); at += split) {
    const Bytes part(stream.begin() + static_cast<std::ptrdiff_t>(at),
                     stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + split)));
    const Bytes chunk = PngChunk("IDAT", part);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  const Bytes end = PngChunk("IEND", {});
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

Bytes Pattern(std::size_t size, unsigned seed) {
  Bytes bytes(size);
  // Fills the bytes from the index and the seed, so each seed gives a different but repeatable
  // pattern.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 2654435761u + seed * 40503u) >> 7);
  return bytes;
}

}  // namespace

// The program's own images, and images of every layout the transforms turn into RGBA (and some
// they do not), interlaced or not, at sizes around the interlace passes' steps: the loader, which
// stops reading once the rows are in, gives exactly what libpng's whole-image read gives.
TEST(PngLoader, DecodesAsLibpngsWholeImageRead) {
  ResourceStore store;
  RegisterEmbeddedImages(store);
  RegisterFinerPictures(store);
  for (const char* name :
       {"_bin/Munsell.png", "_bin/Itten.png", "_bin/Kueppers.png", "_bin/Selector.png", "_bin/Munsell@2x.png",
        "_bin/Itten@2x.png", "_bin/Kueppers@2x.png", "_bin/Selector@2x.png"}) {
    SCOPED_TRACE(name);
    const ResourceData resource = store.LookupResource(name);
    ASSERT_NE(resource.Data, nullptr);
    // Copies the embedded bytes so both decoders read the same vector.
    ExpectSameDecoding(Bytes(resource.Data, resource.Data + resource.Size));
  }

  struct Layout {
    const char* Name;
    int ColourType, Depth, Channels;
    bool Transparency;
  };
  // The first four layouts come out of the transforms as 8-bit RGBA. Plain RGB and grey with alpha
  // do not, so both reference and loader must give null for them.
  const Layout layouts[] = {{"RGBA", PNG_COLOR_TYPE_RGBA, 8, 4, false},
                            {"RGBA, 16 bits", PNG_COLOR_TYPE_RGBA, 16, 4, false},
                            {"palette of 2 bits with transparency", PNG_COLOR_TYPE_PALETTE, 2, 1, true},
                            {"RGB with transparency", PNG_COLOR_TYPE_RGB, 8, 3, true},
                            {"RGB", PNG_COLOR_TYPE_RGB, 8, 3, false},
                            {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, false}};
  // Sides on both sides of Adam7's 8-pixel step, including sizes under 8 for which some passes
  // hold no pixels.
  const int sides[] = {1, 2, 3, 5, 8, 9, 17};
  unsigned seed = 0;
  for (const Layout& layout : layouts) {
    for (const int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
      for (const int width : sides) {
        for (const int height : sides) {
          SCOPED_TRACE(std::string(layout.Name) + (interlace ? ", interlaced, " : ", ") + std::to_string(width) +
                       " x " + std::to_string(height));
          // Bits are rounded up to whole bytes. For example, 3 pixels of a 2-bit palette make 6
          // bits, so 1 byte; 5 pixels of 16-bit RGBA make 320 bits, so 40 bytes.
          const std::size_t rowBytes = (static_cast<std::size_t>(width * layout.Channels * layout.Depth) + 7) / 8;
          // The pre-increment gives every image its own seed.
          const Bytes rows = Pattern(rowBytes * static_cast<std::size_t>(height), ++seed);
          const Bytes file = EncodePng(
              width, height, layout.ColourType, layout.Depth, rows,
              [&](png_structp png, png_infop info) {
                if (layout.ColourType == PNG_COLOR_TYPE_PALETTE) {
                  png_color palette[4] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
                  png_set_PLTE(png, info, palette, 4);
                }
                if (!layout.Transparency) return;
                // For a palette, tRNS gives entries 0 and 1 the alphas 0 and 99, and the other two
                // stay opaque. For RGB, png_color_16 holds index, red, green, blue and grey, so
                // the colour (1, 2, 3) becomes transparent.
                png_byte alpha[] = {0, 99};
                png_color_16 colour{0, 1, 2, 3, 0};
                png_set_tRNS(png, info, alpha, 2, &colour);
              },
              interlace);
          ExpectSameDecoding(file);
        }
      }
    }
  }
}

// Data after the last row, however much, is never inflated: a stream that goes on for 4 MiB of
// zeros, or never ends, still gives the image. What follows the rows is still checked: the CRCs
// of the image data chunks, and IEND.
TEST(PngLoader, StopsInflatingOnceTheRowsAreIn) {
  constexpr std::size_t Excess = 4 << 20;
  // 16 × 16 RGBA pixels make 1024 bytes.
  const Bytes pixels = Pattern(16 * 16 * 4, 7);
  for (const int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
    const Bytes file = EncodePng(16, 16, PNG_COLOR_TYPE_RGBA, 8, pixels, {}, interlace);
    // The inflated data, filter bytes included, is deflated again with zeros after it, so any rows
    // the loader reads back must equal the encoded pixels.
    const Bytes rows = ImageData(file);
    ASSERT_FALSE(rows.empty());
    const Bytes stream = Deflate(rows, Excess);
    // In 4096-byte chunks, the last IDAT chunk carries the end of the stream, after the rows.
    Bytes badCrc = WithImageData(file, stream, 4096);
    // Flips the low bit of the last byte before IEND's 12 bytes.
    badCrc[badCrc.size() - 12 - 1] ^= 1;  // the last IDAT chunk's CRC
    const Bytes withExcess = WithImageData(file, stream);
    struct Case {
      const char* What;
      Bytes File;
      bool Decodes;
    };
    const Case cases[] = {
        {"4 MiB of zeros after the rows", withExcess, true},
        {"the same in IDAT chunks of 1000 bytes", WithImageData(file, stream, 1000), true},
        {"a stream that never ends", WithImageData(file, Deflate(rows, Excess, false)), true},
        {"a stream that ends one byte short of the rows",
         WithImageData(file, Deflate(Bytes(rows.begin(), rows.end() - 1), 0)), false},
        {"a wrong CRC in the chunks after the rows", badCrc, false},
        {"no IEND after the excess", Bytes(withExcess.begin(), withExcess.end() - 12), false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.What) + (interlace ? ", interlaced" : ""));
      const auto image = Load(c.File);
      if (!c.Decodes) {
        EXPECT_EQ(image, nullptr);
        continue;
      }
      ASSERT_NE(image, nullptr);
      // The filter bytes were carried over from the encoder's own data, so the unfiltered rows
      // must equal the pixels exactly.
      EXPECT_EQ(image->Bytes, pixels);
    }
  }
}
