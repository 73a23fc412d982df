// SPDX-License-Identifier: MIT
// Writes the program's images into the folder given as the only argument: the three colour wheels,
// the marker ring, their finer pictures for screens with two device pixels to a pixel, and the
// program icon as PNGs at the sizes of the desktop's icon folders, as a scalable SVG drawing and as
// a Windows .ico file.

#include <cstdio>
#include <string>
#include <vector>

#include "finer_pictures.h"
#include "icon_painting.h"
#include "png_writer.h"
#include "wheel_painting.h"

namespace {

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
        !SavePng(folder + name.substr(0, name.size() - 4) + "@2x.png", PaintFinerWheel(colours)))
      return 1;
  }
  if (!SavePng(folder + "Selector@2x.png", PaintFinerRing())) return 1;

  // The sizes of the desktop's icon folders, from menus and panels to file managers.
  constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
  constexpr int ExecutableIconSize = 64;
  for (int size : IconSizes) {
    std::vector<unsigned char> png;
    if (!SavePng(folder + "icon-" + std::to_string(size) + ".png", PaintIcon(size), png)) return 1;
    if (size == ExecutableIconSize && !WriteFile(folder + "zirkelton.ico", IconFile(png, size))) return 1;
  }
  const std::string svg = IconSvg();
  if (!WriteFile(folder + "icon.svg", std::vector<unsigned char>(svg.begin(), svg.end()))) return 1;
  return 0;
}
