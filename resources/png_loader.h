// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "pixmap.h"
#include "resource_store.h"

// Loads a PNG by URL "protocol::name". Only the protocol "incbin" (in any letter case) reaches a
// store; a URL without "::" is a plain file path, which this loader never opens. Returns null on
// any failure, silently.
std::unique_ptr<Pixmap> LoadPngImage(std::string_view url, const ResourceStore& store = ProcessResources());

// Decodes PNG bytes in place into 8-bit RGBA, or null. Shared with the icon extractor.
std::unique_ptr<Pixmap> DecodePng(const unsigned char* data, std::size_t size);
