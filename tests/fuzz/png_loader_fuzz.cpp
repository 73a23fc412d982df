// SPDX-License-Identifier: MIT
// libFuzzer entry for the PNG loader: the bytes are registered as a resource and loaded by URL,
// as start-up loads the embedded images.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "png_loader.h"
#include "resource_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > INT32_MAX) return 0;
  ResourceStore store;
  store.RegisterResource("_bin/Fuzz.png", data, static_cast<std::int32_t>(size));
  const auto image = LoadPngImage("incbin::_bin/Fuzz.png", store);
  if (image == nullptr) return 0;

  // Whatever loads is a whole RGBA image of a size the loader admits, every pixel readable.
  if (image->Width < 1 || image->Height < 1 || image->Width > 4096 || image->Height > 4096 ||
      image->BytesPerRow != image->Width * 4 ||
      image->Bytes.size() != static_cast<std::size_t>(image->BytesPerRow) * static_cast<std::size_t>(image->Height))
    std::abort();
  std::uint32_t all = 0;
  for (int y = 0; y < image->Height; ++y)
    for (int x = 0; x < image->Width; ++x) all ^= image->ReadPixel(x, y);
  // Keeps the reads from being optimised away.
  if (all == 0x9E3779B9u && image->Width == 4097) std::abort();
  return 0;
}
