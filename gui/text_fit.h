// SPDX-License-Identifier: MIT
#pragma once

// How every backend sizes the window's font so that a fixed text shows whole.

// The largest pixel size from `pixels` down, never below the smallest that is still read, at which
// `advance(size)` (the text's width at that size) fits `room`; the smallest where none does.
template <typename Advance>
int FittingPixelSize(int pixels, int room, Advance advance) {
  constexpr int SmallestPixels = 6;
  while (pixels > SmallestPixels && advance(pixels) > room) --pixels;
  return pixels;
}

// A gadget that reaches past its parent's edge is cut there on purpose, so its text sets no bound.
constexpr bool TextSetsABound(int x, int width, int parentWidth) { return x + width <= parentWidth; }
