// SPDX-License-Identifier: MIT
#include "resting_fields.h"

#include <commctrl.h>
#include <usp10.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "device_pixels.h"
#include "gadget_tree.h"
#include "toolkit_state.h"
#include "wide_text.h"

namespace {

constexpr UINT_PTR FieldSubclass = 1;

template <typename Visit>
void ForEachField(Gadget* panel, const Visit& visit) {
  for (const auto& child : panel->Children)
    if (child->Kind == GadgetKind::TextField) visit(child.get());
}

// One of the panel's fields has the focus, or is about to take it from `focus`.
bool HoldsFocus(Gadget* panel, HWND focus) {
  bool holds = false;
  ForEachField(panel, [&](const Gadget* field) { holds = holds || field->Native.Hwnd == focus; });
  return holds;
}

// The fields of the panel may rest now, with the focus at `focus`. A disabled field is drawn
// greyed by its control, in colours it asks for otherwise; it and its siblings stay awake. A visual
// style changes nothing here: the field's frame is WS_BORDER's flat line in the window frame
// colour, which the control draws itself with a theme on as well (a theme draws the frame of a
// field with a client edge only), and the tests run with the program's manifest, themed.
bool MayRest(Gadget* panel, HWND focus) {
  const ToolkitState* state = TheToolkitState();
  if (panel->Kind != GadgetKind::Panel || state->ReadersListen || state->Closing || state->PointerOnField == panel ||
      HoldsFocus(panel, focus))
    return false;
  bool enabled = true;
  ForEachField(panel, [&](const Gadget* field) { enabled = enabled && field->Enabled; });
  return enabled;
}

// Where a resting field's control waits: its own size, just beyond its panel's top left corner,
// where the panel clips it away whole. It stays shown and enabled, so Tab still reaches it.
RECT Parked(const Gadget* field) {
  const RECT shape = DeviceShape(field->Parent, field->Shape);
  const LONG width = shape.right - shape.left, height = shape.bottom - shape.top;
  return {-width - 1, -height - 1, -1, -1};
}

void MoveControl(const Gadget* field, const RECT& place, UINT flags) {
  SetWindowPos(field->Native.Hwnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE | flags);
}

std::wstring ControlText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Wake(Gadget* panel) {
  ForEachField(panel, [](Gadget* field) {
    if (!field->Native.Resting) return;
    field->Native.Resting = false;
    // The text it has now, before it shows; a hidden field's waits until it is shown, as any
    // text set while it is hidden does.
    const std::wstring text = Wide(field->Text);
    if (ControlText(field->Native.Hwnd) != text) {
      if (field->Shown) {
        ToolkitState* state = TheToolkitState();
        state->Quiet = true;
        SetWindowTextW(field->Native.Hwnd, text.c_str());
        state->Quiet = false;
      } else {
        field->TextWaits = true;
      }
    }
    // Its place is its own control's to paint from now on: the move makes it paint there.
    MoveControl(field, DeviceShape(field->Parent, field->Shape), 0);
  });
}

void RestIfIdle(Gadget* panel, HWND focus) {
  if (!MayRest(panel, focus)) return;
  ForEachField(panel, [](Gadget* field) {
    if (field->Native.Resting) return;
    field->Native.Resting = true;
    MoveControl(field, Parked(field), SWP_NOREDRAW);
    if (field->Shown) RepaintPlace(field, field->Shape);
  });
}

// The focus comes to a field: its panel's fields wake before the control takes it, so that the
// control selects its text or places its caret as it always does. As Tab brings the focus to a
// field, the dialog manager first asks it what keys it wants (WM_GETDLGCODE) and then selects its
// whole text, some versions of it by the length it reads before: the field wakes at the first of
// these, so that the selection is of the text it has now. The focus leaving lets the fields rest,
// unless it goes to a sibling.
LRESULT CALLBACK FieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_GETDLGCODE:
      // Asked by the dialog manager for other reasons too (Alt with a letter asks every
      // control): if no focus comes, the fields rest again once the message is handled.
      if (Gadget* field = GadgetOf(hwnd); field != nullptr && field->Native.Resting) {
        Wake(field->Parent);
        TheToolkitState()->AskedAwake = field->Parent;
      }
      break;
    case EM_SETSEL:
    case WM_SETFOCUS:
      if (Gadget* field = GadgetOf(hwnd); field != nullptr && field->Native.Resting) Wake(field->Parent);
      break;
    case WM_KILLFOCUS: {
      const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
      if (Gadget* field = GadgetOf(hwnd)) RestIfIdle(field->Parent, reinterpret_cast<HWND>(wParam));
      return result;
    }
    case WM_GETOBJECT:
      if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_QUERYCLASSNAMEIDX)) ReadersListen();
      break;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // Another program reads the field's text, as screen readers of the older kind do.
      if (InSendMessage()) ReadersListen();
      break;
    case WM_NCDESTROY: RemoveWindowSubclass(hwnd, FieldProc, FieldSubclass); break;
    default: break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool IsButtonDown(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
         message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK ||
         message == WM_XBUTTONDOWN || message == WM_XBUTTONDBLCLK;
}

