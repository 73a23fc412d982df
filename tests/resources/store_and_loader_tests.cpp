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
#include "png_encoder.h"
#include "png_loader.h"
#include "resource_store.h"

namespace {

using Bytes = PngBytes;

Bytes EncodeRgbaWithGamma(const Bytes& pixels) {
  return EncodePng(2, 2, PNG_COLOR_TYPE_RGBA, 8, pixels, [](png_structp png, png_infop info) { png_set_gAMA(png, info, 0.2); });
}

// A 2 by 2 RGBA image with four distinct pixels.
const Bytes SmallPixels = {10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0, 100, 110, 120, 1};
Bytes SmallPng() { return EncodePng(2, 2, PNG_COLOR_TYPE_RGBA, 8, SmallPixels); }

std::unique_ptr<Pixmap> Load(const Bytes& file) {
  ResourceStore store;
  store.RegisterResource("image", file.data(), static_cast<std::int32_t>(file.size()));
  return LoadPngImage("incbin::image", store);
}

// PNG chunks are length, type, data, CRC; the IHDR data starts at byte 16.
constexpr std::size_t IhdrData = 16;

void PutBigEndian(Bytes& file, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

void FixIhdrCrc(Bytes& file) {
  PutBigEndian(file, IhdrData + 13, static_cast<std::uint32_t>(crc32(0, file.data() + 12, 17)));
}

}  // namespace

TEST(ResourceStore, FirstRegistrationStaysInForce) {
  ResourceStore store;
  const char first[] = "first", second[] = "second";
  EXPECT_EQ(store.RegisterResource("_bin/Munsell.png", first, 5), 1);
  EXPECT_EQ(store.RegisterResource("_bin/Munsell.png", second, 6), 0);
  const ResourceData found = store.LookupResource("_bin/Munsell.png");
  EXPECT_EQ(found.Data, reinterpret_cast<const unsigned char*>(first));
  EXPECT_EQ(found.Size, 5);
}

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

TEST(ResourceStore, AnEntryWithNullDataStillHoldsItsName) {
  ResourceStore store;
  const char data[] = "x";
  EXPECT_EQ(store.RegisterResource("name", nullptr, 0), 1);
  EXPECT_EQ(store.RegisterResource("name", data, 1), 0);
  EXPECT_EQ(store.LookupResource("name").Data, nullptr);
}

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
  EXPECT_EQ(pixmap->ReadPixel(0, 0), 0xFF0A141Eu);
  EXPECT_EQ(pixmap->ReadPixel(1, 0), 0x8028323Cu);
  EXPECT_EQ(pixmap->ReadPixel(0, 1), 0x0046505Au);
  EXPECT_EQ(pixmap->ReadPixel(1, 1), 0x01646E78u);
}

TEST(PngLoader, IgnoresTheGammaChunk) {
  const auto pixmap = Load(EncodeRgbaWithGamma(SmallPixels));
  ASSERT_NE(pixmap, nullptr);
  EXPECT_EQ(pixmap->Bytes, SmallPixels);
}

TEST(PngLoader, ReducesSixteenBitChannelsAndExpandsPalettes) {
  const Bytes wide = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF};
  const auto reduced = Load(EncodePng(1, 1, PNG_COLOR_TYPE_RGBA, 16, wide));
  ASSERT_NE(reduced, nullptr);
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
  EXPECT_EQ(expanded->ReadPixel(0, 0), 0x4D010203u);
}

TEST(PngLoader, RefusesLayoutsOtherThanRgba) {
  EXPECT_EQ(Load(EncodePng(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3})), nullptr);
  EXPECT_EQ(Load(EncodePng(1, 1, PNG_COLOR_TYPE_GRAY, 8, {7})), nullptr);
  EXPECT_EQ(Load(EncodePng(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {7, 8})), nullptr);
}

TEST(PngLoader, ResolvesUrlsByProtocolAndExactName) {
  ResourceStore store;
  RegisterEmbeddedImages(store);
  struct UrlCase { const char* Url; bool Loads; };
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

TEST(PngLoader, NeverOpensAFile) {
  const auto folder = std::filesystem::temp_directory_path() / "zirkelton-loader-test";
  std::filesystem::create_directories(folder / "incbin:");
  const Bytes file = SmallPng();
  std::ofstream(folder / "incbin:" / "x.png", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                                       static_cast<std::streamsize>(file.size()));
  std::ofstream(folder / "x.png", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                         static_cast<std::streamsize>(file.size()));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  ResourceStore store;
  EXPECT_EQ(LoadPngImage("x.png", store), nullptr);
  EXPECT_EQ(LoadPngImage("incbin::x.png", store), nullptr);
  EXPECT_EQ(LoadPngImage((folder / "x.png").string(), store), nullptr);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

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
  struct Corruption { const char* What; Bytes File; };
  std::vector<Corruption> cases;

  Bytes signature = good;
  signature[1] = 'Q';
  cases.push_back({"wrong signature", signature});

  Bytes zeroWidth = good;
  PutBigEndian(zeroWidth, IhdrData, 0);
  FixIhdrCrc(zeroWidth);
  cases.push_back({"IHDR with width 0", zeroWidth});

  Bytes badDepth = good;
  badDepth[IhdrData + 8] = 7;
  FixIhdrCrc(badDepth);
  cases.push_back({"IHDR with bit depth 7", badDepth});

  Bytes huge = good;
  PutBigEndian(huge, IhdrData, 1000000);
  PutBigEndian(huge, IhdrData + 4, 1000000);
  FixIhdrCrc(huge);
  cases.push_back({"absurd image size", huge});

  Bytes ihdrCrc = good;
  ihdrCrc[IhdrData + 13] ^= 0xFF;
  cases.push_back({"wrong IHDR CRC", ihdrCrc});

  Bytes idatCrc = good;
  idatCrc[good.size() - 12 - 1] ^= 0xFF;  // the last byte of the IDAT CRC, just before IEND
  cases.push_back({"wrong IDAT CRC", idatCrc});

  cases.push_back({"zero-length resource", {}});
  cases.push_back({"signature only", Bytes(good.begin(), good.begin() + 8)});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Load(c.File), nullptr);
  }
}

TEST(PngLoader, NegativeOrNullResourceGivesNull) {
  const Bytes file = SmallPng();
  ResourceStore store;
  store.RegisterResource("negative", file.data(), -1);
  store.RegisterResource("null", nullptr, 100);
  EXPECT_EQ(LoadPngImage("incbin::negative", store), nullptr);
  EXPECT_EQ(LoadPngImage("incbin::null", store), nullptr);
}
