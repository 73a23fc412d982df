// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "marker_scene.h"

// One row per harmony button, in button order: the angles of the five rings, then of the five
// text fields, relative to the base angle. A negative ring angle hides the marker.
struct Scheme {
  std::array<std::int32_t, 5> Rings;
  std::array<std::int32_t, 5> Texts;
};

inline constexpr std::array<Scheme, 7> Schemes = {{
    {{0, 180, -1, -1, -1}, {0, 180, 0, 0, 0}},         // "Komplement."
    {{0, 120, 240, -1, -1}, {0, 120, 240, 0, 0}},      // "3 Farben"
    {{0, 150, 210, -1, -1}, {0, 150, 210, 0, 0}},      // "1-2"
    {{0, 180, 120, 240, -1}, {0, 180, 120, 240, 0}},   // "1-3"
    {{0, 180, 150, 210, -1}, {0, 180, 120, 240, 0}},   // "1-3 nah"
    {{0, 30, 330, 150, 210}, {0, 60, 300, 150, 210}},  // "3-2"
    {{0, 30, 330, 165, 195}, {0, 60, 300, 150, 210}},  // "3-2 nah"
}};

// Shows, hides and enables the markers and sets their offsets; places nothing. Hidden markers
// keep the offsets they had.
void ApplyScheme(MarkerScene& scene, std::int32_t o0, std::int32_t o1, std::int32_t o2, std::int32_t o3,
                 std::int32_t o4, std::int32_t t0, std::int32_t t1, std::int32_t t2, std::int32_t t3, std::int32_t t4);
// The same, for one row of the table.
void ApplyScheme(MarkerScene& scene, const Scheme& scheme);
