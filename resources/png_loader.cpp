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

// One decoding, shared with libpng's callbacks. The image is decoded straight into Image.
struct Decoding {
  std::unique_ptr<Pixmap> Image;
  int LastPass = 0;     // 6 for an interlaced image
  bool RowsIn = false;  // the last row of the last pass has come
  bool Ended = false;   // IEND was read
};

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The header is in: the transforms, then the decoded layout, which must be 8-bit RGBA.
void OnInfo(png_structp png, png_infop info) {
  png_set_strip_16(png);
  png_set_expand(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA ||
      png_get_rowbytes(png, info) != std::size_t{png_get_image_width(png, info)} * 4)
    png_error(png, "not RGBA");
  auto* decoding = static_cast<Decoding*>(png_get_progressive_ptr(png));
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  decoding->LastPass = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ? 6 : 0;
  decoding->Image = std::make_unique<Pixmap>(static_cast<int>(width), static_cast<int>(height));
}

// A row of a pass, merged into the image. With the interlace handled, every pass calls back for
// every row of the image, without pixels (null) where the pass has none there. So the call for the
// image's last row in the last pass says that all rows are in. After it libpng inflates nothing
// more: it stops at the first byte of excess output and only checks the rest of the chunks.
void OnRow(png_structp png, png_bytep row, png_uint_32 rowNumber, int pass) {
  auto* decoding = static_cast<Decoding*>(png_get_progressive_ptr(png));
  Pixmap* image = decoding->Image.get();
  if (image == nullptr || decoding->RowsIn || rowNumber >= static_cast<png_uint_32>(image->Height)) return;
  if (row != nullptr)
    png_progressive_combine_row(
        png, image->Bytes.data() + std::size_t{rowNumber} * static_cast<std::size_t>(image->BytesPerRow), row);
  decoding->RowsIn = pass == decoding->LastPass && rowNumber + 1 == static_cast<png_uint_32>(image->Height);
}

void OnEnd(png_structp png, png_infop) { static_cast<Decoding*>(png_get_progressive_ptr(png))->Ended = true; }

// libpng's errors longjmp back here, so this frame and the frames it skips hold no object with a
// destructor.
bool Decode(png_structp png, png_infop info, const unsigned char* data, std::size_t size, Decoding& decoding) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, MaxSide, MaxSide);
  png_set_chunk_malloc_max(png, MaxChunkBytes);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, IgnoredChunks, 3);
  png_set_progressive_read_fn(png, &decoding, OnInfo, OnRow, OnEnd);
  // All the bytes in one call: libpng inflates the image data where they lie in the resource
  // (it only reads through the pointer), and keeps aside only a chunk that the data end inside.
  png_process_data(png, info, const_cast<png_bytep>(data), size);
  return decoding.Ended && decoding.RowsIn;
}

}  // namespace

std::unique_ptr<Pixmap> DecodePng(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) return nullptr;
  png_infop info = png_create_info_struct(png);
  Decoding decoding;
  const bool decoded = info != nullptr && Decode(png, info, data, size, decoding);
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  return decoded ? std::move(decoding.Image) : nullptr;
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
