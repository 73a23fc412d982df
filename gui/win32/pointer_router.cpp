// SPDX-License-Identifier: MIT
#include "pointer_router.h"

namespace {

bool Usable(const Gadget* gadget) { return IsWindowVisible(gadget->Hwnd) && IsWindowEnabled(gadget->Hwnd); }

// The topmost shown and enabled gadget at `point` of the window's client area, or the window.
Gadget* HitTest(Gadget* window, POINT point) {
  RECT client{};
  GetClientRect(window->Hwnd, &client);
  if (!PtInRect(&client, point)) return nullptr;
  Gadget* gadget = window;
  for (;;) {
    Gadget* next = nullptr;
    for (Gadget* child : gadget->Children) {
      if (!Usable(child)) continue;
      RECT shape{};
      GetWindowRect(child->Hwnd, &shape);
      MapWindowPoints(HWND_DESKTOP, window->Hwnd, reinterpret_cast<POINT*>(&shape), 2);
      if (PtInRect(&shape, point)) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return gadget;
    gadget = next;
  }
}

PointerTarget TargetAt(Gadget* window, POINT point) {
  Gadget* hit = HitTest(window, point);
  if (hit == nullptr || hit == window) return {};
  if (hit->Kind == GadgetKind::Panel) return {hit->Reports ? hit : nullptr, false};
  return {nullptr, hit->Kind == GadgetKind::Button || hit->Kind == GadgetKind::TextField};
}

bool Posted(const RoutedInput& routed, EventQueue& events) {
  for (int i = 0; i < routed.Count; ++i) events.Post(routed.Events[static_cast<std::size_t>(i)]);
  return routed.HideFromToolkit;
}

// Whether the routing reported a press: a panel then holds the capture, also when the first
// button of the sequence went down elsewhere.
bool ReportsPress(const RoutedInput& routed) {
  for (int i = 0; i < routed.Count; ++i)
    if (routed.Events[static_cast<std::size_t>(i)].Id == MouseDown) return true;
  return false;
}

constexpr WPARAM AnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

int HeldButton(WPARAM keys) {
  if (keys & MK_LBUTTON) return LeftButton;
  if (keys & MK_RBUTTON) return RightButton;
  if (keys & MK_MBUTTON) return MiddleButton;
  return 0;
}

// Asks for WM_MOUSELEAVE from the window the pointer is over.
void TrackLeave(HWND hwnd) {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
  TrackMouseEvent(&track);
}

}  // namespace

bool RoutePointer(const MSG& msg, Gadget* window, PointerRouting& routing, EventQueue& events) {
  if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) {
    if (msg.message == WM_MOUSELEAVE) {
      // Left for another window, or for this window's own frame; not for a gadget of its own.
      POINT cursor{};
      GetCursorPos(&cursor);
      HWND under = WindowFromPoint(cursor);
      POINT inside = cursor;
      ScreenToClient(window->Hwnd, &inside);
      RECT client{};
      GetClientRect(window->Hwnd, &client);
      const bool ours = IsChild(window->Hwnd, under) || (under == window->Hwnd && PtInRect(&client, inside));
      if (!ours) Posted(routing.Left(), events);
    }
    return false;
  }
  if (msg.message == WM_MOUSEWHEEL || msg.message == WM_MOUSEHWHEEL) return false;
  if (msg.hwnd != window->Hwnd && !IsChild(window->Hwnd, msg.hwnd)) return false;
  POINT at{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  MapWindowPoints(msg.hwnd, window->Hwnd, &at, 1);
  // The hit test in device pixels, on the native shapes; the routing in pixels. Both find the
  // same gadget (device_pixels.h).
  const PointerPoint point{ToPixels(at.x, window->Dpi), ToPixels(at.y, window->Dpi)};
  const PointerTarget under = TargetAt(window, at);
  const WPARAM keys = GET_KEYSTATE_WPARAM(msg.wParam);
  int button = 0;
  WPARAM flag = 0;
  bool press = false;
  switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      button = LeftButton;
      flag = MK_LBUTTON;
      press = true;
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      button = RightButton;
      flag = MK_RBUTTON;
      press = true;
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      button = MiddleButton;
      flag = MK_MBUTTON;
      press = true;
      break;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
      flag = HIWORD(msg.wParam) == XBUTTON1 ? MK_XBUTTON1 : MK_XBUTTON2;
      press = true;
      break;
    case WM_LBUTTONUP: button = LeftButton; break;
    case WM_RBUTTONUP: button = RightButton; break;
    case WM_MBUTTONUP: button = MiddleButton; break;
    case WM_XBUTTONUP: break;
    default: {
      TrackLeave(msg.hwnd);
      return Posted(routing.Move(point, under, HeldButton(keys)), events);
    }
  }
  if (press) {
    const RoutedInput routed = routing.Press(button, point, under, (keys & AnyButton & ~flag) == 0);
    // The window holds the pointer while a panel holds the capture, so that moves and the
    // release outside it still come.
    if (routed.HideFromToolkit || ReportsPress(routed)) SetCapture(window->Hwnd);
    return Posted(routed, events);
  }
  const bool last = (keys & AnyButton) == 0;
  const RoutedInput routed = routing.Release(button, point, under, last);
  if (GetCapture() == window->Hwnd && last) ReleaseCapture();
  return Posted(routed, events);
}
