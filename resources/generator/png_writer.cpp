// SPDX-License-Identifier: MIT
#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <fstream>

namespace {

constexpr char SoftwareKey[] = "Software";
constexpr char SoftwareName[] = "Zirkelton image generator";
// Gamma 1/2.2, in libpng's units of 1/100000. Decoders of the program ignore it.
constexpr png_fixed_point FileGamma = 45455;

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  std::fprintf(stderr, "zirkelton_imagegen: libpng: %s\n", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp message) {
  std::fprintf(stderr, "zirkelton_imagegen: libpng warning: %s\n", message);
}

// libpng's errors longjmp back here, so this frame holds only trivially destructible locals and the
// frames it skips are libpng's own.
bool WriteImage(png_structp png, png_infop info, const RgbaImage& image, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_gAMA_fixed(png, info, FileGamma);
  png_text text{};
  text.compression = PNG_TEXT_COMPRESSION_NONE;
  text.key = const_cast<png_charp>(SoftwareKey);
  text.text = const_cast<png_charp>(SoftwareName);
  png_set_text(png, info, &text, 1);
  png_set_compression_level(png, 9);
  // Every row Sub-filtered: the decoder's unfiltering is then one addition a byte, where libpng's
  // own choice per row (Paeth for most rows of the wheels) costs several times that at every start
  // of the program, and the files come out smaller too.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

bool EncodePng(const RgbaImage& image, std::vector<unsigned char>& out) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.Height));
  for (int y = 0; y < image.Height; ++y)
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
        image.Bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) * 4);
  out.clear();

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(png, &out, AppendBytes, FlushNothing);
    written = WriteImage(png, info, image, rows.data());
  }
  png_destroy_write_struct(&png, &info);
  return written;
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) std::fprintf(stderr, "zirkelton_imagegen: cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}
