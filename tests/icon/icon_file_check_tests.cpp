// SPDX-License-Identifier: MIT
// The check that stands before the platform's own icon reader: a file passes only when every
// count, offset and size of its first icon, down to each image's header, stays inside the file.
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <string>

#include "byte_source.h"
#include "icon_extractor.h"
#include "icon_file_check.h"
#include "pe_builder.h"
#include "png_encoder.h"

namespace {

using Bytes = PeBytes;

bool Sound(const Bytes& file) { return IconFileIsSound(MemorySource(file.data(), file.size())); }

Bytes ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// An icon DIB of zeros: the header, `colours` table entries, the colour rows and the mask rows,
// less the last `missing` bytes.
Bytes Dib(int width, int height, int bitCount, std::uint32_t colours = 0, std::size_t missing = 0) {
  const std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
  const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  const std::size_t table = bitCount <= 8 && colours == 0 ? std::size_t{1} << bitCount : colours;
  Bytes dib(40 + table * 4 + (stride + maskStride) * static_cast<std::size_t>(height) - missing, 0);
  PutLittle(dib, 0, 4, 40);
  PutLittle(dib, 4, 4, static_cast<std::uint32_t>(width));
  PutLittle(dib, 8, 4, static_cast<std::uint32_t>(2 * height));
  PutLittle(dib, 12, 2, 1);
  PutLittle(dib, 14, 2, static_cast<std::uint32_t>(bitCount));
  PutLittle(dib, 32, 4, colours);
  return dib;
}

Bytes Png(int width, int height) {
  return EncodePng(width, height, PNG_COLOR_TYPE_RGBA, 8,
                   Bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0x7F));
}

// An .ico of these images, in this order after the directory.
Bytes Ico(const std::vector<Bytes>& images, std::uint16_t kind = 1) {
  Bytes ico(6 + 16 * images.size(), 0);
  PutLittle(ico, 2, 2, kind);
  PutLittle(ico, 4, 2, images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    PutLittle(ico, 6 + 16 * i + 8, 4, images[i].size());
    PutLittle(ico, 6 + 16 * i + 12, 4, ico.size());
    ico.insert(ico.end(), images[i].begin(), images[i].end());
  }
  return ico;
}

Bytes With(Bytes bytes, std::size_t at, std::size_t width, std::uint64_t value) {
  PutLittle(bytes, at, width, value);
  return bytes;
}

}  // namespace

TEST(IconFileCheck, PassesSoundIconsAndRefusesEveryFormThatReachesOutside) {
  struct Case {
    const char* Name;
    Bytes File;
    bool Sound;
  };
  const Bytes twoImages = Ico({Png(16, 16), Dib(32, 32, 32)});
  const Case cases[] = {
      {"the program's own icon", ReadWhole(ZIRKELTON_IMAGE_DIR "/zirkelton.ico"), true},
      {"a PNG and DIBs of every depth",
       Ico({Png(64, 64), Dib(3, 3, 1), Dib(5, 2, 4), Dib(7, 1, 8, 3), Dib(2, 2, 16), Dib(3, 3, 24), Dib(256, 256, 32)}),
       true},
      // The two forms the platform's reader faulted at, and their neighbours.
      {"an .ico that claims 65535 entries", With(twoImages, 4, 2, 0xFFFF), false},
      {"an .ico whose image lies at 0x7FFFFFF0", With(twoImages, 6 + 16 + 12, 4, 0x7FFFFFF0), false},
      {"an .ico whose second image reaches one byte past the end",
       With(twoImages, 6 + 16 + 8, 4, Dib(32, 32, 32).size() + 1), false},
      {"an .ico whose image overlaps the directory", With(twoImages, 6 + 12, 4, 6), false},
      {"an .ico of 256 images", Ico(std::vector<Bytes>(256, Dib(1, 1, 32))), true},
      {"an .ico of 257 images", Ico(std::vector<Bytes>(257, Dib(1, 1, 32))), false},
      {"a cursor file", Ico({Dib(2, 2, 32)}, 2), false},
      // The images' headers: what the platform's reader takes the layout from.
      {"a DIB one byte short of its mask", Ico({Dib(3, 3, 24, 0, 1)}), false},
      {"an 8-bit DIB two table entries short", Ico({Dib(7, 1, 8, 0, 8)}), false},
      {"a DIB that names more colours than its depth has", Ico({With(Dib(2, 2, 4, 16), 32, 4, 17)}), false},
      {"a DIB of 257 columns", Ico({Dib(257, 1, 32)}), false},
      {"a DIB of odd height", Ico({With(Dib(2, 2, 32), 8, 4, 3)}), false},
      {"a DIB of negative height", Ico({With(Dib(2, 2, 32), 8, 4, 0xFFFFFFFC)}), false},
      {"a DIB of 2 planes", Ico({With(Dib(2, 2, 32), 12, 2, 2)}), false},
      {"a DIB of 3 bits a pixel", Ico({With(Dib(2, 2, 32), 14, 2, 3)}), false},
      {"a compressed DIB", Ico({With(Dib(2, 2, 32), 16, 4, 1)}), false},
      {"a DIB whose header claims 4 GiB", Ico({With(Dib(2, 2, 32), 0, 4, 0xFFFFFFFF)}), false},
      {"a PNG of 257 columns", Ico({Png(257, 1)}), false},
      {"a PNG whose first chunk is not IHDR", Ico({With(Png(4, 4), 12, 1, 'J')}), false},
      // PE files: the reader's own checks are tested with it; here, what lies inside the images.
      {"a PE file with a PNG and a DIB", MakePe({Png(48, 48), Dib(16, 16, 8)}, {1, 2}).File, true},
      {"a PE file whose DIB claims 256 by 256 pixels",
       [] {
         TestPe pe = MakePe({Png(48, 48), Dib(16, 16, 8)}, {1, 2});
         PutLittle(pe.File, pe.Images[1] + 4, 4, 256);
         PutLittle(pe.File, pe.Images[1] + 8, 4, 512);
         return pe.File;
       }(),
       false},
      {"a PE file without an icon group",
       [] {
         TestPe pe = MakePe({Png(48, 48)}, {1});
         PutLittle(pe.File, pe.GroupTypeEntry, 4, 15);
         return pe.File;
       }(),
       false},
      // Neither kind.
      {"this test program", ReadWhole("/proc/self/exe"), false},
      {"text", {'n', 'o', ' ', 'i', 'c', 'o', 'n', '\n'}, false},
      {"one byte", {0}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Sound(c.File), c.Sound);
  }
}

// The check looks at every image, the Linux extractor at the first one only: an .ico whose second
// image is broken still gives the window its icon there.
TEST(IconFileCheck, LeavesTheLinuxExtractorAsItWas) {
  Bytes ico = Ico({Png(16, 16), Dib(32, 32, 32)});
  PutLittle(ico, 6 + 16 + 12, 4, 0x7FFFFFF0);
  EXPECT_FALSE(Sound(ico));
  const auto icon = ExtractIconFromBytes(ico.data(), ico.size());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width, 16);
}
