// SPDX-License-Identifier: MIT
// Writes the program's images into the folder given as the only argument: the three colour wheels,
// the marker ring, their twice-as-fine display images for screens with two device pixels to a
// pixel, and the program icon as PNGs at three sizes and as a Windows .ico file.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "circle_point.h"
#include "png_writer.h"
#include "wheel_tables.h"

namespace {

// ---- Wheel geometry -------------------------------------------------------------------------

constexpr int WheelSize = 200;
constexpr int WheelCentre = 100;
constexpr int SamplingRadius = 90;
// The disc is opaque up to InnerRadius and transparent from OuterRadius on, measured from the
// centre to the pixel's index; the rim fades linearly in between. Alpha rounds to 0 from 100.905
// on, which lies between the distances of the edge pixels 13 and 14 pixels off an edge's middle in
// row 0 and column 0 (100.84 and 100.97), as far from both as it can: the disc meets those edges
// over 27 pixels, and the rows and columns at 199, one pixel nearer the centre, over 39.
constexpr double InnerRadius = 98.5;
constexpr double OuterRadius = 100.91;

struct PixelIndex {
  int X;
  int Y;
};

// The pixel a marker reads for this angle: the circle point truncated, as the markers do.
PixelIndex SamplingPixel(int angle) {
  return {static_cast<int>(CirclePointX(angle, SamplingRadius)), static_cast<int>(CirclePointY(angle, SamplingRadius))};
}

// Direction of a pixel from the centre in degrees, 0 to the right, growing clockwise on screen, in [0, 360).
double DirectionOf(PixelIndex p) {
  const double degrees = std::atan2(p.Y - WheelCentre, p.X - WheelCentre) * (180.0 / std::numbers::pi);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

std::uint8_t DiscAlpha(PixelIndex p) {
  const double distance = std::hypot(p.X - WheelCentre, p.Y - WheelCentre);
  if (distance <= InnerRadius) return 255;
  if (distance >= OuterRadius) return 0;
  return static_cast<std::uint8_t>(std::lround(255.0 * (OuterRadius - distance) / (OuterRadius - InnerRadius)));
}

// ---- Colour ---------------------------------------------------------------------------------

// Red, green and blue on the scale 0..255, before rounding to bytes.
using Rgb = std::array<double, 3>;

Rgb Unpack(std::uint32_t rgb) {
  return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF), static_cast<double>(rgb & 0xFF)};
}

std::uint32_t Pack(const std::array<long, 3>& bytes) {
  const auto byte = [](long v) { return static_cast<std::uint32_t>(std::clamp(v, 0L, 255L)); };
  return byte(bytes[0]) << 16 | byte(bytes[1]) << 8 | byte(bytes[2]);
}

std::uint32_t RoundToBytes(const Rgb& colour) {
  return Pack({std::lround(colour[0]), std::lround(colour[1]), std::lround(colour[2])});
}

double SquaredDistance(const Rgb& a, const Rgb& b) {
  return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}

Rgb MixRgb(std::uint32_t from, std::uint32_t to, double t) {
  const Rgb a = Unpack(from), b = Unpack(to);
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

struct Hsv {
  double H;  // degrees, [0, 360)
  double S;  // 0..1
  double V;  // 0..1
};

Hsv ToHsv(std::uint32_t rgb) {
  const Rgb c = Unpack(rgb);
  const double r = c[0] / 255.0, g = c[1] / 255.0, b = c[2] / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
  double h = 0;
  if (delta > 0) {
    if (max == r) h = 60.0 * (g - b) / delta;
    else if (max == g) h = 60.0 * (b - r) / delta + 120.0;
    else h = 60.0 * (r - g) / delta + 240.0;
  }
  if (h < 0) h += 360.0;
  return {h, max > 0 ? delta / max : 0.0, max};
}

Rgb FromHsv(Hsv c) {
  const double chroma = c.V * c.S;
  const double sector = c.H / 60.0;
  const double second = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
  const double m = c.V - chroma;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(sector) % 6) {
    case 0: r = chroma, g = second; break;
    case 1: r = second, g = chroma; break;
    case 2: g = chroma, b = second; break;
    case 3: g = second, b = chroma; break;
    case 4: r = second, b = chroma; break;
    default: r = chroma, b = second; break;
  }
  return {(r + m) * 255.0, (g + m) * 255.0, (b + m) * 255.0};
}