// Paints the field as its EDIT control paints itself, at `place` on `dc`: the frame of one pixel
// in the window frame colour, the background and text colours its parent gives it
// (WM_CTLCOLOREDIT), its font, and its text at the top left of its formatting rectangle, which
// holds the control's margins and its vertical placement, clipped to that rectangle. The text is
// laid out and drawn by the system's script engine, as the control draws it: run by run, each on
// its own background, with the engine's advances (a hex code's "f" comes a pixel nearer the next
// digit than plain text drawing puts it, and the next run's background cuts its overhang).
void PaintField(const Gadget* field, HDC dc, const RECT& place) {
  HWND control = field->Native.Hwnd;
  RECT frame{}, client{}, format{};
  GetWindowRect(control, &frame);
  GetClientRect(control, &client);
  POINT origin{0, 0};
  ClientToScreen(control, &origin);
  const LONG dx = place.left + origin.x - frame.left, dy = place.top + origin.y - frame.top;
  OffsetRect(&client, dx, dy);
  SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  OffsetRect(&format, dx, dy);
  const int saved = SaveDC(dc);
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
      GetParent(control), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &place, GetSysColorBrush(COLOR_WINDOWFRAME));
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  IntersectClipRect(dc, format.left, format.top, format.right, format.bottom);
  const std::wstring text = Wide(field->Text);
  if (!text.empty()) {
    const int length = static_cast<int>(text.size());
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    if (SUCCEEDED(ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1,
                                      SSA_LINK | SSA_FALLBACK | SSA_GLYPHS, -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, &analysis))) {
      ScriptStringOut(analysis, format.left, format.top, 0, &format, 0, 0, FALSE);
      ScriptStringFree(&analysis);
    }
  }
  RestoreDC(dc, saved);
}

// The picture of a resting field of `width` by `height` device pixels showing its text, as
// 0xAARRGGBB rows, opaque over the whole field. Drawn once for each text at each size and font: a
// drag shows the same few hundred readouts again and again, and laying a text out costs more than
// copying its pixels. At most a thousand are kept; then the store begins afresh.
using PictureKey = std::tuple<HFONT, LONG, LONG, std::wstring>;
std::map<PictureKey, std::vector<std::uint32_t>>& Pictures() {
  static std::map<PictureKey, std::vector<std::uint32_t>> pictures;
  return pictures;
}

const std::vector<std::uint32_t>& PictureOf(const Gadget* field, LONG width, LONG height) {
  constexpr std::size_t MostKept = 1000;
  // The window's font, which every field has: asking the control would be a message, and under
  // Wine each message to a subclassed control reads its window properties from the server.
  PictureKey key{TheToolkitState()->Font, width, height, Wide(field->Text)};
  auto& pictures = Pictures();
  if (const auto found = pictures.find(key); found != pictures.end()) return found->second;
  if (pictures.size() >= MostKept) pictures.clear();
  std::vector<std::uint32_t>& picture = pictures[std::move(key)];
  picture.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC memory = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    PaintField(field, memory, {0, 0, width, height});
    GdiFlush();
    const auto* drawn = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = drawn[i] | 0xFF000000u;
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  return picture;
}

template <typename Visit>
void ForEachRestingShown(const Gadget* panel, const Visit& visit) {
  for (auto child = panel->Children.rbegin(); child != panel->Children.rend(); ++child)
    if ((*child)->Kind == GadgetKind::TextField && (*child)->Shown && (*child)->Native.Resting)
      visit(child->get(), DeviceShape(panel, (*child)->Shape));
}

}  // namespace

