// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

// The colours the wheels must show where the markers read them, and the ring's alpha. Colours are
// 0xRRGGBB; every wheel pixel a marker reads is opaque.

enum WheelIndex { Munsell, Itten, Kueppers, WheelCount };

// The wheel colour at the pixel the markers read for Angle, one column per wheel.
struct FifteenDegreeRow {
  int Angle;
  std::array<std::uint32_t, WheelCount> Colours;
};

// Laid out by hand, one row a line.
// clang-format off
constexpr std::array<FifteenDegreeRow, 24> FifteenDegreeRows = {{
    {0, {0xEA3B24, 0xEA5F1F, 0xFF0083}},
    {15, {0xDB4E61, 0xE83F1F, 0xFF00CB}},
    {30, {0xE04472, 0xE22124, 0xFC00FF}},
    {45, {0xCC4475, 0xD80B53, 0xC200FF}},
    {60, {0x964E7C, 0xC2037F, 0x7C00FF}},
    {75, {0x62427F, 0x951D88, 0x3800FF}},
    {90, {0x564080, 0x6A3A8A, 0x0300FF}},
    {105, {0x596D99, 0x544491, 0x0034FF}},
    {120, {0x4391C7, 0x454D98, 0x007BFF}},
    {135, {0x249DB1, 0x375EA4, 0x00C4FF}},
    {150, {0x16A38C, 0x2B70AF, 0x00FDFF}},
    {165, {0x15A87F, 0x1983BB, 0x00FFCD}},
    {180, {0x0E9874, 0x0994BB, 0x00FF87}},
    {195, {0x1EA143, 0x009399, 0x00FF3E}},
    {210, {0x31992B, 0x008E62, 0x00FF04}},
    {225, {0x419932, 0x309D42, 0x31FF00}},
    {240, {0x66AD2F, 0x7CB62B, 0x78FF00}},
    {255, {0xC3CA00, 0xC0CF13, 0xC2FF00}},
    {270, {0xFDE600, 0xF3E401, 0xFDFF00}},
    {285, {0xFDD300, 0xF9D905, 0xFFCA00}},
    {300, {0xFAAF00, 0xFDC40C, 0xFF8300}},
    {315, {0xF28308, 0xF8A915, 0xFF3D00}},
    {330, {0xEA591D, 0xF18D1C, 0xFF0500}},
    {345, {0xEA3F26, 0xED771E, 0xFF0033}},
}};
// clang-format on

struct AngleColour {
  int Angle;
  std::uint32_t Colour;
};

// For each pure colour: the whole-degree angle whose sample comes nearest to it (Euclidean distance
// in RGB) on each wheel, and the colour found there.
struct NearestToPureColour {
  std::uint32_t Pure;
  std::array<AngleColour, WheelCount> Nearest;
};

constexpr std::array<NearestToPureColour, 6> NearestToPureColours = {{
    {0xFF0000, {{{0, 0xEA3B24}, {28, 0xE42520}, {332, 0xFF0000}}}},
    {0xFFFF00, {{{271, 0xFFE600}, {271, 0xF4E500}, {270, 0xFDFF00}}}},
    {0x00FF00, {{{200, 0x24A236}, {227, 0x3AA03E}, {211, 0x00FF01}}}},
    {0x00FFFF, {{{129, 0x309CC6}, {183, 0x0696BB}, {151, 0x00FFFE}}}},
    {0x0000FF, {{{93, 0x564784}, {138, 0x3561A7}, {91, 0x0000FF}}}},
    {0xFF00FF, {{{36, 0xE03D72}, {61, 0xBF0481}, {29, 0xFF00FF}}}},
}};

// Colours between the rows above that give a wheel the ends of its saturation and brightness on
// the sampling circle, where a straight blend between the rows stops short: Munsell's palest
// sample (saturation 0.37, between its blue at 93 and the row at 105) and Itten's darkest
// (brightness 0.53, where its red falls below its blue between 75 and 90).
struct ShapingColour {
  WheelIndex Wheel;
  AngleColour At;
};

constexpr std::array<ShapingColour, 2> ShapingColours = {{
    {Munsell, {98, 0x59598D}},
    {Itten, {80, 0x872787}},
}};

// The marker ring: black, 10 by 10, alpha by row and column.
constexpr int RingSize = 10;
constexpr std::array<std::array<std::uint8_t, RingSize>, RingSize> RingAlpha = {{
    {0, 0, 25, 160, 243, 255, 208, 91, 0, 0},
    {0, 46, 203, 172, 97, 79, 128, 211, 133, 0},
    {30, 203, 122, 0, 0, 0, 0, 34, 214, 109},
    {159, 172, 0, 0, 0, 0, 0, 0, 64, 201},
    {242, 96, 0, 0, 0, 0, 0, 0, 5, 198},
    {255, 79, 0, 0, 0, 0, 0, 0, 0, 195},
    {211, 128, 0, 0, 0, 0, 0, 0, 22, 203},
    {90, 211, 33, 0, 0, 0, 0, 0, 140, 172},
    {0, 133, 213, 67, 5, 0, 27, 139, 220, 39},
    {0, 1, 110, 201, 197, 195, 200, 173, 39, 0},
}};
