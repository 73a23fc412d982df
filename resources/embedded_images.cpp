// SPDX-License-Identifier: MIT
#include "embedded_images.h"

#include <string_view>

namespace {
struct EmbeddedImage {
  const char* Name;
  const unsigned char* Begin;
  const unsigned char* End;
};

// Written by the build: extern declarations of the symbols and EmbeddedImages[].
#include "embedded_image_table.inc"

bool IsFinerPicture(std::string_view name) { return name.find("@2x.") != std::string_view::npos; }

// The images of one kind, finer pictures or not, in the table's order.
void RegisterImages(ResourceStore& store, bool finerPictures) {
  for (const EmbeddedImage& image : EmbeddedImages)
    if (IsFinerPicture(image.Name) == finerPictures)
      store.RegisterResource(image.Name, image.Begin, static_cast<std::int32_t>(image.End - image.Begin));
}
}  // namespace

void RegisterEmbeddedImages(ResourceStore& store) { RegisterImages(store, false); }

void RegisterFinerPictures(ResourceStore& store) { RegisterImages(store, true); }
