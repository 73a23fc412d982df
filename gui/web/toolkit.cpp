// SPDX-License-Identifier: MIT
// The backend on a web page, for the browser: it maps the shared gadget tree (gui/gadget.h) onto
// the page's own elements, as gui/backend.h asks, through the page's script (page.js). What it
// does for each part:
//
//   StartPlatform          the page's listeners for input and for a new device pixel ratio
//   waiting, handled event there is no waiting in a page: WaitForPlatform hands the program over
//                          to the browser for good, which then delivers each piece of input to
//                          the handler, one at a time (page_input.cpp); nothing to flush after one
//   window                 the element #zirkelton, its client area as given, on the button face;
//                          its title is the document's title
//   panel                  an element with a canvas that shows its composed picture at the
//                          screen's device pixels (gui/panel_composition.h)
//   label, radio button    an element with the text, and <input type=radio> in a <label> that
//                          covers the gadget's rectangle, one group per parent
//   text field             <input type=text>
//   fonts                  the page's message-box font, one size for the window, fitted to the
//                          texts that must show whole (gui/text_fit.h)
//   tooltips               the elements' title
//   pointer input          pointer events of the whole document into gui/platform_input.h, with
//                          the window holding the pointer while a panel holds the capture
//   pointer shape          a CSS cursor over the window and everything in it
//   stacking               elements in creation order, each above the siblings made after it
//   accessibility          aria-label and aria-description
//   window icon            the page's icon
//
// Shapes are in pixels, and a CSS pixel is one; on a screen of some dots an inch a gadget's edges
// lie on the device pixels that device_pixels.h gives, as on Windows, so that a canvas shows its
// picture one device pixel to one also where the ratio is not whole.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend.h"
#include "device_pixels.h"
#include "gadget.h"
#include "gadget_tree.h"
#include "page.h"
#include "panel_composition.h"
#include "pixmap.h"
#include "text_fit.h"
#include "toolkit_state.h"

namespace {

std::unique_ptr<ToolkitState> State;

// How many CSS pixels of a gadget's width its text may not use: a radio button's mark with the
// gap beside it, a field's frame and padding. The page's style sheet draws them so.
int TextMargin(const Gadget* gadget) {
  switch (gadget->Kind) {
    case GadgetKind::Button: return ButtonTextMargin;
    case GadgetKind::TextField: return FieldTextMargin;
    default: return 0;
  }
}

// A gadget is seen when it and everything it lies in are shown.
bool Seen(const Gadget* gadget) {
  for (; gadget != nullptr; gadget = gadget->Parent)
    if (!gadget->Shown) return false;
  return true;
}

// The page's device pixel ratio as dots an inch; never below 96, as on Windows.
int PageDpi() { return std::max(StandardDpi, static_cast<int>(std::lround(StandardDpi * zirkelton_device_ratio()))); }

double CssPixels(int device) { return static_cast<double>(device) * StandardDpi / State->Dpi; }

void Place(const Gadget* gadget) {
  const GadgetRect& shape = gadget->Shape;
  if (gadget->Parent == nullptr) {
    zirkelton_place(gadget->Native.Element, shape.X, shape.Y, shape.Width, shape.Height);
    return;
  }
  const int dpi = State->Dpi;
  const PointerPoint origin = OriginOf(gadget->Parent);
  const int left = ToDevice(origin.X + shape.X, dpi), top = ToDevice(origin.Y + shape.Y, dpi);
  zirkelton_place(gadget->Native.Element, CssPixels(left - ToDevice(origin.X, dpi)),
                  CssPixels(top - ToDevice(origin.Y, dpi)),
                  CssPixels(ToDevice(origin.X + shape.X + shape.Width, dpi) - left),
                  CssPixels(ToDevice(origin.Y + shape.Y + shape.Height, dpi) - top));
}

// The panel's canvas gets its composed picture, red, green, blue and alpha a pixel.
void Paint(Gadget* panel) {
  const PixelRows rows = ComposedPictureAt(panel, State->Face, State->Dpi);
  const auto count = static_cast<std::size_t>(rows.Width) * static_cast<std::size_t>(rows.Height);
  State->Rgba.resize(count * 4);
  std::uint8_t* to = State->Rgba.data();
  for (std::size_t i = 0; i < count; ++i, to += 4) {
    const std::uint32_t pixel = rows.Pixels[i];
    to[0] = static_cast<std::uint8_t>(pixel >> 16);
    to[1] = static_cast<std::uint8_t>(pixel >> 8);
    to[2] = static_cast<std::uint8_t>(pixel);
    to[3] = 255;
  }
  zirkelton_paint(panel->Native.Element, State->Rgba.data(), rows.Width, rows.Height);
}

// Every panel in the gadget, itself included, that is seen.
void PaintPanelsIn(Gadget* gadget) {
  if (!Seen(gadget)) return;
  ForEachGadget(gadget, [](Gadget* inside) {
    if (inside->Kind == GadgetKind::Panel && Seen(inside)) Paint(inside);
  });
}

}  // namespace

