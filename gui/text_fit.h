// SPDX-License-Identifier: MIT
#pragma once

// How every backend sizes the window's font so that a fixed text shows whole.

// The smallest pixel size at which a text is still read.
inline constexpr int SmallestReadPixels = 6;

// The largest pixel size from `pixels` down, never below `smallest`, at which `advance(size)` (the
// text's width at that size) fits `room`; `smallest` where none does. A backend that fits in device
// pixels gives the smallest size in device pixels too.
template <typename Advance>
int FittingPixelSize(int pixels, int room, Advance advance, int smallest = SmallestReadPixels) {
  while (pixels > smallest && advance(pixels) > room) --pixels;
  return pixels;
}

// A gadget that reaches past its parent's edge is cut there on purpose, so its text sets no bound.
constexpr bool TextSetsABound(int x, int width, int parentWidth) { return x + width <= parentWidth; }
