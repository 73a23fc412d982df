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
//
// The work is bounded by the image's own size, whatever the data hold: libpng inflates the image
// data only until the last row is in (at most one row's worth beyond it), so excess compressed
// data after the rows, a decompression bomb, is never inflated; the chunks after the rows are only
// checked (their CRCs, and IEND, which must be there). Images are at most 4096 pixels a side, a
// chunk at most 4 MiB, and text chunks are skipped unread.
std::unique_ptr<Pixmap> DecodePng(const unsigned char* data, std::size_t size);
