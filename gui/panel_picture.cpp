// SPDX-License-Identifier: MIT
#include "panel_picture.h"

void PanelPicture::CopyBeneath(const PanelPicture& beneath, int atX, int atY) {
  // The overlap in the panel's own columns. At atX = -3, 10 wide over a 20-wide picture, left = 3
  // and right = 10, copied from beneath columns 0 to 6.
  const int left = std::max(0, -atX), top = std::max(0, -atY);
  const int right = std::min(Width, beneath.Width - atX), bottom = std::min(Height, beneath.Height - atY);
  if (left >= right) return;
  const PixelRows from = beneath.Rows();
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* source = from.Row(atY + y) + atX;
    std::copy(source + left, source + right,
              Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + left);
  }
}
