// SPDX-License-Identifier: MIT
#pragma once

// A gadget's shape in pixels: its place in its parent's client area (a window's on the screen)
// and its size.
struct GadgetRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const GadgetRect&) const = default;
};
