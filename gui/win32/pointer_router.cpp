// SPDX-License-Identifier: MIT
#include "pointer_router.h"

#include "device_pixels.h"
#include "platform_input.h"
#include "toolkit_state.h"

namespace {

// The window that holds the pointer since a press routed here, or none.
HWND Holder = nullptr;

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

bool RoutePointer(const MSG& msg, const Gadget* window) {
  if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) {
    if (msg.message == WM_MOUSELEAVE) {
      // Left for another window, or for this window's own frame; not for a gadget of its own.
      POINT cursor{};
      GetCursorPos(&cursor);
      HWND under = WindowFromPoint(cursor);
      POINT inside = cursor;
      ScreenToClient(window->Native.Hwnd, &inside);
      RECT client{};
      GetClientRect(window->Native.Hwnd, &client);
      const bool ours =
          IsChild(window->Native.Hwnd, under) || (under == window->Native.Hwnd && PtInRect(&client, inside));
      if (!ours) PointerLeft();
    }
    return false;
  }
  if (msg.message == WM_MOUSEWHEEL || msg.message == WM_MOUSEHWHEEL) return false;
  if (msg.hwnd != window->Native.Hwnd && !IsChild(window->Native.Hwnd, msg.hwnd)) return false;
  POINT at{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  MapWindowPoints(msg.hwnd, window->Native.Hwnd, &at, 1);
  // The hit test on the gadget tree finds the gadget the native windows show there
  // (device_pixels.h).
  const PointerPoint point{ToPixels(at.x, window->Native.Dpi), ToPixels(at.y, window->Native.Dpi)};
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
      // While the window holds the pointer, its moves come wherever the pointer is, and the
      // leave is asked for again at the release: each request looks up the window under the
      // pointer, which under Wine is three trips to its server a move. Moves to another window
      // mean the hold was lost.
      if ((keys & AnyButton) == 0 || msg.hwnd != Holder) TrackLeave(msg.hwnd);
      return PointerMoved(point, HeldButton(keys));
    }
  }
  if (press) {
    const bool hidden = PointerPressed(button, point, (keys & AnyButton & ~flag) == 0);
    // The window holds the pointer while a panel holds the capture, so that moves and the
    // release outside it still come.
    if (hidden || PointerCaptured()) {
      SetCapture(window->Native.Hwnd);
      Holder = window->Native.Hwnd;
    }
    return hidden;
  }
  const bool last = (keys & AnyButton) == 0;
  const bool hidden = PointerReleased(button, point, last);
  if (GetCapture() == window->Native.Hwnd && last) {
    ReleaseCapture();
    Holder = nullptr;
    // Released outside the window, the leave comes at once.
    TrackLeave(msg.hwnd);
  }
  return hidden;
}
