// SPDX-License-Identifier: MIT
#include "window_font.h"

#include <vector>

#include "backend.h"
#include "device_pixels.h"
#include "resting_fields.h"
#include "text_fit.h"
#include "toolkit_state.h"
#include "wide_text.h"

namespace {

// The room a control of `width` pixels gives its text, in device pixels of a screen of `dpi` dots
// an inch, wherever it stands on it.
int TextRoom(GadgetKind kind, int width, int dpi) {
  const int device = FewestDevicePixels(width, dpi);
  const auto metric = [dpi](int index) { return GetSystemMetricsForDpi(index, static_cast<UINT>(dpi)); };
  if (kind == GadgetKind::Button) return device - metric(SM_CXMENUCHECK) - metric(SM_CXEDGE);
  if (kind == GadgetKind::TextField) return device - 2 * metric(SM_CXEDGE) - ToDevice(4, dpi);
  return device;
}

}  // namespace

// Fits the font in device pixels against the room in device pixels: the text is drawn at the
// screen's own size, whose widths do not follow the pixel sizes in proportion, so only the size it
// is drawn at tells whether it shows whole. A step of one device pixel also keeps the font as large
// as the room allows.
void FitFontTo(GadgetKind kind, int width, const std::wstring& text, int dpi) {
  LOGFONTW font{};
  GetObjectW(TheToolkitState()->Font, sizeof font, &font);
  HDC dc = GetDC(nullptr);
  const int start = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  const int pixels = FittingPixelSize(
      start, TextRoom(kind, width, dpi),
      [&](int size) {
        font.lfHeight = -size;
        HFONT trial = CreateFontIndirectW(&font);
        HGDIOBJ old = SelectObject(dc, trial);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        DeleteObject(trial);
        return static_cast<int>(extent.cx);
      },
      ToDevice(SmallestReadPixels, dpi));
  ReleaseDC(nullptr, dc);
  if (pixels != start) {
    font.lfHeight = -pixels;
    UseFont(CreateFontIndirectW(&font));
  }
}

HFONT MessageFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi));
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

void UseFont(HFONT font) {
  ToolkitState& state = *TheToolkitState();
  HFONT previous = state.Font;
  state.Font = font;
  ForgetFieldPictures();
  // Every gadget of the window shares the font.
  std::vector<const Gadget*> pending;
  const Gadget* window = ActiveWindow();
  if (window != nullptr) pending.push_back(window);
  while (!pending.empty()) {
    const Gadget* gadget = pending.back();
    pending.pop_back();
    if (gadget != window) SendMessageW(gadget->Native.Hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    for (const auto& child : gadget->Children) pending.push_back(child.get());
  }
  if (previous != nullptr && previous != font) DeleteObject(previous);
}

void RefitFonts(int dpi) {
  UseFont(MessageFont(dpi));
  for (const FittedText& fitted : FittedTexts()) FitFontTo(fitted.Kind, fitted.Width, Wide(fitted.Text), dpi);
}