bool FieldRests(const Gadget* field) { return field->Kind == GadgetKind::TextField && field->Native.Resting; }

void FieldMade(Gadget* field) {
  SetWindowSubclass(field->Native.Hwnd, FieldProc, FieldSubclass, 0);
  RestIfIdle(field->Parent, GetFocus());
}

RECT ControlPlace(const Gadget* gadget) {
  return FieldRests(gadget) ? Parked(gadget) : DeviceShape(gadget->Parent, gadget->Shape);
}

void FieldEnabledChanged(Gadget* field) {
  if (field->Enabled) RestIfIdle(field->Parent, GetFocus());
  else Wake(field->Parent);
}

void FieldsSeePointer(MSG& msg, Gadget* window) {
  const bool leave = msg.message == WM_MOUSELEAVE, press = IsButtonDown(msg.message);
  if (!leave && !press && msg.message != WM_MOUSEMOVE) return;
  HWND hwnd = window->Native.Hwnd;
  if (msg.hwnd != hwnd && !IsChild(hwnd, msg.hwnd)) return;
  // While a button is held the pointer belongs to what it was pressed on.
  if (msg.message == WM_MOUSEMOVE && (GET_KEYSTATE_WPARAM(msg.wParam) & AnyButton) != 0) return;
  POINT at{};
  bool inside = true;
  if (leave) {
    GetCursorPos(&at);
    HWND under = WindowFromPoint(at);
    inside = under == hwnd || IsChild(hwnd, under);
    ScreenToClient(hwnd, &at);
  } else {
    at = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    MapWindowPoints(msg.hwnd, hwnd, &at, 1);
  }
  const int dpi = window->Native.Dpi;
  Gadget* over = inside ? GadgetAt(window, {ToPixels(at.x, dpi), ToPixels(at.y, dpi)}) : nullptr;
  Gadget* field = over != nullptr && over->Kind == GadgetKind::TextField ? over : nullptr;
  Gadget* panel = field != nullptr ? field->Parent : nullptr;
  Gadget* left = std::exchange(TheToolkitState()->PointerOnField, panel);
  if (panel != nullptr && panel != left) Wake(panel);
  if (left != nullptr && left != panel) RestIfIdle(left, GetFocus());
  // A press that the system gave the panel, its field being parked then, is the control's now.
  if (press && field != nullptr && msg.hwnd == panel->Native.Hwnd) {
    POINT inControl = at;
    MapWindowPoints(hwnd, field->Native.Hwnd, &inControl, 1);
    msg.hwnd = field->Native.Hwnd;
    msg.lParam = MAKELPARAM(inControl.x, inControl.y);
  }
}

void ReadersListen() {
  ToolkitState* state = TheToolkitState();
  if (state == nullptr || state->ReadersListen) return;
  state->ReadersListen = true;
  if (Gadget* window = ActiveWindow())
    ForEachGadget(window, [](Gadget* gadget) {
      if (FieldRests(gadget)) Wake(gadget->Parent);
    });
}

void FieldsSettle() {
  if (Gadget* panel = std::exchange(TheToolkitState()->AskedAwake, nullptr)) RestIfIdle(panel, GetFocus());
}

void FieldsGo(Gadget* window) {
  Gadget*& onField = TheToolkitState()->PointerOnField;
  if (onField != nullptr && WindowOf(onField) == window) onField = nullptr;
  Gadget*& asked = TheToolkitState()->AskedAwake;
  if (asked != nullptr && WindowOf(asked) == window) asked = nullptr;
}

void ForEachRestingPicture(const Gadget* panel, const std::function<void(const PixelRows&, const GadgetRect&)>& visit) {
  ForEachRestingShown(panel, [&](const Gadget* field, const RECT& place) {
    const LONG width = place.right - place.left, height = place.bottom - place.top;
    if (width <= 0 || height <= 0) return;
    const std::vector<std::uint32_t>& picture = PictureOf(field, width, height);
    visit(
        {picture.data(), static_cast<int>(width), static_cast<int>(height)},
        {static_cast<int>(place.left), static_cast<int>(place.top), static_cast<int>(width), static_cast<int>(height)});
  });
}

void ForgetFieldPictures() { Pictures().clear(); }

void WakeFields(Gadget* panel) { Wake(panel); }

void RestFieldsIfIdle(Gadget* panel) { RestIfIdle(panel, GetFocus()); }
