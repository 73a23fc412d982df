#include "embedded_images.h"

extern "C" {
extern const unsigned char ZirkeltonMunsellPng[], ZirkeltonMunsellPngEnd[];
extern const unsigned char ZirkeltonIttenPng[], ZirkeltonIttenPngEnd[];
extern const unsigned char ZirkeltonKueppersPng[], ZirkeltonKueppersPngEnd[];
extern const unsigned char ZirkeltonSelectorPng[], ZirkeltonSelectorPngEnd[];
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