// Hue takes the shorter way round; saturation and value run linearly.
Rgb MixHsv(std::uint32_t from, std::uint32_t to, double t) {
  const Hsv a = ToHsv(from), b = ToHsv(to);
  double turn = b.H - a.H;
  if (turn > 180.0) turn -= 360.0;
  if (turn < -180.0) turn += 360.0;
  double h = a.H + turn * t;
  if (h < 0) h += 360.0;
  if (h >= 360.0) h -= 360.0;
  return FromHsv({h, a.S + (b.S - a.S) * t, a.V + (b.V - a.V) * t});
}

// ---- Wheels ---------------------------------------------------------------------------------

// How colours run between two control points. Linear RGB suits the muted wheels; the Kueppers wheel
// is fully saturated and bright everywhere, which only a blend through hue keeps between its points.
enum class Blend { Rgb, Hsv };

struct WheelImage {
  WheelIndex Wheel;
  const char* FileName;
  Blend Between;
};

constexpr WheelImage WheelImages[] = {
    {Munsell, "Munsell.png", Blend::Rgb},
    {Itten, "Itten.png", Blend::Rgb},
    {Kueppers, "Kueppers.png", Blend::Hsv},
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
                   static_cast<unsigned>(points[i - 1].Colour), static_cast<unsigned>(points[i].Colour), points[i].Direction);
      return false;
    }
  }
  points.erase(std::unique(points.begin(), points.end(),
                           [](const ControlPoint& a, const ControlPoint& b) { return a.Direction == b.Direction; }),
               points.end());
  return true;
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
    for (int i = 0; i < 3; ++i) {
      const double pure = guard.Pure[i];
      const double c = std::clamp(pure + (colour[i] - pure) * push, 0.0, 255.0);
      bytes[i] = static_cast<long>(c > pure ? std::ceil(c) : c < pure ? std::floor(c) : c);
    }
    return Pack(bytes);
  }
  return RoundToBytes(colour);
}

// The conical colour at a direction: the blend between the control points on either side, going
// round through 360 degrees. At a control point's own direction it is that point's colour exactly.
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
  const Rgb blend = colours.Between == Blend::Rgb ? MixRgb(from.Colour, to.Colour, t) : MixHsv(from.Colour, to.Colour, t);
  return RoundKeepingAway(blend, colours.Guards);
}

void SetPixel(RgbaImage& image, PixelIndex p, std::uint32_t rgb, std::uint8_t alpha) {
  std::uint8_t* pixel = image.Pixel(p.X, p.Y);
  pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
  pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
  pixel[2] = static_cast<std::uint8_t>(rgb);
  pixel[3] = alpha;
}

// Spreads an alpha over four device pixels in proportion to their weights (evenly where none is
// given), none above 255, so that the four add up to exactly four times the alpha: their mean is it.
std::array<std::uint8_t, 4> SpreadAlpha(std::uint8_t alpha, std::array<double, 4> weight) {
  const int total = 4 * alpha;
  if (std::all_of(weight.begin(), weight.end(), [](double w) { return w == 0; })) weight.fill(1.0);
  // Real shares: a share that would pass 255 is held at 255, and the rest is spread again.
  std::array<double, 4> share{};
  std::array<bool, 4> held{};
  for (int round = 0; round < 4; ++round) {
    double left = total, weights = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      if (held[k]) left -= 255;
      else weights += weight[k];
    }
    if (weights == 0) {
      for (std::size_t k = 0; k < 4; ++k) weight[k] = held[k] ? 0.0 : 1.0;
      weights = static_cast<double>(std::count(held.begin(), held.end(), false));
    }
    bool newlyHeld = false;
    for (std::size_t k = 0; k < 4; ++k) {
      if (held[k]) continue;
      share[k] = left * weight[k] / weights;
      if (share[k] > 255) share[k] = 255, held[k] = newlyHeld = true;
    }
    if (!newlyHeld) break;
  }
  // Whole numbers that keep the sum: each share rounded down, the units left over to the largest
  // remainders.
  std::array<std::uint8_t, 4> out{};
  std::array<std::size_t, 4> byRemainder = {0, 1, 2, 3};
  int given = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    out[k] = static_cast<std::uint8_t>(std::floor(share[k]));
    given += out[k];
  }
  std::stable_sort(byRemainder.begin(), byRemainder.end(), [&](std::size_t a, std::size_t b) {
    return share[a] - std::floor(share[a]) > share[b] - std::floor(share[b]);
  });
  for (std::size_t k : byRemainder)
    if (given < total && out[k] < 255) ++out[k], ++given;
  return out;
}

