// SPDX-License-Identifier: MIT
// Laying a panel's picture over what lies beneath it: channel × alpha / 255 for the display copy,
// then colour + beneath × (255 − alpha) / 255, each step truncated toward zero.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "compositing.h"
#include "pixel_channels.h"

namespace {

// The formula in real numbers, each quotient truncated.
std::uint32_t Formula(std::uint32_t straight, std::uint32_t beneath) {
  const double alpha = straight >> 24;
  std::uint32_t result = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const double colour = std::floor(Channel(straight, shift) * alpha / 255.0);
    const double kept = std::floor(Channel(beneath, shift) * (255.0 - alpha) / 255.0);
    result |= static_cast<std::uint32_t>(colour + kept) << shift;
  }
  return result;
}

TEST(Compositing, EveryAlphaOverSeveralBackgroundsFollowsTheFormula) {
  // Black (the ring), a colour and white, over the wheel's reds and blues, grey and the extremes.
  const std::uint32_t colours[] = {0x000000u, 0xEA3B24u, 0xFFFFFFu, 0x0E9874u};
  const std::uint32_t backgrounds[] = {0xFF000000u, 0xFFFFFFFFu, 0xFFEFEFEFu, 0xFFEA3B24u, 0xFF0300FFu, 0xFF7F8081u};
  for (std::uint32_t alpha = 0; alpha < 256; ++alpha)
    for (const std::uint32_t colour : colours)
      for (const std::uint32_t beneath : backgrounds) {
        const std::uint32_t straight = alpha << 24 | colour;
        ASSERT_EQ(SourceOver(Premultiplied(straight), beneath), Formula(straight, beneath))
            << std::hex << "pixel " << straight << " over " << beneath;
      }
}

TEST(Compositing, CoversAtFullAlphaAndLeavesTheBackgroundAtNone) {
  EXPECT_EQ(SourceOver(Premultiplied(0xFF123456u), 0xFFABCDEFu), 0xFF123456u);
  EXPECT_EQ(SourceOver(Premultiplied(0x00123456u), 0xFFABCDEFu), 0xFFABCDEFu);
  std::uint32_t row[] = {0xFF102030u, 0xFF102030u, 0xFF102030u};
  const std::uint32_t over[] = {Premultiplied(0xFFFFFFFFu), Premultiplied(0x00FFFFFFu), Premultiplied(0x80000000u)};
  SourceOverRow(over, row, 3);
  EXPECT_EQ(row[0], 0xFFFFFFFFu);
  EXPECT_EQ(row[1], 0xFF102030u);
  EXPECT_EQ(row[2], Formula(0x80000000u, 0xFF102030u));
}

}  // namespace
