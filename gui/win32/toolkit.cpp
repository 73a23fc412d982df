// SPDX-License-Identifier: MIT
// The backend on the Win32 API, for Windows: it maps the shared gadget tree (gui/gadget.h) onto
// native windows, as gui/backend.h asks. What it does for each part:
//
//   StartPlatform          the common controls (version 6 and per-monitor DPI awareness come from
//                          the manifest) and the two window classes (window_messages.cpp)
//   waiting, handled event WaitForPlatform is WaitMessage and then every pending message, each
//                          walked as a dialog walks it (window_messages.cpp, dialog_keyboard.cpp);
//                          once the program has handled an event, the places it marked are painted
//                          straight into their panels' windows (MarkInvalid)
//   window                 a top-level window of the program's class, client area as given
//   panel                  a child window of the panel class; WM_PAINT paints the invalid part of
//                          its composed picture at the screen's dots an inch (panel_painting.cpp,
//                          gui/panel_composition.h)
//   light gadget (a ring)  no window: the panel it lies in paints it over its own picture, and
//                          tells readers of it as a child of its accessible object; a change marks
//                          its old and new places there, painted once the event is handled
//   label, radio button    the system's STATIC and BUTTON (auto radio button, a group per parent)
//   text field             the system's EDIT; while nobody works with a panel's fields, they rest:
//                          the panel paints them as their controls would (resting_fields.cpp)
//   fonts                  one per window, fitted to the texts that must show whole (window_font.cpp)
//   pointer input          from the message loop, before any window sees it (pointer_router.cpp),
//                          into gui/platform_input.h
//   pointer shape          the shape in force is set in every window's WM_SETCURSOR
//   stacking               each child placed below the earlier ones, so the first made lies on top
//   accessibility          WM_GETOBJECT answered with the system's object and the program's texts
//                          (accessibility.cpp)
//   for tests              gui/testing/win32_testing.cpp: pending input
//
// The program's geometry is in pixels; the native windows are in the device pixels of the
// window's screen, dpi / 96 of them a pixel (per-monitor aware). Shapes are scaled on the way in
// by the rules of device_pixels.h; pointer positions are floored to pixels before routing.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "accessibility.h"
#include "backend.h"
#include "device_pixels.h"
#include "dialog_keyboard.h"
#include "gadget_tree.h"
#include "panel_painting.h"
#include "pixmap.h"
#include "resting_fields.h"
#include "toolkit_internals.h"
#include "toolkit_state.h"
#include "wide_text.h"
#include "window_font.h"
#include "window_messages.h"

namespace {

std::unique_ptr<ToolkitState> State;

// The dots an inch of the screen a native window is on; never below 96.
int ScreenDpi(HWND hwnd) { return std::max(StandardDpi, static_cast<int>(GetDpiForWindow(hwnd))); }

void Adopt(Gadget* gadget, HWND hwnd) {
  gadget->Native.Hwnd = hwnd;
  State->Gadgets[hwnd] = gadget;
  if (State->Font != nullptr) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(State->Font), FALSE);
  if (gadget->Parent == nullptr) StartKeyboardCues(gadget);
  else FollowKeyboardCues(gadget);
}

