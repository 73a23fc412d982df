// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "circle_point.h"

// The points of one circle, remembered by angle: a drag turns the markers over the same few
// hundred angles again and again, and each point costs a sine and a cosine in extended precision.
// A remembered point is the very double CirclePointX and CirclePointY give; a slot holds the last
// angle that fell into it, so the memory stays fixed (256 slots, 8 KB).
class CirclePointsMemo {
 public:
  explicit CirclePointsMemo(int radius) : Radius(radius) {}

  struct Point {
    double X, Y;
  };

  Point At(std::int64_t angle) {
    Slot& slot = Slots[static_cast<std::uint64_t>(angle) % Slots.size()];
    if (!slot.Filled || slot.Angle != angle)
      slot = {angle, true, {CirclePointX(angle, Radius), CirclePointY(angle, Radius)}};
    return slot.At;
  }

 private:
  struct Slot {
    std::int64_t Angle = 0;
    bool Filled = false;
    Point At{0, 0};
  };
  int Radius;
  std::array<Slot, 256> Slots{};
};
