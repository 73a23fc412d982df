// SPDX-License-Identifier: MIT
#include "png_loader.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace {

// Images larger than this are refused before libpng allocates rows for them; the program's own
// images are 200 by 200 and icons at most 256 by 256.
constexpr png_uint_32 MaxSide = 4096;
// No single chunk may make libpng allocate more, whatever its length field claims.
constexpr png_alloc_size_t MaxChunkBytes = 4 << 20;
// Text chunks play no part in the pixels: they are skipped unread, never inflated.
constexpr png_byte IgnoredChunks[] = {'t', 'E', 'X', 't', '\0', 'z', 'T', 'X', 't', '\0', 'i', 'T', 'X', 't', '\0'};

struct ByteStream {
  const unsigned char* Data;
  std::size_t Size;
  std::size_t Position;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* stream = static_cast<ByteStream*>(png_get_io_ptr(png));
  if (count > stream->Size - stream->Position) png_error(png, "truncated");
  std::memcpy(out, stream->Data + stream->Position, count);
  stream->Position += count;
}

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The one high-level read. libpng's errors longjmp back here, so this frame and the frames it
// skips hold no object with a destructor.
bool ReadWholeImage(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_sig_bytes(png, 8);
  png_set_user_limits(png, MaxSide, MaxSide);
  png_set_chunk_malloc_max(png, MaxChunkBytes);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, IgnoredChunks, 3);
  png_read_png(png, info, PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_EXPAND, nullptr);
  return true;
}

std::unique_ptr<Pixmap> CopyRgba(png_structp png, png_infop info) {
  if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA) return nullptr;
  const auto width = static_cast<int>(png_get_image_width(png, info));
  const auto height = static_cast<int>(png_get_image_height(png, info));
  png_bytepp rows = png_get_rows(png, info);
  if (rows == nullptr) return nullptr;
  auto pixmap = std::make_unique<Pixmap>(width, height);
  for (int y = 0; y < height; ++y)
    std::memcpy(pixmap->Bytes.data() + static_cast<std::size_t>(y) * pixmap->BytesPerRow, rows[y], pixmap->BytesPerRow);
  return pixmap;
}

}  // namespace

std::unique_ptr<Pixmap> DecodePng(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) return nullptr;
  png_infop info = png_create_info_struct(png);
  ByteStream stream{data, size, 8};
  std::unique_ptr<Pixmap> pixmap;
  if (info != nullptr) {
    png_set_read_fn(png, &stream, ReadBytes);
    if (ReadWholeImage(png, info)) pixmap = CopyRgba(png, info);
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  return pixmap;
}

std::unique_ptr<Pixmap> LoadPngImage(std::string_view url, const ResourceStore& store) {
  const std::size_t separator = url.find("::");
  if (separator == std::string_view::npos) return nullptr;
  std::string protocol(url.substr(0, separator));
  // Letter by letter, A-Z only: no locale takes part.
  std::transform(protocol.begin(), protocol.end(), protocol.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (protocol != "incbin") return nullptr;
  const ResourceData resource = store.LookupResource(url.substr(separator + 2));
  if (resource.Data == nullptr || resource.Size < 0) return nullptr;
  return DecodePng(resource.Data, static_cast<std::size_t>(resource.Size));
}
