// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>

#include "tcolor.h"

struct Gadget;
struct Pixmap;
class TIndex;

// The application state that the markers read: the wheel panel they stand in, the wheel they
// sample, the ring they show and the readout chosen. The application object holds it, under
// these names.
struct MarkerScene {
  std::array<std::unique_ptr<TIndex>, 5> Markers;
  const Pixmap* SelectorPixmap = nullptr;
  Gadget* WheelPanel = nullptr;
  const Pixmap* CurrentWheel = nullptr;
  int DisplayMode = 0;  // 0: hue numbers, 1: hex codes
  std::unique_ptr<TColor> ColorConverter;

  MarkerScene();
  ~MarkerScene();
};
