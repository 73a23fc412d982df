// SPDX-License-Identifier: MIT
#include "icon_painting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "colour_space.h"
#include "wheel_painting.h"

namespace {

// Appends the low bytes of value, least significant first: value 22 with bytes 4 gives 16 00 00
// 00.
void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

RgbaImage PaintIcon(int size) {
  RgbaImage image(size, size);
  const double centre = size / 2.0;
  // The rim ramp ends at the image edge. For size 16, centre 8 and radius 7.5, so coverage is full
  // up to distance 7 and zero from 8 on.
  const double radius = centre - 0.5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
      const double distance = std::hypot(dx, dy);
      const double direction = std::atan2(dy, dx) * (180.0 / std::numbers::pi);
      // atan2 gives (-180, 180], so 690 minus it stays within [510, 870) and fmod never goes
      // negative. Straight up on screen, direction -90, gives 780 mod 360 = 60, which is yellow.
      const double hue = std::fmod(690.0 - direction, 360.0);
      const double coverage = std::clamp(radius + 0.5 - distance, 0.0, 1.0);
      // Saturation grows linearly from 0 at the centre and reaches 1 at the radius. Beyond it,
      // only the zero coverage keeps those pixels hidden.
      SetPixel(image, {x, y}, RoundToBytes(FromHsv({hue, std::min(1.0, distance / radius), 1.0})),
               static_cast<std::uint8_t>(std::lround(255.0 * coverage)));
    }
  }
  return image;
}

std::string IconSvg() {
  // In a 256 by 256 view, as the largest raster size: the disc's rim at the raster's radius.
  constexpr double Centre = 128, Radius = 127.5;
  // Gives a rim point in the drawing's y-down coordinates, so angles turn clockwise on screen, as
  // atan2 does in PaintIcon.
  const auto point = [&](double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    char text[40];
    std::snprintf(text, sizeof text, "%.3f %.3f", Centre + Radius * std::cos(a), Centre + Radius * std::sin(a));
    return std::string(text);
  };
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
      "<defs><radialGradient id=\"white\" cx=\"128\" cy=\"128\" r=\"127.5\" gradientUnits=\"userSpaceOnUse\">"
      "<stop offset=\"0\" stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"#fff\" stop-opacity=\"0\"/>"
      "</radialGradient><clipPath id=\"disc\"><circle cx=\"128\" cy=\"128\" r=\"127.5\"/></clipPath></defs>\n"
      "<g clip-path=\"url(#disc)\">\n";
  for (int degree = 0; degree < 360; ++degree) {
    // Each wedge reaches a little into the next, so that no seam shows between them.
    const std::uint32_t colour = RoundToBytes(FromHsv({std::fmod(690.0 - (degree + 0.5), 360.0), 1.0, 1.0}));
    char fill[8];
    // The colour holds 24 bits, so this gives exactly six hex digits, and the buffer of 8 also
    // holds the terminator.
    std::snprintf(fill, sizeof fill, "%06x", static_cast<unsigned>(colour));
    svg += "<path d=\"M128 128L" + point(degree) + "A127.5 127.5 0 0 1 " + point(degree + 1.5) + "Z\" fill=\"#" + fill +
           "\"/>\n";
  }
  // The white gradient lies outside the clipped group. It is painted last so that it covers every
  // wedge.
  svg += "</g>\n<circle cx=\"128\" cy=\"128\" r=\"127.5\" fill=\"url(#white)\"/>\n</svg>\n";
  return svg;
}

std::vector<unsigned char> IconFile(const std::vector<unsigned char>& png, int size) {
  // The image data starts at byte 22, right after the six-byte header and one sixteen-byte entry.
  constexpr std::uint32_t HeaderBytes = 6 + 16;  // the directory and its one entry
  std::vector<unsigned char> out;
  PutLittleEndian(out, 0, 2);                                         // reserved
  PutLittleEndian(out, 1, 2);                                         // type: icon
  PutLittleEndian(out, 1, 2);                                         // number of images
  out.push_back(static_cast<unsigned char>(size >= 256 ? 0 : size));  // width; 0 stands for 256
  out.push_back(static_cast<unsigned char>(size >= 256 ? 0 : size));  // height
  out.push_back(0);                                                   // palette colours: none
  out.push_back(0);                                                   // reserved
  PutLittleEndian(out, 1, 2);                                         // colour planes
  PutLittleEndian(out, 32, 2);                                        // bits per pixel
  PutLittleEndian(out, static_cast<std::uint32_t>(png.size()), 4);
  PutLittleEndian(out, HeaderBytes, 4);  // offset of the image data
  out.insert(out.end(), png.begin(), png.end());
  return out;
}
