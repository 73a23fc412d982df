// SPDX-License-Identifier: MIT
#include "panel_painting.h"

#include <algorithm>
#include <vector>

#include "panel_composition.h"

std::uint32_t ButtonFace() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return 0xFF000000u | std::uint32_t{GetRValue(face)} << 16 | std::uint32_t{GetGValue(face)} << 8 | GetBValue(face);
}

void PaintPanel(Gadget* panel, HDC dc, const RECT& area) {
  const PixelRows picture = ComposedPictureAt(panel, ButtonFace(), DpiOf(panel));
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
