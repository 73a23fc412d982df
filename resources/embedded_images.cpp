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

bool IsDisplayImage(std::string_view name) { return name.find("@2x.") != std::string_view::npos; }

// The images of one kind, display images or not, in the table's order.
void RegisterImages(ResourceStore& store, bool displayImages) {
  for (const EmbeddedImage& image : EmbeddedImages)
    if (IsDisplayImage(image.Name) == displayImages)
      store.RegisterResource(image.Name, image.Begin, static_cast<std::int32_t>(image.End - image.Begin));
}
}  // namespace

void RegisterEmbeddedImages(ResourceStore& store) { RegisterImages(store, false); }

void RegisterDetailImages(ResourceStore& store) { RegisterImages(store, true); }