void MakeWindow(Gadget* window) {
  // Title bar, window menu and close box; no minimise or maximise box; a fixed size. The
  // geometry is that of the client area, the frame lies outside it. The window is made hidden at
  // the place the system's dots an inch give; where its screen has others, it is placed again.
  const GadgetRect& shape = window->Shape;
  const int guess = std::max(StandardDpi, static_cast<int>(GetDpiForSystem()));
  const RECT frame = Frame(shape.X, shape.Y, shape.Width, shape.Height, guess);
  HWND hwnd = CreateWindowExW(0, WindowClass, Wide(window->Text).c_str(), WindowStyle, frame.left, frame.top,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  const int dpi = ScreenDpi(hwnd);
  // The window's own font: its gadgets fit it to their texts afresh.
  if (State->Font != nullptr) DeleteObject(State->Font);
  State->Font = MessageFont(dpi);
  ForgetFieldPictures();
  Adopt(window, hwnd);
  window->Native.Dpi = dpi;
  if (dpi != guess) PlaceWindow(window);
  State->Tooltips =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  UpdateWindow(hwnd);
}

// The first radio button of a parent starts its group.
bool FirstButton(const Gadget* button) {
  for (const auto& sibling : button->Parent->Children)
    if (sibling->Kind == GadgetKind::Button) return sibling.get() == button;
  return true;
}

void MakeChild(Gadget* gadget) {
  const wchar_t* windowClass = PanelClass;
  DWORD style = 0, extended = 0;
  switch (gadget->Kind) {
    case GadgetKind::Panel:
      // Panels hold controls that the keyboard reaches: the dialog manager looks inside them.
      extended = WS_EX_CONTROLPARENT;
      break;
    case GadgetKind::Label:
      windowClass = WC_STATICW;
      style = SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX;
      break;
    case GadgetKind::Button:
      windowClass = WC_BUTTONW;
      style = BS_AUTORADIOBUTTON | (FirstButton(gadget) ? WS_GROUP | WS_TABSTOP : 0);
      break;
    case GadgetKind::TextField:
      windowClass = WC_EDITW;
      style = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
      break;
    case GadgetKind::Window: return;
  }
  const RECT shape = DeviceShape(gadget->Parent, gadget->Shape);
  HWND hwnd = CreateWindowExW(extended, windowClass, Wide(gadget->Text).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, shape.left, shape.top,
                              shape.right - shape.left, shape.bottom - shape.top, gadget->Parent->Native.Hwnd, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Adopt(gadget, hwnd);
  if (gadget->Kind == GadgetKind::TextField) FieldMade(gadget);
}

void Redraw(const Gadget* gadget) {
  RedrawWindow(gadget->Native.Hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The marked places of one window, taken out of the marks.
std::vector<RECT> TakeMarks(HWND hwnd) {
  std::vector<RECT> places;
  std::erase_if(State->Marked, [&](const std::pair<HWND, RECT>& mark) {
    if (mark.first != hwnd) return false;
    places.push_back(mark.second);
    return true;
  });
  return places;
}

// The places made invalid in one region, handed to the system at once.
void MakeInvalid(HWND hwnd, const std::vector<RECT>& places) {
  HRGN region = CreateRectRgn(0, 0, 0, 0), part = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& place : places) {
    SetRectRgn(part, place.left, place.top, place.right, place.bottom);
    CombineRgn(region, region, part, RGN_OR);
  }
  InvalidateRgn(hwnd, region, FALSE);
  DeleteObject(part);
  DeleteObject(region);
}

// The marked places, one invalid region a window.
void MakeMarkedInvalid() {
  while (!State->Marked.empty()) {
    const HWND hwnd = State->Marked.front().first;
    MakeInvalid(hwnd, TakeMarks(hwnd));
  }
}

// None of the places reaches a shown label or button of the panel: those are drawn over the
// panel's picture (window_messages.cpp), so they paint again when it is painted beneath them.
// A panel or an awake field in it paints every pixel of its own, which a paint of the places
// leaves alone.
bool ClearOfSeeThroughControls(const Gadget* panel, const std::vector<RECT>& places) {
  for (const auto& child : panel->Children) {
    if (!child->Shown || (child->Kind != GadgetKind::Label && child->Kind != GadgetKind::Button)) continue;
    const RECT shape = DeviceShape(panel, child->Shape);
    for (const RECT& place : places)
      if (RECT both{}; IntersectRect(&both, &shape, &place) != FALSE) return false;
  }
  return true;
}

// The marked places painted at once: drawn straight into the panel's window, as a paint would
// draw them, around the child windows, with no invalid region for the system to build and hand
// back (under Wine, ten trips to its server a drag move). Where they reach a label or a button,
// they are made invalid instead, so that it paints again over them.
void PaintMarked() {
  while (!State->Marked.empty()) {
    const HWND hwnd = State->Marked.front().first;
    Gadget* panel = GadgetOf(hwnd);
    std::vector<RECT> places = TakeMarks(hwnd);
    HDC dc = panel != nullptr && panel->Kind == GadgetKind::Panel && ClearOfSeeThroughControls(panel, places)
                 ? GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN)
                 : nullptr;
    if (dc == nullptr) {
      MakeInvalid(hwnd, places);
      continue;
    }
    PaintParts(panel, dc, std::move(places));
    ReleaseDC(hwnd, dc);
  }
}

// A gadget its panel paints, moved from `was`: the places it left and took are painted again.
// False when it is hidden or did not move.
bool RepaintMoved(const Gadget* gadget, const GadgetRect& was) {
  if (!gadget->Shown || was == gadget->Shape) return false;
  RepaintPlace(gadget, was);
  RepaintPlace(gadget, gadget->Shape);
  return true;
}

// A child window to its gadget's shape, or a resting field's to where it waits.
void Place(const Gadget* gadget) {
  const RECT shape = ControlPlace(gadget);
  MoveWindow(gadget->Native.Hwnd, shape.left, shape.top, shape.right - shape.left, shape.bottom - shape.top, TRUE);
}

// The program's own change to a control reports no action.
template <typename Change>
void Quietly(const Change& change) {
  State->Quiet = true;
  change();
  State->Quiet = false;
}

}  // namespace

ToolkitState* TheToolkitState() { return State.get(); }

Gadget* GadgetOf(HWND hwnd) {
  if (State == nullptr) return nullptr;
  const auto found = State->Gadgets.find(hwnd);
  return found != State->Gadgets.end() ? found->second : nullptr;
}

int DpiOf(const Gadget* gadget) { return WindowOf(gadget)->Native.Dpi; }

RECT DeviceShape(const Gadget* parent, const GadgetRect& shape) {
  const int dpi = DpiOf(parent);
  const PointerPoint origin = OriginOf(parent);
  const int left = ToDevice(origin.X, dpi), top = ToDevice(origin.Y, dpi);
  return {ToDevice(origin.X + shape.X, dpi) - left, ToDevice(origin.Y + shape.Y, dpi) - top,
          ToDevice(origin.X + shape.X + shape.Width, dpi) - left,
          ToDevice(origin.Y + shape.Y + shape.Height, dpi) - top};
}

RECT Frame(int x, int y, int width, int height, int dpi) {
  RECT frame{ToDevice(x, dpi), ToDevice(y, dpi), ToDevice(x + width, dpi), ToDevice(y + height, dpi)};
  AdjustWindowRectExForDpi(&frame, WindowStyle, FALSE, 0, static_cast<UINT>(dpi));
  return frame;
}

void PlaceWindow(const Gadget* window) {
  const GadgetRect& shape = window->Shape;
  const RECT frame = Frame(shape.X, shape.Y, shape.Width, shape.Height, window->Native.Dpi);
  MoveWindow(window->Native.Hwnd, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
}

void MarkInvalid(HWND hwnd, const RECT& place) { State->Marked.emplace_back(hwnd, place); }

// Painted when the handler is done with the event (EventHandled), or made invalid before the
// next message is taken. The pixels come from the tree, so they cannot be stale then.
void RepaintPlace(const Gadget* gadget, const GadgetRect& shape) {
  MarkInvalid(gadget->Parent->Native.Hwnd, DeviceShape(gadget->Parent, shape));
}

// What a message's handling marked is invalid before the next is taken, so that its paint comes
// in turn.
void DispatchPending() {
  MakeMarkedInvalid();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    Dispatch(msg);
    FieldsSettle();
    MakeMarkedInvalid();
  }
}

void StartPlatform() {
  State = std::make_unique<ToolkitState>();
  // A screen reader that runs reads the fields' controls from the start.
  BOOL reader = FALSE;
  State->ReadersListen = SystemParametersInfoW(SPI_GETSCREENREADER, 0, &reader, 0) != FALSE && reader != FALSE;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterWindowClasses();
}

void WaitForPlatform() {
  MakeMarkedInvalid();
  WaitMessage();
  DispatchPending();
}

// What the handler marked is painted now: the rings a drag move placed, over the places they
// left, and the resting fields it moved; then whatever else it made invalid, in one paint a
// window.
void EventHandled() {
  PaintMarked();
  if (const Gadget* window = ActiveWindow()) UpdateWindow(window->Native.Hwnd);
}

void MapCreated(Gadget* gadget, int) {
  if (gadget->Kind == GadgetKind::Window) MakeWindow(gadget);
  else if (IsLight(gadget)) RepaintPlace(gadget, gadget->Shape);
  else MakeChild(gadget);
}

void MapDestroyed(Gadget* window) {
  if (ActiveWindow() == window) State->Tooltips = nullptr;
  FieldsGo(window);
  State->Closing = true;
  ::DestroyWindow(window->Native.Hwnd);
  State->Closing = false;
}

void MapShape(Gadget* gadget, const GadgetRect& was) {
  if (gadget->Kind == GadgetKind::Window) {
    PlaceWindow(gadget);
    return;
  }
  if (IsLight(gadget)) {
    // A hidden one is not on the surface; readers hear of the move as of a window's.
    if (RepaintMoved(gadget, was)) AnnounceLight(gadget, EVENT_OBJECT_LOCATIONCHANGE);
    return;
  }
  if (FieldRests(gadget)) {
    // Its control waits where it is, at the field's size; the panel paints the field.
    if (was.Width != gadget->Shape.Width || was.Height != gadget->Shape.Height) Place(gadget);
    RepaintMoved(gadget, was);
    return;
  }
  // A hidden window goes to its shape when it is shown: a marker the scheme hides is placed at
  // every drag move, and moving its field's window costs as much as moving a shown one.
  if (gadget->Shown) Place(gadget);
}

void MapShown(Gadget* gadget) {
  if (IsLight(gadget)) {
    RepaintPlace(gadget, gadget->Shape);
    AnnounceLight(gadget, gadget->Shown ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE);
    return;
  }
  if (gadget->Shown) Place(gadget);
  ShowWindow(gadget->Native.Hwnd, gadget->Shown ? SW_SHOWNA : SW_HIDE);
  if (FieldRests(gadget)) RepaintPlace(gadget, gadget->Shape);
}

// A light gadget looks the same either way; only readers ask (accessibility.cpp).
void MapEnabled(Gadget* gadget) {
  if (IsLight(gadget)) return;
  EnableWindow(gadget->Native.Hwnd, gadget->Enabled ? TRUE : FALSE);
  if (gadget->Kind == GadgetKind::TextField) FieldEnabledChanged(gadget);
}

// Light gadgets show no text; a resting field's control is given its text when it wakes.
void MapText(Gadget* gadget) {
  if (IsLight(gadget)) return;
  if (FieldRests(gadget)) {
    if (gadget->Shown) RepaintPlace(gadget, gadget->Shape);
    return;
  }
  Quietly([gadget] { SetWindowTextW(gadget->Native.Hwnd, Wide(gadget->Text).c_str()); });
  // A label over a panel's picture has no background of its own: its old text goes only when
  // the picture beneath is painted again.
  if (gadget->Kind == GadgetKind::Label) {
    const RECT shape = DeviceShape(gadget->Parent, gadget->Shape);
    RedrawWindow(gadget->Parent->Native.Hwnd, &shape, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void MapSelected(Gadget* button) {
  Quietly([button] {
    for (const auto& sibling : button->Parent->Children)
      if (sibling->Kind == GadgetKind::Button)
        SendMessageW(sibling->Native.Hwnd, BM_SETCHECK, sibling->Selected ? BST_CHECKED : BST_UNCHECKED, 0);
  });
  KeepTabStopOnSelected(button->Parent);
}

// A light gadget has no window for the tooltip control to follow; the program gives none one.
void MapTooltip(Gadget* gadget) {
  if (State->Tooltips == nullptr || IsLight(gadget)) return;
  std::wstring text = Wide(gadget->Tooltip);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(gadget->Native.Hwnd);
  tool.uId = reinterpret_cast<UINT_PTR>(gadget->Native.Hwnd);
  tool.lpszText = text.data();
  SendMessageW(State->Tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(State->Tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Controls without a name of the program's keep their texts as their names.
void MapAccessibleName(Gadget* gadget) {
  if (IsLight(gadget)) {
    SetLightText(gadget, AccessibleText::Name, gadget->AccessibleName);
    return;
  }
  SetAccessibleText(gadget->Native.Hwnd, gadget->Kind == GadgetKind::Window || gadget->Kind == GadgetKind::Panel,
                    AccessibleText::Name, gadget->AccessibleName);
}

void MapAccessibleDescription(Gadget* gadget) {
  if (IsLight(gadget)) {
    SetLightText(gadget, AccessibleText::Description, gadget->AccessibleDescription);
    return;
  }
  SetAccessibleText(gadget->Native.Hwnd, gadget->Kind == GadgetKind::Window || gadget->Kind == GadgetKind::Panel,
                    AccessibleText::Description, gadget->AccessibleDescription);
}

// The panel and every gadget inside it, at once; a light one with the rest of the handled event.
void MapImage(Gadget* panel) {
  if (!IsLight(panel)) Redraw(panel);
  else if (panel->Shown) RepaintPlace(panel, panel->Shape);
}

void MapRepaint(Gadget* gadget) {
  if (!IsLight(gadget)) Redraw(gadget);
  else if (gadget->Shown) RepaintPlace(gadget, gadget->Shape);
}

void MapWindowIcon(Gadget* window, const Pixmap* icon) {
  HICON made = nullptr;
  if (icon != nullptr) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = icon->Width;
    header.bV5Height = -icon->Height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC dc = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, dc);
    if (colour != nullptr) {
      // Rows top-down, one after the other.
      auto* to = static_cast<std::uint32_t*>(bits);
      for (int y = 0; y < icon->Height; ++y)
        for (int x = 0; x < icon->Width; ++x) *to++ = icon->ReadPixel(x, y);
      HBITMAP mask = CreateBitmap(icon->Width, icon->Height, 1, 1, nullptr);
      ICONINFO info{TRUE, 0, 0, mask, colour};
      made = CreateIconIndirect(&info);
      DeleteObject(mask);
      DeleteObject(colour);
    }
  }
  SendMessageW(window->Native.Hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
  SendMessageW(window->Native.Hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
  if (State->WindowIcon != nullptr) DestroyIcon(State->WindowIcon);
  State->WindowIcon = made;
}

void MapPointer(int shape) {
  State->Override = shape == CrosshairPointer ? LoadCursor(nullptr, IDC_CROSS)
                    : shape == HandPointer    ? LoadCursor(nullptr, IDC_HAND)
                                              : nullptr;
  // At once, where the pointer is over the program; else when it comes.
  POINT cursor{};
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  const Gadget* window = ActiveWindow();
  if (window != nullptr && (under == window->Native.Hwnd || IsChild(window->Native.Hwnd, under)))
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void MapFittedFont(Gadget* gadget, std::string_view text, int width) {
  FitFontTo(gadget->Kind, width, Wide(text), DpiOf(gadget));
}