Gadget* GadgetOf(int element) {
  if (State == nullptr) return nullptr;
  const auto found = State->Gadgets.find(element);
  return found != State->Gadgets.end() ? found->second : nullptr;
}

void ScreenChanged() {
  const int dpi = PageDpi();
  if (dpi == State->Dpi || ActiveWindow() == nullptr) return;
  State->Dpi = dpi;
  ForEachGadget(ActiveWindow(), [](Gadget* gadget) { Place(gadget); });
  PaintPanelsIn(ActiveWindow());
}

void StartPlatform() {
  State = std::make_unique<ToolkitState>();
  State->Dpi = PageDpi();
  zirkelton_start();
}

// Leaves the program's loop, and its main, for the browser, which keeps the program alive and
// hands it each event as it comes. Nothing after the loop's first wait runs.
void WaitForPlatform() { emscripten_exit_with_live_runtime(); }

// The browser shows what the handler painted when the handler has returned.
void EventHandled() {}

void MapCreated(Gadget* gadget, int) {
  gadget->Native.Element = State->NextElement++;
  State->Gadgets[gadget->Native.Element] = gadget;
  const int parent = gadget->Parent != nullptr ? gadget->Parent->Native.Element : 0;
  zirkelton_create(gadget->Native.Element, static_cast<int>(gadget->Kind), parent, gadget->ReportsMouse ? 1 : 0);
  if (gadget->Kind == GadgetKind::Window) {
    State->Face = zirkelton_button_face();
    State->FontPixels = static_cast<int>(std::lround(zirkelton_font_pixels()));
    zirkelton_set_font_pixels(State->FontPixels);
  }
  if (!gadget->Text.empty()) MapText(gadget);
  Place(gadget);
  if (gadget->Kind == GadgetKind::Panel) PaintPanelsIn(gadget);
}

void MapDestroyed(Gadget* window) {
  ForEachGadget(window, [](Gadget* gadget) { State->Gadgets.erase(gadget->Native.Element); });
  zirkelton_destroy(window->Native.Element);
}

// The gadget and everything in it move; the panels among them show their pictures for the new
// place at once, since a ring shows the wheel beneath it.
void MapShape(Gadget* gadget, const GadgetRect&) {
  ForEachGadget(gadget, [](Gadget* inside) { Place(inside); });
  PaintPanelsIn(gadget);
}

void MapShown(Gadget* gadget) {
  zirkelton_show(gadget->Native.Element, gadget->Shown ? 1 : 0);
  // Panels are not painted while they are not seen.
  if (gadget->Shown) PaintPanelsIn(gadget);
}

void MapEnabled(Gadget* gadget) { zirkelton_enable(gadget->Native.Element, gadget->Enabled ? 1 : 0); }

void MapText(Gadget* gadget) { zirkelton_text(gadget->Native.Element, gadget->Text.c_str()); }

void MapSelected(Gadget* button) {
  for (const auto& sibling : button->Parent->Children)
    if (sibling->Kind == GadgetKind::Button) zirkelton_select(sibling->Native.Element, sibling->Selected ? 1 : 0);
}

void MapTooltip(Gadget* gadget) { zirkelton_tooltip(gadget->Native.Element, gadget->Tooltip.c_str()); }

void MapAccessibleName(Gadget* gadget) {
  zirkelton_accessible(gadget->Native.Element, 0, gadget->AccessibleName.c_str());
}

void MapAccessibleDescription(Gadget* gadget) {
  zirkelton_accessible(gadget->Native.Element, 1, gadget->AccessibleDescription.c_str());
}

void MapImage(Gadget* panel) { PaintPanelsIn(panel); }

void MapRepaint(Gadget* gadget) { PaintPanelsIn(gadget); }

void MapWindowIcon(Gadget*, const Pixmap* icon) {
  if (icon == nullptr) {
    zirkelton_icon(nullptr, 0, 0);
    return;
  }
  // A Pixmap's bytes are red, green, blue and alpha already.
  zirkelton_icon(icon->Bytes.data(), icon->Width, icon->Height);
}

void MapPointer(int shape) { zirkelton_pointer(shape); }

void MapFittedFont(Gadget* gadget, std::string_view text, int width) {
  const std::string whole(text);
  const int room = width - TextMargin(gadget);
  State->FontPixels = FittingPixelSize(State->FontPixels, room, [&whole](int pixels) {
    return static_cast<int>(std::ceil(zirkelton_text_width(whole.c_str(), pixels)));
  });
  zirkelton_set_font_pixels(State->FontPixels);
}
