// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "circle_points_memo.h"

namespace {

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

// Every remembered point is the very double computed afresh, also after angles that share a slot
// (256 apart) have pushed each other out, and for angles far from one turn.
TEST(CirclePointsMemo, GivesTheComputedPointsToTheLastBit) {
  for (const int radius : {90, 53}) {
    CirclePointsMemo memo(radius);
    const std::int64_t starts[] = {-720, 0, 2147483000, -2147484000};
    for (int round = 0; round < 3; ++round)
      for (const std::int64_t start : starts)
        for (std::int64_t angle = start; angle < start + 1100; angle += (round == 1 ? 256 : 1)) {
          const CirclePointsMemo::Point point = memo.At(angle);
          ASSERT_TRUE(SameBits(point.X, CirclePointX(angle, radius))) << "radius " << radius << ", angle " << angle;
          ASSERT_TRUE(SameBits(point.Y, CirclePointY(angle, radius))) << "radius " << radius << ", angle " << angle;
        }
  }
}