// Transparent pixels get the conical colour too; their colour bytes carry no meaning.
RgbaImage PaintWheel(const WheelColours& colours) {
  RgbaImage image(WheelSize, WheelSize);
  for (int y = 0; y < WheelSize; ++y)
    for (int x = 0; x < WheelSize; ++x) SetPixel(image, {x, y}, ConicalColour(colours, DirectionOf({x, y})), DiscAlpha({x, y}));
  return image;
}

RgbaImage PaintRing() {
  RgbaImage image(RingSize, RingSize);
  for (int y = 0; y < RingSize; ++y)
    for (int x = 0; x < RingSize; ++x) SetPixel(image, {x, y}, 0x000000, RingAlpha[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
  return image;
}

// ---- Display images at twice the size ---------------------------------------------------------

// The display images for screens with two device pixels to a pixel show the same picture with
// twice the detail. Device pixel (i, j) has its centre at ((i + 0.5) / 2, (j + 0.5) / 2) in
// pixels, and pixel (x, y) has its centre at (x + 0.5, y + 0.5), so the wheel's centre, the
// middle of pixel (100, 100), lies at device (200.5, 200.5).
constexpr int DetailScale = 2;
constexpr double DetailCentre = WheelCentre * DetailScale + 0.5;

// Opaque up to half a device pixel inside the radius where the wheel's rim is half covered (the
// middle of its ramp, 99.705 pixels), transparent from half a device pixel outside it: the same
// disc with a rim one device pixel wide instead of two and a half pixels.
std::uint8_t DetailDiscAlpha(int i, int j) {
  const double distance = std::hypot(i - DetailCentre, j - DetailCentre) / DetailScale;
  const double rimMiddle = (InnerRadius + OuterRadius) / 2;
  const double halfDevicePixel = 0.5 / DetailScale;
  const double coverage = std::clamp((rimMiddle + halfDevicePixel - distance) / (2 * halfDevicePixel), 0.0, 1.0);
  return static_cast<std::uint8_t>(std::lround(255.0 * coverage));
}

// Every angle a drag can give a ring: base angles from -420 to 269 plus offsets from 0 to 330.
constexpr int FirstRingAngle = -420;
constexpr int LastRingAngle = 599;

// The conical colour at each device pixel's own direction. The four device pixels of every pixel
// that a marker can read keep that pixel's colour, so that the colour shown in the middle of a
// ring is the one its text field reads out, as on the wheel itself.
RgbaImage PaintWheelDetail(const WheelColours& colours) {
  RgbaImage image(WheelSize * DetailScale, WheelSize * DetailScale);
  for (int j = 0; j < image.Height; ++j) {
    for (int i = 0; i < image.Width; ++i) {
      const double direction = std::atan2(j - DetailCentre, i - DetailCentre) * (180.0 / std::numbers::pi);
      SetPixel(image, {i, j}, ConicalColour(colours, direction < 0 ? direction + 360.0 : direction), DetailDiscAlpha(i, j));
    }
  }
  for (int angle = FirstRingAngle; angle <= LastRingAngle; ++angle) {
    const PixelIndex read = SamplingPixel(angle);
    const std::uint32_t colour = ConicalColour(colours, DirectionOf(read));
    for (int j = 0; j < DetailScale; ++j)
      for (int i = 0; i < DetailScale; ++i) SetPixel(image, {read.X * DetailScale + i, read.Y * DetailScale + j}, colour, 255);
  }
  return image;
}

// The ring at twice the size: each pixel's alpha is spread over its four device pixels so that
// their mean stays that pixel's alpha (the ring looks the same from afar), but shifted toward the
// ring's middle line, a circle of radius 4.5 around the image's centre, so that the line is drawn
// about two device pixels wide instead of four.
RgbaImage PaintRingDetail() {
  constexpr int Size = RingSize * DetailScale;
  constexpr double Centre = RingSize / 2.0, MiddleRadius = 4.5, Reach = 1.0;
  RgbaImage image(Size, Size);
  for (int y = 0; y < RingSize; ++y) {
    for (int x = 0; x < RingSize; ++x) {
      std::array<double, DetailScale * DetailScale> weight{};
      for (int k = 0; k < DetailScale * DetailScale; ++k) {
        const double px = x + (k % DetailScale + 0.5) / DetailScale, py = y + (k / DetailScale + 0.5) / DetailScale;
        const double nearness = std::max(0.0, 1.0 - std::fabs(std::hypot(px - Centre, py - Centre) - MiddleRadius) / Reach);
        weight[static_cast<std::size_t>(k)] = nearness * nearness;
      }
      const auto sub = SpreadAlpha(RingAlpha[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], weight);
      for (int k = 0; k < DetailScale * DetailScale; ++k)
        SetPixel(image, {x * DetailScale + k % DetailScale, y * DetailScale + k / DetailScale}, 0x000000, sub[static_cast<std::size_t>(k)]);
    }
  }
  return image;
}

// ---- Program icon ---------------------------------------------------------------------------

// A hue wheel disc: hue 330 - a at direction a, as on the Kueppers wheel, so yellow stands at the
// top; white at the centre, saturation growing outward, the rim anti-aliased over one pixel.
RgbaImage PaintIcon(int size) {
  RgbaImage image(size, size);
  const double centre = size / 2.0;
  const double radius = centre - 0.5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
      const double distance = std::hypot(dx, dy);
      const double direction = std::atan2(dy, dx) * (180.0 / std::numbers::pi);
      const double hue = std::fmod(690.0 - direction, 360.0);
      const double coverage = std::clamp(radius + 0.5 - distance, 0.0, 1.0);
      SetPixel(image, {x, y}, RoundToBytes(FromHsv({hue, std::min(1.0, distance / radius), 1.0})),
               static_cast<std::uint8_t>(std::lround(255.0 * coverage)));
    }
  }
  return image;
}

