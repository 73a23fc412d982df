// SPDX-License-Identifier: MIT
// The backend on a web page, for the browser: it maps the shared gadget tree (gui/gadget.h) onto
// the page's own elements, as gui/backend.h asks, through the page's script (page.js). What it
// does for each part:
//
//   StartPlatform          the page's listeners for input and for a new device pixel ratio
//   waiting, handled event there is no waiting in a page: WaitForPlatform hands the program over
//                          to the browser for good, which then delivers each piece of input to
//                          the handler, one at a time (page_input.cpp); after each event, and
//                          before the browser takes over, the light gadgets' changes are drawn
//   window                 the element #zirkelton, its client area as given, on the button face;
//                          its title is the document's title
//   panel                  an element with a canvas that shows its composed picture at the
//                          screen's device pixels (gui/panel_composition.h), and the pictures of
//                          the light gadgets in it over that
//   light gadget (a ring)  no canvas of its own: its panel's canvas draws it, and a move, a show
//                          or a hide draws again only the parts of that canvas it left and took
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
//   accessibility          aria-label and aria-description; a light gadget keeps an element that
//                          draws nothing and lets the pointer through, over its place, for them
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

// Where a gadget of `shape` lies in its parent's element, in device pixels: each edge scaled from
// its place in the window. For a gadget's own shape it is its DevicePlace; for the shape it had,
// the place it left.
GadgetRect PlaceIn(const Gadget* parent, const GadgetRect& shape) {
  const int dpi = State->Dpi;
  const PointerPoint origin = OriginOf(parent);
  const int left = ToDevice(origin.X + shape.X, dpi), top = ToDevice(origin.Y + shape.Y, dpi);
  return {left - ToDevice(origin.X, dpi), top - ToDevice(origin.Y, dpi),
          ToDevice(origin.X + shape.X + shape.Width, dpi) - left,
          ToDevice(origin.Y + shape.Y + shape.Height, dpi) - top};
}

void Place(const Gadget* gadget) {
  const GadgetRect& shape = gadget->Shape;
  if (gadget->Parent == nullptr) {
    zirkelton_place(gadget->Native.Element, shape.X, shape.Y, shape.Width, shape.Height);
    return;
  }
  const GadgetRect place = PlaceIn(gadget->Parent, shape);
  zirkelton_place(gadget->Native.Element, CssPixels(place.X), CssPixels(place.Y), CssPixels(place.Width),
                  CssPixels(place.Height));
}

