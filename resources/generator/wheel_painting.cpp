// SPDX-License-Identifier: MIT
#include "wheel_painting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numbers>

#include "circle_point.h"

namespace {

constexpr int SamplingRadius = 90;

std::uint8_t DiscAlpha(PixelIndex p) {
  const double distance = std::hypot(p.X - WheelCentre, p.Y - WheelCentre);
  if (distance <= InnerRadius) return 255;
  if (distance >= OuterRadius) return 0;
  return static_cast<std::uint8_t>(std::lround(255.0 * (OuterRadius - distance) / (OuterRadius - InnerRadius)));
}

// Rounds a blend to bytes, keeping it as far from each pure colour as its guard asks. Where plain
// rounding would come too near, the blend is pushed straight away from that pure colour onto the
// guard's distance (if it lies inside it) and its channels are rounded away from the pure colour,
// which cannot bring it nearer again. Almost everywhere this is plain rounding.
std::uint32_t RoundKeepingAway(Rgb colour, const std::vector<PureColourGuard>& guards) {
  for (const PureColourGuard& guard : guards) {
    if (SquaredDistance(Unpack(RoundToBytes(colour)), guard.Pure) >= guard.KeepAwaySquared) continue;
    const double squared = SquaredDistance(colour, guard.Pure);
    if (squared == 0) continue;
    const double push = std::max(1.0, std::sqrt(guard.KeepAwaySquared / squared));
    std::array<long, 3> bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const double pure = guard.Pure[i];
      const double c = std::clamp(pure + (colour[i] - pure) * push, 0.0, 255.0);
      bytes[i] = static_cast<long>(c > pure ? std::ceil(c) : c < pure ? std::floor(c) : c);
    }
    return Pack(bytes);
  }
  return RoundToBytes(colour);
}

}  // namespace

// The pixel a marker reads for this angle: the circle point truncated, as the markers do.
PixelIndex SamplingPixel(int angle) {
  return {static_cast<int>(CirclePointX(angle, SamplingRadius)), static_cast<int>(CirclePointY(angle, SamplingRadius))};
}

// Direction of a pixel from the centre in degrees, 0 to the right, growing clockwise on screen, in [0, 360).
double DirectionOf(PixelIndex p) {
  const double degrees = std::atan2(p.Y - WheelCentre, p.X - WheelCentre) * (180.0 / std::numbers::pi);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

bool CollectControlPoints(WheelIndex wheel, WheelColours& colours) {
  auto& points = colours.Points;
  for (const auto& row : FifteenDegreeRows)
    points.push_back({DirectionOf(SamplingPixel(row.Angle)), row.Colours[wheel]});
  for (const auto& row : NearestToPureColours) {
    const AngleColour& nearest = row.Nearest[wheel];
    points.push_back({DirectionOf(SamplingPixel(nearest.Angle)), nearest.Colour});
    colours.Guards.push_back({Unpack(row.Pure), SquaredDistance(Unpack(nearest.Colour), Unpack(row.Pure)) + 1.0});
  }
  for (const auto& shaping : ShapingColours)
    if (shaping.Wheel == wheel) points.push_back({DirectionOf(SamplingPixel(shaping.At.Angle)), shaping.At.Colour});

  std::sort(points.begin(), points.end(), [](const ControlPoint& a, const ControlPoint& b) {
    return a.Direction < b.Direction || (a.Direction == b.Direction && a.Colour < b.Colour);
  });
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].Direction == points[i - 1].Direction && points[i].Colour != points[i - 1].Colour) {
      std::fprintf(stderr, "zirkelton_imagegen: colours %06X and %06X share the direction %.3f\n",
                   static_cast<unsigned>(points[i - 1].Colour), static_cast<unsigned>(points[i].Colour),
                   points[i].Direction);
      return false;
    }
  }
  points.erase(std::unique(points.begin(), points.end(),
                           [](const ControlPoint& a, const ControlPoint& b) { return a.Direction == b.Direction; }),
               points.end());
  return true;
}

std::uint32_t ConicalColour(const WheelColours& colours, double direction) {
  const auto& points = colours.Points;
  const auto next = std::upper_bound(points.begin(), points.end(), direction,
                                     [](double d, const ControlPoint& p) { return d < p.Direction; });
  const ControlPoint& from = next == points.begin() ? points.back() : *(next - 1);
  const ControlPoint& to = next == points.end() ? points.front() : *next;
  double offset = direction - from.Direction;
  if (offset < 0) offset += 360.0;
  if (offset == 0) return from.Colour;
  double span = to.Direction - from.Direction;
  if (span <= 0) span += 360.0;
  const double t = offset / span;
  const Rgb blend =
      colours.Between == Blend::LinearRgb ? MixRgb(from.Colour, to.Colour, t) : MixHsv(from.Colour, to.Colour, t);
  return RoundKeepingAway(blend, colours.Guards);
}

void SetPixel(RgbaImage& image, PixelIndex p, std::uint32_t rgb, std::uint8_t alpha) {
  std::uint8_t* pixel = image.Pixel(p.X, p.Y);
  pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
  pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
  pixel[2] = static_cast<std::uint8_t>(rgb);
  pixel[3] = alpha;
}

RgbaImage PaintWheel(const WheelColours& colours) {
  RgbaImage image(WheelSize, WheelSize);
  for (int y = 0; y < WheelSize; ++y)
    for (int x = 0; x < WheelSize; ++x)
      SetPixel(image, {x, y}, ConicalColour(colours, DirectionOf({x, y})), DiscAlpha({x, y}));
  return image;
}

RgbaImage PaintRing() {
  RgbaImage image(RingSize, RingSize);
  for (int y = 0; y < RingSize; ++y)
    for (int x = 0; x < RingSize; ++x)
      SetPixel(image, {x, y}, 0x000000, RingAlpha[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
  return image;
}
