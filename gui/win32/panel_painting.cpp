// SPDX-License-Identifier: MIT
#include "panel_painting.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "panel_composition.h"
#include "resting_fields.h"

namespace {

// Copies the part of `picture`, lying at `place` on the panel, that falls in `area` into `part`,
// the pixels of `area` row by row.
void CopyInto(const PixelRows& picture, const GadgetRect& place, const RECT& area, std::vector<std::uint32_t>& part) {
  const LONG left = std::max<LONG>(area.left, place.X), top = std::max<LONG>(area.top, place.Y);
  const LONG right = std::min<LONG>(area.right, place.X + std::min(place.Width, picture.Width));
  const LONG bottom = std::min<LONG>(area.bottom, place.Y + std::min(place.Height, picture.Height));
  if (left >= right || top >= bottom) return;
  const auto width = static_cast<std::size_t>(area.right - area.left);
  for (LONG y = top; y < bottom; ++y) {
    const std::uint32_t* row = picture.Row(static_cast<int>(y - place.Y)) + (left - place.X);
    std::copy(
        row, row + (right - left),
        part.data() + static_cast<std::size_t>(y - area.top) * width + static_cast<std::size_t>(left - area.left));
  }
}

LONG Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// The system hands an invalid region over as bands of rectangles: the places of five rings and
// five fields, each moved a little, come as fifty or so, and each painted apart costs a blit.
// Rectangles whose box is hardly larger than the two together are painted as that box, so that
// a ring and its field are one paint, and two rings far apart are still two.
void MergeNeighbours(std::vector<RECT>& parts) {
  constexpr LONG Slack = 256;  // device pixels painted twice or needlessly, at most, a merge
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < parts.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < parts.size() && !merged; ++j) {
        RECT box{};
        UnionRect(&box, &parts[i], &parts[j]);
        if (Area(box) <= Area(parts[i]) + Area(parts[j]) + Slack) {
          parts[i] = box;
          parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
  }
}

}  // namespace

std::uint32_t ButtonFace() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return 0xFF000000u | std::uint32_t{GetRValue(face)} << 16 | std::uint32_t{GetGValue(face)} << 8 | GetBValue(face);
}

void PaintPanel(Gadget* panel, HDC dc, const RECT& area) {
  const std::uint32_t face = ButtonFace();
  const int dpi = DpiOf(panel);
  const PixelRows picture = ComposedPictureAt(panel, face, dpi);
  const RECT part{std::max(0L, area.left), std::max(0L, area.top), std::min<LONG>(picture.Width, area.right),
                  std::min<LONG>(picture.Height, area.bottom)};
  if (part.left >= part.right || part.top >= part.bottom) return;
  // Only the part asked for: a ring's repaint sends its own hundred pixels, not the wheel's.
  const int width = static_cast<int>(part.right - part.left), height = static_cast<int>(part.bottom - part.top);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  CopyInto(picture, {0, 0, picture.Width, picture.Height}, part, pixels);
  ForEachLightPicture(panel, face, dpi,
                      [&](const PixelRows& light, const GadgetRect& place) { CopyInto(light, place, part, pixels); });
  // The resting text fields over the rings, as their controls would lie over the panel.
  ForEachRestingPicture(panel,
                        [&](const PixelRows& field, const GadgetRect& place) { CopyInto(field, place, part, pixels); });
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, static_cast<int>(part.left), static_cast<int>(part.top), static_cast<DWORD>(width),
                    static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height), pixels.data(), &info,
                    DIB_RGB_COLORS);
}

void PaintInvalidParts(Gadget* panel, HWND hwnd) {
  // The region is read before BeginPaint validates it.
  HRGN invalid = CreateRectRgn(0, 0, 0, 0);
  const bool some = GetUpdateRgn(hwnd, invalid, FALSE) > NULLREGION;
  std::vector<RECT> parts;
  if (some) {
    const DWORD size = GetRegionData(invalid, 0, nullptr);
    std::vector<std::byte> data(size);
    auto* region = reinterpret_cast<RGNDATA*>(data.data());
    if (size >= sizeof(RGNDATAHEADER) && GetRegionData(invalid, size, region) == size) {
      const auto* rects = reinterpret_cast<const RECT*>(region->Buffer);
      parts.assign(rects, rects + region->rdh.nCount);
    }
  }
  DeleteObject(invalid);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  // Where the region could not be read, the box around it.
  if (parts.empty()) parts.push_back(paint.rcPaint);
  PaintParts(panel, dc, std::move(parts));
  EndPaint(hwnd, &paint);
}

void PaintParts(Gadget* panel, HDC dc, std::vector<RECT> parts) {
  MergeNeighbours(parts);
  for (const RECT& part : parts) PaintPanel(panel, dc, part);
}
