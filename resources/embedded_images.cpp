// SPDX-License-Identifier: MIT
#include "embedded_images.h"

extern "C" {
extern const unsigned char ZirkeltonMunsellPng[], ZirkeltonMunsellPngEnd[];
extern const unsigned char ZirkeltonIttenPng[], ZirkeltonIttenPngEnd[];
extern const unsigned char ZirkeltonKueppersPng[], ZirkeltonKueppersPngEnd[];
extern const unsigned char ZirkeltonSelectorPng[], ZirkeltonSelectorPngEnd[];
extern const unsigned char ZirkeltonMunsellDetailPng[], ZirkeltonMunsellDetailPngEnd[];
extern const unsigned char ZirkeltonIttenDetailPng[], ZirkeltonIttenDetailPngEnd[];
extern const unsigned char ZirkeltonKueppersDetailPng[], ZirkeltonKueppersDetailPngEnd[];
extern const unsigned char ZirkeltonSelectorDetailPng[], ZirkeltonSelectorDetailPngEnd[];
}

namespace {
void Register(ResourceStore& store, const char* name, const unsigned char* begin, const unsigned char* end) {
  store.RegisterResource(name, begin, static_cast<std::int32_t>(end - begin));
}
}  // namespace

void RegisterEmbeddedImages(ResourceStore& store) {
  Register(store, "_bin/Munsell.png", ZirkeltonMunsellPng, ZirkeltonMunsellPngEnd);
  Register(store, "_bin/Itten.png", ZirkeltonIttenPng, ZirkeltonIttenPngEnd);
  Register(store, "_bin/Kueppers.png", ZirkeltonKueppersPng, ZirkeltonKueppersPngEnd);
  Register(store, "_bin/Selector.png", ZirkeltonSelectorPng, ZirkeltonSelectorPngEnd);
}

void RegisterDetailImages(ResourceStore& store) {
  Register(store, "_bin/Munsell@2x.png", ZirkeltonMunsellDetailPng, ZirkeltonMunsellDetailPngEnd);
  Register(store, "_bin/Itten@2x.png", ZirkeltonIttenDetailPng, ZirkeltonIttenDetailPngEnd);
  Register(store, "_bin/Kueppers@2x.png", ZirkeltonKueppersDetailPng, ZirkeltonKueppersDetailPngEnd);
  Register(store, "_bin/Selector@2x.png", ZirkeltonSelectorDetailPng, ZirkeltonSelectorDetailPngEnd);
}
