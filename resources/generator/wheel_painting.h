// SPDX-License-Identifier: MIT
#pragma once

// The wheels and the ring at their own size: the disc, the conical colours pinned to the pixels
// the markers read, and the ring's alpha table.

#include <cstdint>
#include <vector>

#include "colour_space.h"
#include "png_writer.h"
#include "wheel_tables.h"

inline constexpr int WheelSize = 200;
inline constexpr int WheelCentre = 100;
// The disc is opaque up to InnerRadius and transparent from OuterRadius on, measured from the
// centre to the pixel's index; the rim fades linearly in between. Alpha rounds to 0 from 100.905
// on, which lies between the distances of the edge pixels 13 and 14 pixels off an edge's middle in
// row 0 and column 0 (100.84 and 100.97), as far from both as it can: the disc meets those edges
// over 27 pixels, and the rows and columns at 199, one pixel nearer the centre, over 39.
inline constexpr double InnerRadius = 98.5;
inline constexpr double OuterRadius = 100.91;

struct PixelIndex {
  int X;
  int Y;
};

// The pixel a marker reads for this angle: the circle point truncated, as the markers do.
PixelIndex SamplingPixel(int angle);
// Direction of a pixel from the centre in degrees, 0 to the right, growing clockwise on screen, in [0, 360).
double DirectionOf(PixelIndex p);

// How colours run between two control points. Linear RGB suits the muted wheels; the Kueppers wheel
// is fully saturated and bright everywhere, which only a blend through hue keeps between its points.
enum class Blend { LinearRgb, ThroughHsv };

struct WheelImage {
  WheelIndex Wheel;
  const char* FileName;
  Blend Between;
};

inline constexpr WheelImage WheelImages[] = {
    {Munsell, "Munsell.png", Blend::LinearRgb},
    {Itten, "Itten.png", Blend::LinearRgb},
    {Kueppers, "Kueppers.png", Blend::ThroughHsv},
};

// A colour pinned to the direction of the pixel that a marker reads, so that the marker reads it exactly.
struct ControlPoint {
  double Direction;
  std::uint32_t Colour;
};

// A pure colour, and how far every blended colour must keep from it so that the sample listed as
// nearest to it stays the nearest: farther than that sample by at least one unit of squared
// distance, so that no other sample ties with it either.
struct PureColourGuard {
  Rgb Pure;
  double KeepAwaySquared;
};

struct WheelColours {
  Blend Between;
  std::vector<ControlPoint> Points;  // in order of direction
  std::vector<PureColourGuard> Guards;
};

// The control points of one wheel: every 15-degree row, every nearest-pure-colour sample and the
// wheel's shaping colours. False, with a message, if two of them claim one direction with
// different colours.
bool CollectControlPoints(WheelIndex wheel, WheelColours& colours);

// The conical colour at a direction: the blend between the control points on either side, going
// round through 360 degrees. At a control point's own direction it is that point's colour exactly.
std::uint32_t ConicalColour(const WheelColours& colours, double direction);

void SetPixel(RgbaImage& image, PixelIndex p, std::uint32_t rgb, std::uint8_t alpha);

// Transparent pixels get the conical colour too; their colour bytes carry no meaning.
RgbaImage PaintWheel(const WheelColours& colours);
RgbaImage PaintRing();
