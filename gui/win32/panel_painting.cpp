// SPDX-License-Identifier: MIT
#include "panel_painting.h"

#include <algorithm>
#include <vector>

#include "compositing.h"

std::uint32_t ButtonFace() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return 0xFF000000u | std::uint32_t{GetRValue(face)} << 16 | std::uint32_t{GetGValue(face)} << 8 | GetBValue(face);
}

namespace {

// The panel's image in device pixels at its screen's dots an inch, premultiplied.
struct Tile {
  const std::uint32_t* Pixels;
  int Width, Height;
};

Tile ImageTile(Gadget* panel, FinerPictures& finer) {
  const int dpi = DpiOf(panel);
  const DevicePicture& image = panel->Display;
  if (dpi == StandardDpi) return {image.Pixels.data(), image.Width, image.Height};
  const int width = ToDevice(image.Width, dpi), height = ToDevice(image.Height, dpi);
  if (const DevicePicture* fine = FinerPictureAt(finer, panel->Image, width, height)) return {fine->Pixels.data(), width, height};
  DevicePicture& scaled = panel->Scaled;
  if (scaled.Width != width || scaled.Height != height || scaled.Pixels.empty())
    scaled = {width, height, ScaledPicture(image.Pixels, image.Width, image.Height, width, height)};
  return {scaled.Pixels.data(), width, height};
}

// What a panel shows, opaque, `width` by `height` device pixels: what lies beneath it (the
// enclosing panel's picture at its place, else the button face), then its image in tiles from
// (0, 0), source-over.
std::vector<std::uint32_t> Composed(Gadget* panel, int width, int height, FinerPictures& finer) {
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(width) * height, ButtonFace());
  Gadget* enclosing = panel->Parent;
  if (enclosing != nullptr && enclosing->Kind == GadgetKind::Panel) {
    RECT outer{}, place{};
    GetClientRect(enclosing->Hwnd, &outer);
    GetWindowRect(panel->Hwnd, &place);
    MapWindowPoints(HWND_DESKTOP, enclosing->Hwnd, reinterpret_cast<POINT*>(&place), 2);
    const std::vector<std::uint32_t> beneath = Composed(enclosing, outer.right, outer.bottom, finer);
    for (int y = std::max(0L, -place.top); y < height && place.top + y < outer.bottom; ++y)
      for (int x = std::max(0L, -place.left); x < width && place.left + x < outer.right; ++x)
        picture[static_cast<std::size_t>(y) * width + x] =
            beneath[static_cast<std::size_t>(place.top + y) * outer.right + place.left + x];
  }
  if (!panel->Display.Pixels.empty()) {
    const Tile tile = ImageTile(panel, finer);
    for (int top = 0; top < height; top += tile.Height)
      for (int left = 0; left < width; left += tile.Width) {
        const int columns = std::min(tile.Width, width - left);
        for (int y = top; y < std::min(top + tile.Height, height); ++y)
          SourceOverRow(tile.Pixels + static_cast<std::size_t>(y - top) * tile.Width,
                      picture.data() + static_cast<std::size_t>(y) * width + left, columns);
      }
  }
  return picture;
}

}  // namespace

void PaintPanel(Gadget* panel, HDC dc, FinerPictures& finer) {
  RECT client{};
  GetClientRect(panel->Hwnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  const std::vector<std::uint32_t> picture = Composed(panel, client.right, client.bottom, finer);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;  // rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(client.right), static_cast<DWORD>(client.bottom), 0, 0, 0,
                    static_cast<UINT>(client.bottom), picture.data(), &info, DIB_RGB_COLORS);
}

bool StandsOnImage(const Gadget* gadget) {
  for (const Gadget* beneath = gadget->Parent; beneath != nullptr; beneath = beneath->Parent)
    if (beneath->Kind == GadgetKind::Panel && !beneath->Display.Pixels.empty()) return true;
  return false;
}
