// SPDX-License-Identifier: MIT
#include "icon_extractor.h"

#include <cstring>

#include "byte_source.h"
#include "elf_reader.h"
#include "ico_decoder.h"

namespace {

std::unique_ptr<Pixmap> ExtractFrom(const ByteSource& file) {
  unsigned char magic[4];
  if (!file.Read(0, magic, sizeof magic)) return nullptr;
  // The magic is written as two pieces because a hex escape runs on through hex digits, and
  // "\x7FE" would read the E as part of the escape.
  if (std::memcmp(magic,
                  "\x7F"
                  "ELF",
                  4) != 0)
    return DecodeIco(file);
  const auto section = FindIconSection(file);
  if (!section) return nullptr;
  // The Slice lives until DecodeIco returns, and every offset DecodeIco reads is taken from the
  // section's start.
  return DecodeIco(Slice(file, section->Offset, section->Size));
}

}  // namespace

std::unique_ptr<Pixmap> ExtractIcon(const std::string& path) {
  const auto file = OpenRegularFile(path);
  if (!file) return nullptr;
  return ExtractFrom(*file);
}

std::unique_ptr<Pixmap> ExtractIconFromBytes(const unsigned char* data, std::size_t size) {
  // Data of size 0 passes this check and then fails the first four-byte read.
  if (data == nullptr) return nullptr;
  return ExtractFrom(MemorySource(data, size));
}