void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A Windows icon file holding one image, size by size at 32 bits a pixel, stored as PNG.
std::vector<unsigned char> IconFile(const std::vector<unsigned char>& png, int size) {
  constexpr std::uint32_t HeaderBytes = 6 + 16;  // the directory and its one entry
  std::vector<unsigned char> out;
  PutLittleEndian(out, 0, 2);  // reserved
  PutLittleEndian(out, 1, 2);  // type: icon
  PutLittleEndian(out, 1, 2);  // number of images
  out.push_back(static_cast<unsigned char>(size >= 256 ? 0 : size));  // width; 0 stands for 256
  out.push_back(static_cast<unsigned char>(size >= 256 ? 0 : size));  // height
  out.push_back(0);              // palette colours: none
  out.push_back(0);              // reserved
  PutLittleEndian(out, 1, 2);    // colour planes
  PutLittleEndian(out, 32, 2);   // bits per pixel
  PutLittleEndian(out, static_cast<std::uint32_t>(png.size()), 4);
  PutLittleEndian(out, HeaderBytes, 4);  // offset of the image data
  out.insert(out.end(), png.begin(), png.end());
  return out;
}

// ---- Output ---------------------------------------------------------------------------------

bool SavePng(const std::string& path, const RgbaImage& image, std::vector<unsigned char>& png) {
  return EncodePng(image, png) && WriteFile(path, png);
}

bool SavePng(const std::string& path, const RgbaImage& image) {
  std::vector<unsigned char> png;
  return SavePng(path, image, png);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zirkelton_imagegen <output folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";

  for (const WheelImage& wheel : WheelImages) {
    WheelColours colours{wheel.Between, {}, {}};
    if (!CollectControlPoints(wheel.Wheel, colours) || !SavePng(folder + wheel.FileName, PaintWheel(colours))) return 1;
  }
  if (!SavePng(folder + "Selector.png", PaintRing())) return 1;
  for (const WheelImage& wheel : WheelImages) {
    WheelColours colours{wheel.Between, {}, {}};
    const std::string name = wheel.FileName;
    if (!CollectControlPoints(wheel.Wheel, colours) ||
        !SavePng(folder + name.substr(0, name.size() - 4) + "@2x.png", PaintWheelDetail(colours)))
      return 1;
  }
  if (!SavePng(folder + "Selector@2x.png", PaintRingDetail())) return 1;

  constexpr int IconSizes[] = {64, 128, 256};
  constexpr int ExecutableIconSize = 64;
  for (int size : IconSizes) {
    std::vector<unsigned char> png;
    if (!SavePng(folder + "icon-" + std::to_string(size) + ".png", PaintIcon(size), png)) return 1;
    if (size == ExecutableIconSize && !WriteFile(folder + "zirkelton.ico", IconFile(png, size))) return 1;
  }
  return 0;
}
