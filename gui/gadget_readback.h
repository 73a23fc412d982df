// SPDX-License-Identifier: MIT
#pragma once

// Reading a gadget back: what tests, checks and benchmarks look at. The program itself never
// reads its gadgets; each backend answers these for the gadgets it made.

#include <string>

#include "toolkit.h"

struct GadgetRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const GadgetRect&) const = default;
};

GadgetRect GadgetShape(const Gadget* gadget);
bool GadgetShown(const Gadget* gadget);
bool GadgetEnabled(const Gadget* gadget);
std::string GadgetText(const Gadget* gadget);
Gadget* GadgetParent(const Gadget* gadget);