// Where two rectangles overlap: one of no size where they do not.
GadgetRect Common(const GadgetRect& a, const GadgetRect& b) {
  const int left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
  const int right = std::min(a.X + a.Width, b.X + b.Width), bottom = std::min(a.Y + a.Height, b.Y + b.Height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool Empty(const GadgetRect& rect) { return rect.Width <= 0 || rect.Height <= 0; }

// The smallest rectangle that holds both.
GadgetRect Bounds(const GadgetRect& a, const GadgetRect& b) {
  const int left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
  return {left, top, std::max(a.X + a.Width, b.X + b.Width) - left, std::max(a.Y + a.Height, b.Y + b.Height) - top};
}

// `count` pixels as the canvas takes them: red, green, blue, and an alpha of 255, since every
// composed picture is opaque.
void ToRgba(const std::uint32_t* from, int count, std::uint8_t* to) {
  for (int i = 0; i < count; ++i, to += 4) {
    const std::uint32_t pixel = from[i];
    to[0] = static_cast<std::uint8_t>(pixel >> 16);
    to[1] = static_cast<std::uint8_t>(pixel >> 8);
    to[2] = static_cast<std::uint8_t>(pixel);
    to[3] = 255;
  }
}

// The part `part` of the panel's canvas, inside `picture` (the panel's composed picture), into
// State->Rgba: that picture with the shown light gadgets in the panel laid over it, the topmost
// last, so that the part is what a whole paint would give there.
void ComposeSurface(Gadget* panel, const PixelRows& picture, const GadgetRect& part) {
  const auto rowBytes = static_cast<std::size_t>(part.Width) * 4;
  State->Rgba.resize(rowBytes * static_cast<std::size_t>(part.Height));
  std::uint8_t* const rgba = State->Rgba.data();
  for (int y = 0; y < part.Height; ++y)
    ToRgba(picture.Row(part.Y + y) + part.X, part.Width, rgba + static_cast<std::size_t>(y) * rowBytes);
  ForEachLightPicture(panel, State->Face, State->Dpi, [&](const PixelRows& light, const GadgetRect& place) {
    const GadgetRect common = Common(place, part);
    for (int y = common.Y; y < common.Y + common.Height; ++y)
      ToRgba(light.Row(y - place.Y) + (common.X - place.X), common.Width,
             rgba + static_cast<std::size_t>(y - part.Y) * rowBytes + static_cast<std::size_t>(common.X - part.X) * 4);
  });
}

// The panel's canvas gets its whole picture, with the light gadgets in it: what was still to be
// drawn of them there is drawn with it.
void Paint(Gadget* panel) {
  const PixelRows rows = ComposedPictureAt(panel, State->Face, State->Dpi);
  ComposeSurface(panel, rows, {0, 0, rows.Width, rows.Height});
  zirkelton_paint(panel->Native.Element, State->Rgba.data(), rows.Width, rows.Height);
  std::erase_if(State->Stale, [panel](const SurfacePart& stale) { return stale.Surface == panel; });
}

// The part of the light gadget's panel at `place` is to be drawn again, once the handler is done
// with the event.
void MarkStale(const Gadget* light, GadgetRect place) {
  if (Empty(place)) return;
  Gadget* surface = light->Parent;
  // A ring moved by a pixel or two leaves nearly the place it takes: the two are drawn as one.
  for (auto stale = State->Stale.begin(); stale != State->Stale.end();) {
    if (stale->Surface == surface && !Empty(Common(stale->Part, place))) {
      place = Bounds(stale->Part, place);
      State->Stale.erase(stale);
      stale = State->Stale.begin();
    } else {
      ++stale;
    }
  }
  State->Stale.push_back({surface, place});
}

// Draws what is stale of the light gadgets: each part, of a panel that is seen, at once.
void DrawStale() {
  for (const SurfacePart& stale : State->Stale) {
    if (!Seen(stale.Surface)) continue;
    const PixelRows rows = ComposedPictureAt(stale.Surface, State->Face, State->Dpi);
    const GadgetRect part = Common(stale.Part, {0, 0, rows.Width, rows.Height});
    if (Empty(part)) continue;
    ComposeSurface(stale.Surface, rows, part);
    zirkelton_paint_part(stale.Surface->Native.Element, State->Rgba.data(), part.X, part.Y, part.Width, part.Height);
  }
  State->Stale.clear();
}

// Every panel in the gadget, itself included, that is seen: a light gadget's place on its panel
// when the handler is done, every other panel's canvas at once, the light gadgets on it with it.
void PaintPanelsIn(Gadget* gadget) {
  if (!Seen(gadget)) return;
  if (IsLight(gadget)) {
    MarkStale(gadget, DevicePlace(gadget, State->Dpi));
    return;
  }
  ForEachGadget(gadget, [](Gadget* inside) {
    if (inside->Kind == GadgetKind::Panel && !IsLight(inside) && Seen(inside)) Paint(inside);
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
  // What was stale is in device pixels of the old ratio; the whole paint draws it anyway.
  State->Stale.clear();
  ForEachGadget(ActiveWindow(), [](Gadget* gadget) { Place(gadget); });
  PaintPanelsIn(ActiveWindow());
}

void StartPlatform() {
  State = std::make_unique<ToolkitState>();
  State->Dpi = PageDpi();
  zirkelton_start();
}

// Leaves the program's loop, and its main, for the browser, which keeps the program alive and
// hands it each event as it comes. Nothing after the loop's first wait runs: what start-up left
// stale is drawn first.
void WaitForPlatform() {
  DrawStale();
  emscripten_exit_with_live_runtime();
}

// The browser shows what the handler painted when the handler has returned; the rings' parts of
// the wheel's canvas are painted here, once for all that the event changed.
void EventHandled() { DrawStale(); }

void MapCreated(Gadget* gadget, int) {
  gadget->Native.Element = State->NextElement++;
  State->Gadgets[gadget->Native.Element] = gadget;
  const int parent = gadget->Parent != nullptr ? gadget->Parent->Native.Element : 0;
  zirkelton_create(gadget->Native.Element, static_cast<int>(gadget->Kind), parent, gadget->ReportsMouse ? 1 : 0,
                   IsLight(gadget) ? 1 : 0);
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
  std::erase_if(State->Stale, [window](const SurfacePart& stale) { return WindowOf(stale.Surface) == window; });
  ForEachGadget(window, [](Gadget* gadget) { State->Gadgets.erase(gadget->Native.Element); });
  zirkelton_destroy(window->Native.Element);
}

// The gadget and everything in it move; the panels among them show their pictures for the new
// place at once, since a panel shows what lies beneath it. A light gadget's panel draws again the
// place it left and the one it took, when the handler is done.
void MapShape(Gadget* gadget, const GadgetRect& was) {
  ForEachGadget(gadget, [](Gadget* inside) { Place(inside); });
  if (IsLight(gadget) && Seen(gadget)) MarkStale(gadget, PlaceIn(gadget->Parent, was));
  PaintPanelsIn(gadget);
}

void MapShown(Gadget* gadget) {
  zirkelton_show(gadget->Native.Element, gadget->Shown ? 1 : 0);
  // A light gadget hidden leaves its place to the panel beneath; panels are not painted while
  // they are not seen.
  if (IsLight(gadget) && !gadget->Shown && Seen(gadget->Parent)) MarkStale(gadget, DevicePlace(gadget, State->Dpi));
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
