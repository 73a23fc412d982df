// SPDX-License-Identifier: MIT
#include "panel_painting.h"

#include <algorithm>
#include <vector>

#include "panel_picture.h"

std::uint32_t ButtonFace() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return 0xFF000000u | std::uint32_t{GetRValue(face)} << 16 | std::uint32_t{GetGValue(face)} << 8 | GetBValue(face);
}

namespace {

// The panel's image in device pixels at its screen's dots an inch, premultiplied.
struct Tile {
  const std::uint32_t* Pixels = nullptr;
  int Width = 0, Height = 0;
};

Tile ImageTile(Gadget* panel, FinerPictures& finer) {
  const DevicePicture& image = panel->Display;
  if (image.Pixels.empty()) return {};
  const int dpi = DpiOf(panel);
  if (dpi == StandardDpi) return {image.Pixels.data(), image.Width, image.Height};
  const int width = ToDevice(image.Width, dpi), height = ToDevice(image.Height, dpi);
  if (const DevicePicture* fine = FinerPictureAt(finer, panel->Image, width, height))
    return {fine->Pixels.data(), width, height};
  DevicePicture& scaled = panel->Scaled;
  if (scaled.Width != width || scaled.Height != height || scaled.Pixels.empty())
    scaled = {width, height, ScaledPicture(image.Pixels, image.Width, image.Height, width, height)};
  return {scaled.Pixels.data(), width, height};
}

// The panel's client area in device pixels, and its place in the enclosing panel's.
RECT ClientOf(const Gadget* panel) {
  RECT client{};
  GetClientRect(panel->Hwnd, &client);
  return client;
}

POINT PlaceIn(const Gadget* panel, const Gadget* enclosing) {
  RECT place{};
  GetWindowRect(panel->Hwnd, &place);
  MapWindowPoints(HWND_DESKTOP, enclosing->Hwnd, reinterpret_cast<POINT*>(&place), 2);
  return {place.left, place.top};
}

}  // namespace

PixelRows ComposedPicture(Gadget* panel, FinerPictures& finer) {
  Gadget* enclosing = panel->Parent;
  if (enclosing != nullptr && enclosing->Kind != GadgetKind::Panel) enclosing = nullptr;
  if (enclosing != nullptr) ComposedPicture(enclosing, finer);
  const RECT client = ClientOf(panel);
  const POINT place = enclosing != nullptr ? PlaceIn(panel, enclosing) : POINT{0, 0};
  const Tile tile = ImageTile(panel, finer);
  const PanelPicture::Sources from{ButtonFace(),     enclosing != nullptr ? &enclosing->Picture : nullptr,
                                   place.x,          place.y,
                                   client.right,     client.bottom,
                                   panel->ImagesSet, DpiOf(panel)};
  return panel->Picture.Composed(from, tile.Width, tile.Height, [&tile](int x, int y) {
    return tile
        .Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(tile.Width) + static_cast<std::size_t>(x)];
  });
}

void PaintPanel(Gadget* panel, HDC dc, const RECT& area, FinerPictures& finer) {
  const PixelRows picture = ComposedPicture(panel, finer);
  const LONG left = std::max(0L, area.left), top = std::max(0L, area.top);
  const LONG right = std::min<LONG>(picture.Width, area.right), bottom = std::min<LONG>(picture.Height, area.bottom);
  if (left >= right || top >= bottom) return;
  // Only the part asked for: a ring's repaint sends its own hundred pixels, not the wheel's.
  const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
  std::vector<std::uint32_t> part(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = picture.Row(static_cast<int>(top) + y) + left;
    std::copy(row, row + width, part.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, static_cast<int>(left), static_cast<int>(top), static_cast<DWORD>(width),
                    static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height), part.data(), &info, DIB_RGB_COLORS);
}

bool StandsOnImage(const Gadget* gadget) {
  for (const Gadget* beneath = gadget->Parent; beneath != nullptr; beneath = beneath->Parent)
    if (beneath->Kind == GadgetKind::Panel && !beneath->Display.Pixels.empty()) return true;
  return false;
}
