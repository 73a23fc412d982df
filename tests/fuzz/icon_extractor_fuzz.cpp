// SPDX-License-Identifier: MIT
// libFuzzer entry for the icon reader: the bytes are the content of the file it examines, by the
// Linux extractor and by the check that stands before the Windows icon calls.
// Built from the source root with
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Iicon -Iresources
//     tests/fuzz/icon_extractor_fuzz.cpp $(ls icon/*.cpp | grep -v windows) resources/png_loader.cpp
//     resources/resource_store.cpp -lpng
// on one line.
#include <cstddef>
#include <cstdint>

#include "byte_source.h"
#include "icon_extractor.h"
#include "icon_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto icon = ExtractIconFromBytes(data, size);
  // Whatever is returned must be a whole image of icon size.
  if (icon != nullptr &&
      (icon->Width < 1 || icon->Width > 256 || icon->Height < 1 || icon->Height > 256 ||
       icon->Bytes.size() != static_cast<std::size_t>(icon->Width) * static_cast<std::size_t>(icon->Height) * 4))
    __builtin_trap();
  IconFileIsSound(MemorySource(data, size));
  return 0;
}
