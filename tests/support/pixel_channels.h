// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// One channel of a 0xAARRGGBB pixel: red at shift 16, green at 8, blue at 0, alpha at 24.
constexpr int Channel(std::uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 255); }
constexpr int Alpha(std::uint32_t pixel) { return Channel(pixel, 24); }
// The colour channels by index: 0 red, 1 green, 2 blue.
constexpr int ChannelOf(std::uint32_t pixel, int index) { return Channel(pixel, 16 - 8 * index); }
