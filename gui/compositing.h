// SPDX-License-Identifier: MIT
#pragma once

// How a panel's picture is laid over what lies beneath it, in whole numbers, with no toolkit in
// it, so that every backend composes the same pixels. Pixels are 0xAARRGGBB words.

#include <cstdint>

// Each colour channel times alpha / 255, truncated toward zero; alpha stays as it is.
constexpr std::uint32_t Premultiplied(std::uint32_t straight) {
  const std::uint32_t alpha = straight >> 24;
  // Opaque and fully transparent pixels, most of every image, need none of the arithmetic.
  if (alpha == 255) return straight;
  if (alpha == 0) return 0;
  const auto channel = [&](int shift) { return ((straight >> shift) & 255) * alpha / 255 << shift; };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

// A premultiplied pixel laid over an opaque one, source-over, each channel truncated toward zero:
// colour + beneath × (255 − alpha) / 255. The sum never passes 255, and the result is opaque.
constexpr std::uint32_t SourceOver(std::uint32_t premultiplied, std::uint32_t beneath) {
  const std::uint32_t alpha = premultiplied >> 24;
  if (alpha == 255) return premultiplied;
  const std::uint32_t kept = 255 - alpha;
  const auto channel = [&](int shift) {
    return (((premultiplied >> shift) & 255) + ((beneath >> shift) & 255) * kept / 255) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// `count` premultiplied pixels laid over the opaque pixels of `target`, in place.
inline void SourceOverRow(const std::uint32_t* source, std::uint32_t* target, int count) {
  for (int i = 0; i < count; ++i) target[i] = SourceOver(source[i], target[i]);
}
